#pragma once

#include "engine/base/event.h"
#include "engine/base/static.h"
#include "engine/scene/component.h"

// The handful of engine names that nearly every class above the engine uses.
namespace engine::prelude {

using engine::Color;
using engine::Component;
using engine::DateTime;
using engine::Event;
using engine::Object;
using engine::Quat;
using engine::Ref;
using engine::Routine;
using engine::Schema;
using engine::Static;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

}  // namespace engine::prelude

namespace tools {
using namespace engine::prelude;
}

namespace game {
using namespace engine::prelude;
}
