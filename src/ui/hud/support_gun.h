#pragma once

#include "tools/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// The main cannon's button. The cannon charges by the wall clock from its last shot, and fires for some game time.
class UISupportGun : public Component {
 public:
  enum class State { CoolingDown = -1, Ready, Firing };

  static inline Ref<UISupportGun> Instance;

  static void Describe(Schema<UISupportGun>& schema);

  State stat() const { return _stat; }
  void SetStat(State state);

  /// Fires when it is ready or the tutorial asks for it; while it charges, offers to fire at once.
  void OnFire();
  void SupportFire();

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void CountFireDown();
  void Charge();

  State _stat = State::CoolingDown;
  float timeFire = 0;
  Ref<engine::Image> content;
  /// What does the aiming and shooting.
  Ref<Object> shootNode;
  Ref<Object> readyEffect;
  Ref<engine::Image> imageCoolDown;
  Ref<engine::Text> textCoolDown;
  Ref<engine::Image> imageFireCountDown;
  Ref<engine::Text> textFireCountDown;
};

}  // namespace game
