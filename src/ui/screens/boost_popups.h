#pragma once

#include "ui/screens/gift_popups.h"

namespace engine {
class Button;
}

namespace game {

class TurboBoost;

/// Sells a doubling boost by the unit, until its row of markers is full.
class TurboPopup : public GemOffer {
 public:
  static void Describe(Schema<TurboPopup>& schema);

 protected:
  TurboPopup(std::string dataname, std::string place) : GemOffer(std::move(dataname), std::move(place), 3) {}

 private:
  virtual TurboBoost& Boost() const = 0;
  virtual double SecondsLeft() const = 0;
  virtual int Units() const = 0;

  void OnFrame() override;
  bool IsOnOffer() const override { return Units() < _unitsDisplayTransform->ChildCount(); }
  void OnCompleted(int type) override;

  Ref<engine::Text> _timeLeftText;
  /// Each child's image is one marker.
  Ref<Object> _unitsDisplayTransform;
  Color _onColor, _offColor;
  Ref<engine::Button> _gemButton, _rvButton;
};

/// Double coins; a marker is five minutes.
class FormCoinTurbo : public TurboPopup {
 public:
  FormCoinTurbo() : TurboPopup("coin2", "coin*2") {}

 private:
  TurboBoost& Boost() const override;
  double SecondsLeft() const override;
  int Units() const override;
};

/// Double fire; a marker is one minute.
class FormFireTurboPopup : public TurboPopup {
 public:
  FormFireTurboPopup() : TurboPopup("firerate", "firerate*2") {}

 private:
  TurboBoost& Boost() const override;
  double SecondsLeft() const override;
  int Units() const override;
};

/// Sells time in which the board merges by itself.
class FormAutoMerge : public GemOffer {
 public:
  static void Describe(Schema<FormAutoMerge>& schema);
  FormAutoMerge() : GemOffer("skillsynthesis", "automerge", 3) {}
  void OnNoThxReward() override {}

 private:
  void OnFrame() override;
  bool IsOnOffer() const override;
  void OnCompleted(int type) override;

  Ref<engine::Text> countDownText;
  Ref<Object> RVBTN, GEMBTN;
  /// Takes the buttons' place when no more time can be bought.
  Ref<Object> _fullTip;
};

}  // namespace game
