/*
 * Maps a skill's type to its name and icon by using the enum value as an index, and binds the
 * tuned fields to their names.
 */
#include "battle/skills/skill.h"

#include <array>

#include "battle/mesh_list.h"
#include "engine/schema/schema.h"

namespace game {

void Skill::Describe(engine::Schema<Skill>& schema) {
  schema.Field("skillType", &Skill::skillType).Field("cdTime", &Skill::cdTime);
}

std::string_view Skill::GetNameByType(eType type) {
  // Ordered as eType. A negative value turns into a huge size_t and so also fails the bounds
  // check.
  constexpr std::array<std::string_view, kTypeCount> kNames = {"CRUEL", "FIRE", "THUNDER", "REWARD COIN", "ICE"};
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : "";
}

engine::Sprite Skill::GetSpriteByType(eType type) {
  // Unlike the name lookup, a type without an icon throws here. The registry must already exist.
  return MeshList::Instance->SkillIcons.at(static_cast<size_t>(type));
}

engine::Sprite Skill::sprite() const { return GetSpriteByType(skillType); }

void SkillConfig::Describe(engine::Schema<SkillConfig>& schema) {
  schema.Field("isBuff", &SkillConfig::isBuff)
      .Field("normalParam", &SkillConfig::normalParam)
      .Field("BuffItemTime", &SkillConfig::BuffItemTime)
      .Field("BuffeDamageTime", &SkillConfig::BuffeDamageTime)
      .Field("BuffeDertaTime", &SkillConfig::BuffeDertaTime)
      .Field("radius", &SkillConfig::radius)
      .Field("cd", &SkillConfig::cd);
}

}  // namespace game
