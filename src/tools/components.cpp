#include "tools/components.h"

#include "tools/behaviour/quill_helper.h"
#include "tools/pools/object_pool.h"
#include "tools/timing/cooldown.h"

namespace tools {

void RegisterToolsComponents() { engine::Register<Cooldown, QKQuillHelperConcrete, SimplePoolableObject>(); }

}  // namespace tools
