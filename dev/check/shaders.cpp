#include "check/shaders.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/canvas/canvas_renderer.h"
#include "engine/render/world_painter.h"
#include "engine/window/window.h"

namespace check {

void CheckShaders(const std::string& named, Faults& faults) {
  try {
    const engine::Window window({.size = {16, 16}, .offscreen = true});
    // The painters make their programs as the game's window does, the canvas's on first use.
    const engine::WorldPainter world;
    engine::CanvasRenderer canvas;
    canvas.MakeEveryProgram();
  } catch (const engine::Error& error) {
    const std::string_view what = error.what();
    faults.insert(what.starts_with("shaders/") ? fmt::format("{}/{}", named, what)
                                               : fmt::format("{}/shaders: {}", named, what));
  }
}

}  // namespace check
