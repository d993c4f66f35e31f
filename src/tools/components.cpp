#include "tools/components.h"

#include "tools/behaviour/quill_helper.h"
#include "tools/pools/object_pool.h"
#include "tools/timing/cooldown.h"
#include "tools/ui/canvas_follow_world_object.h"
#include "tools/ui/text_adapter.h"
#include "tools/ui/ui_util.h"

namespace tools {

void RegisterToolsComponents() {
  engine::Register<ClickableScrollRectItem, Cooldown, QKQuillHelperConcrete, SimplePoolableObject, TextAdapter>();
  engine::Register<CanvasFollowWorldObject>();
}

}  // namespace tools
