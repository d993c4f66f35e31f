#pragma once

#include <string_view>

namespace engine {
class Sprite;
template <class T>
class Schema;
}  // namespace engine

namespace game {

/// One of the five skills that a turret level can carry.
struct Skill {
  enum class eType { ePoison, eFire, eThunder, eRewardCoin, eIce };
  static constexpr int kTypeCount = 5;

  static void Describe(engine::Schema<Skill>& schema);
  /// Empty for a value that is no skill.
  static std::string_view GetNameByType(eType type);

  std::string_view name() const { return GetNameByType(skillType); }
  static engine::Sprite GetSpriteByType(eType type);
  engine::Sprite sprite() const;

  eType skillType = eType::ePoison;
  float cdTime = 2;
};

/// The tuning of one kind of skill. Times are in seconds.
struct SkillConfig {
  static void Describe(engine::Schema<SkillConfig>& schema);

  /// The skill leaves an area that damages over time, instead of hitting once.
  bool isBuff = false;
  /// The factor on its damage.
  float normalParam = 1;
  /// How long the area lasts.
  float BuffItemTime = 10;
  /// How long an enemy suffers after leaving the area, and the time between two ticks.
  float BuffeDamageTime = 3;
  float BuffeDertaTime = 1;
  float radius = 1;
  /// The time it takes to charge.
  float cd = 0;
};

}  // namespace game
