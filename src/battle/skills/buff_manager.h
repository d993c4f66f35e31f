#pragma once

#include "battle/skills/skill_system.h"
#include "tools/prelude.h"

namespace game {

class Damageable;

/// One enemy's poison or fire. Times are in seconds.
struct BuffTime {
  Ref<Damageable> victim;
  Skill::eType type{};
  /// How long it still lasts, how long ago it last ticked, and the time between two ticks.
  float existTime = 0;
  float parsedTime = 0;
  float dertaTime = 0;
  float perDamage = 0;
};

/// Runs the areas that poison and fire leave, and what the enemies catch in them: at most one of each kind.
class BuffManager : public Component {
 public:
  static inline Ref<BuffManager> Instance;

  /// Opens the item's area.
  void Register(const BuffDamageSkillItem& item, const Vec3& worldPos);

 private:
  void OnCreate() override { Instance = this; }
  void OnFrame() override;
  void Infect(const BuffDamageSkillItem& item, const Vec3& worldPos);
  void checkClear();
  /// One tick. Only poison and fire have any.
  static void perBufferProcess(const BuffTime& buff);
  static void processPosion(Damageable& damageable, float damage);
  static void processFire(Damageable& damageable, float perDamage);
  static void stopEvent(Skill::eType type, const Damageable& damageable);

  std::vector<BuffTime> Damageablelist;
};

}  // namespace game
