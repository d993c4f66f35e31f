/*
 * Registers the console's settings with the schema by name and picks the settings that belong to a
 * skill type.
 */
#include "core/data/function_consle.h"

namespace game {

void FunctionConsle::Describe(Schema<FunctionConsle>& schema) {
  schema.Field("readyIndex", &FunctionConsle::readyIndex)
      .Field("SkillRamdomOpenLevel", &FunctionConsle::SkillRamdomOpenLevel)
      .Field("iceTime", &FunctionConsle::iceTime)
      .Field("posion", &FunctionConsle::posion)
      .Field("Tunder", &FunctionConsle::Tunder)
      .Field("coin", &FunctionConsle::coin)
      .Field("fire", &FunctionConsle::fire)
      .Field("ice", &FunctionConsle::ice);
}

const SkillConfig* FunctionConsle::getConfig(Skill::eType type) const {
  // The order must follow the values of `Skill::eType`, not the order in which the class declares
  // the members.
  const std::array configs = {&posion, &fire, &Tunder, &coin, &ice};
  // A negative type becomes a huge index, so one comparison rejects both ends.
  const auto index = static_cast<size_t>(type);
  return index < configs.size() ? configs[index] : nullptr;
}

}  // namespace game
