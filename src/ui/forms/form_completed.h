#pragma once

#include <optional>

#include "ui/forms/form_base.h"

namespace engine {
class Text;
class Tween;
}  // namespace engine

namespace game {

/// Base of a popup that makes one offer: watch a video, pay gems or coins, or refuse. It checks and charges the price,
/// closes, and reports the result to `OnCompleted`. Once it has closed with a result, that opening reports no other.
class FormCompleted : public FormBase {
 public:
  /// The results that `OnCompleted` gets.
  enum Result { kRefused, kWatchedVideo, kPaidGems, kPaidCoins };

  static void Describe(Schema<FormCompleted>& schema);

  // The buttons. Each stops a running countdown for good.
  void OnAdReward();
  void OnGemReward();
  void OnCoinReward();
  void OnNoThanks();

  /// Counts down in `textCountDown`, on real time, and then closes as refused.
  void StartCountdown(float time);
  /// Only shows the clock.
  void StartCountdownDonotDestory(float time);

  /// A refusal button may call this as well as `OnNoThanks`.
  virtual void OnNoThxReward() {}

  /// The prices.
  float coin = 10;
  int gems = 5;
  /// Amounts for a subclass to grant.
  int rwdgems = 5;
  float rwdcoin = 10;
  /// Closes after a video or a gem payment; otherwise the offer can be taken again.
  bool autoclose = true;

 protected:
  /// While this is false, no price is charged and no video shown.
  virtual bool IsOnOffer() const { return true; }
  /// The subclass grants its reward here.
  virtual void OnCompleted(int /*type*/) {}
  // The steps of a video: whether one was ready, whether it showed, and whether it earned its reward.
  virtual void OnAdRewardStart(bool /*result*/) {}
  virtual void OnAdRewardEnd(bool /*result*/) {}
  virtual void OnAdRewardCompleted(bool /*result*/) {}
  virtual void OnGemRewardStart() {}
  /// False when the player had too few gems and was sent to the shop.
  virtual void OnGemRewardEnd(bool /*result*/) {}

  /// Reports a result, closing first when `closes`, unless this opening has closed with one already.
  void Complete(int type, bool closes);
  bool IsSettled() const { return _settledOpening == Opening(); }
  void StopCountdown();

  Ref<engine::Text> textCountDown;

 private:
  void OnVideoOver(bool rewarded, int opening);
  engine::Tween& CountDown(float time, std::string (*format)(int seconds));

  Ref<engine::Tween> _countdown;
  std::optional<int> _settledOpening;
};

/// A reward popup that reports each of its steps to analytics, as `dataname` and a suffix. A subclass that overrides
/// one of these steps calls this class's too, unless its events differ.
class ReportingForm : public FormCompleted {
 public:
  static void Describe(Schema<ReportingForm>& schema);

  void OnNoThxReward() override { Report("_reward_get"); }

 protected:
  /// `place` names where the video is shown.
  ReportingForm(std::string dataname, std::string place) : dataname(std::move(dataname)), _place(std::move(place)) {}

  void Report(std::string_view suffix) const;

  void OnEnable() override { Report("_show"); }
  void OnDisable() override { Report("_close"); }
  void OnAdRewardStart(bool result) override;
  void OnAdRewardEnd(bool result) override;
  void OnAdRewardCompleted(bool result) override;
  void OnGemRewardStart() override { Report("_buy_click"); }
  void OnGemRewardEnd(bool result) override { Report(result ? "_buy_success" : "_buy_shop"); }

  std::string dataname;

 private:
  std::string _place;
};

}  // namespace game
