#pragma once

#include "core/data/split_cell.h"
#include "ui/screens/gift_popups.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The wheel of fortune: a spin costs gems, or one of the day's videos.
class FormSpin : public GemOffer {
 public:
  static constexpr int kSectors = 8;
  /// The store keeps the prize of a spin from the moment it is charged until the wheel has stopped and paid it, so
  /// that neither quitting nor a kill in mid-spin loses what was paid for. It is kept as the sector's text, and paid
  /// only while that is a prize the wheel can give.
  static constexpr std::string_view kOwedPrizeKey = "SpinPrize";

  static void Describe(Schema<FormSpin>& schema);
  FormSpin() : GemOffer("luckydraw", "转盘", 3) {}

  /// While the wheel turns there are no buttons.
  bool drawing() const { return _drawing; }
  void SetDrawing(bool drawing);

  void updateData();
  void startDraw();
  static void GiveReward(const Common::slipdata& rwd);
  /// Hands over the prize of a spin that was paid for in an earlier run and cut short, by quitting or by the game
  /// being killed. Runs once the battle goes on after the loading.
  static Routine PayOwedPrize();
  void close();
  void OnNoThxReward() override {}

 private:
  void OnEnable() override;
  bool IsOnOffer() const override;
  void OnCompleted(int type) override;

  void TurnTo(float degrees);
  void Land();
  /// Pays what an earlier spin still owes, unless that is the prize this wheel is turning towards.
  static void HandOverOwed();

  bool _drawing = false;
  float _angle = 0;
  /// Drawn, and not yet paid: the sector's value, as it is kept in the store until the wheel stops.
  std::optional<std::string> _prize;

  Ref<Object> spinbase;
  Ref<Object> closebtn, rvbtn, gemsbtn;
  Ref<engine::Text> tipCount;
  std::array<Ref<engine::Image>, kSectors> sIcons;
  std::array<Ref<engine::Text>, kSectors> sTexts;
  /// Each sector that passes flicks it.
  Ref<Object> _pointer;
  Ref<engine::ParticleSystem> _winEffect;
};

/// The HUD's button for the wheel, marked while free spins are left.
class SpinCell : public Component {
 public:
  static void Describe(Schema<SpinCell>& schema);

  void OnButtonClick();

 private:
  void OnFrame() override;

  Ref<Object> free;
};

}  // namespace game
