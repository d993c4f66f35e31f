/*
 * Fills one page after another: each round offers the packer the boxes still waiting, writes the
 * places it found into the slots and drops those boxes, until none is left.
 */
#include "bake/packing.h"

#include <stb_rect_pack.h>

#include <algorithm>

#include "engine/base/log.h"

namespace bake {

std::vector<engine::PixelSize> PackSlots(std::vector<Slot>& slots, int side) {
  std::vector<stbrp_rect> waiting;
  for (const Slot& slot : slots) {
    // A box larger than a page would never be placed, and the loop below would not end.
    if (std::max(slot.width, slot.height) > side) throw engine::Error("a picture is larger than a page of {}", side);
    waiting.push_back({.id = int(waiting.size()), .w = slot.width, .h = slot.height});
  }

  std::vector<engine::PixelSize> pages;
  std::vector<stbrp_node> nodes(side);
  while (!waiting.empty()) {
    stbrp_context context;
    stbrp_init_target(&context, side, side, nodes.data(), side);
    stbrp_pack_rects(&context, waiting.data(), int(waiting.size()));
    engine::PixelSize used;
    for (const stbrp_rect& box : waiting) {
      if (!box.was_packed) continue;
      // `id` is the slot's index, which still holds after `waiting` has shrunk.
      slots[box.id] = {box.w, box.h, int(pages.size()), box.x, box.y};
      used = {std::max(used.width, box.x + box.w), std::max(used.height, box.y + box.h)};
    }
    pages.push_back(used);
    std::erase_if(waiting, [](const stbrp_rect& box) { return box.was_packed; });
  }
  return pages;
}

}  // namespace bake
