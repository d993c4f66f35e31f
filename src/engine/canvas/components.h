#pragma once

namespace engine {

void RegisterCanvasComponents();

}  // namespace engine
