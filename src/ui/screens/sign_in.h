#pragma once

#include "ui/forms/form_completed.h"

namespace game {

/// One day of the sign-in calendar.
class Sign : public Component {
 public:
  static void Describe(Schema<Sign>& schema);

  /// The tick on a claimed day, and the veil over it.
  Ref<Object> getUI, discove;
  /// Shows on the day that can be claimed now.
  Ref<Object> todayMark;
  Ref<engine::Text> CoinsText;
  /// The last day's extra coins.
  Ref<engine::Text> bonusText;
};

/// The seven-day calendar: one reward a day, whichever button takes it.
class FormSignIn : public ReportingForm {
 public:
  static void Describe(Schema<FormSignIn>& schema);
  FormSignIn() : ReportingForm("sign", kPlace) {}

  void UpdateData();
  /// Pays the day that was claimed last.
  static void GetReward();
  void OnNoThxReward() override {}

 private:
  static constexpr const char* kPlace = "签到";

  void OnFirstFrame() override { UpdateData(); }
  bool IsOnOffer() const override;
  void OnCompleted(int type) override;
  void OnAdRewardStart(bool result) override;
  void OnGemRewardStart() override {}
  void OnGemRewardEnd(bool) override {}

  std::vector<Ref<Sign>> days;
  Ref<Object> getButton, getButtonByAD;
  /// Takes the buttons' place once today's reward is taken.
  Ref<Object> gotTip;
};

/// These two only mark buttons that lead to the calendar.
class SignInBTN : public Component {};
class SignInButton : public Component {};

}  // namespace game
