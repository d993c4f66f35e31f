/*
 * Registers the component types of the canvas; Graphic and Layout are not among them, as their
 * fields come in through the types that name them as Base in Describe.
 */
#include "engine/canvas/components.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/canvas/world_graphics.h"

namespace engine {

void RegisterCanvasComponents() {
  Register<RectTransform, Canvas, CanvasGroup, Raycaster, Mask, EventSystem>();
  Register<Image, Text, RichText, Button, Toggle, PointerTrigger, ScrollView, ListLayout, GridLayout>();
  Register<CameraImage, CanvasParticles>();
}

}  // namespace engine
