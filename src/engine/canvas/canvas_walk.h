#pragma once

#include <vector>

#include "engine/canvas/canvas_element.h"

// The canvas keeps no lists between frames: it is walked when it is drawn or pointed at, and costs nothing otherwise.
namespace engine {

struct ShownElement {
  CanvasElement* element;
  CanvasState state;
};

/// Every enabled element on an active object of any canvas, back to front.
std::vector<ShownElement> WalkCanvases();

/// The frontmost of `elements` that catches the pointer at that screen point, or null.
const ShownElement* HitTest(const std::vector<ShownElement>& elements, Vec2 point);

void PaintCanvases(Painter& painter);

}  // namespace engine
