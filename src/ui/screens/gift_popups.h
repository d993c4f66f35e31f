#pragma once

#include "ui/forms/form_completed.h"

// Popups that offer one thing for a video or a few gems. The second text of each is its video's place in analytics.
namespace game {

/// An offer whose gem price is fixed, and shown on its button.
class GemOffer : public ReportingForm {
 public:
  static void Describe(Schema<GemOffer>& schema);

 protected:
  GemOffer(std::string dataname, std::string place, int price)
      : ReportingForm(std::move(dataname), std::move(place)), _price(price) {}

  static bool IsEarned(int type) { return type == kWatchedVideo || type == kPaidGems; }
  void OnEnable() override;

 private:
  int _price;
  Ref<engine::Text> gemsCount;
};

/// Fires the main cannon ("zhupao") without waiting for its charge, and counts down to the charge.
class FormZhupao : public GemOffer {
 public:
  static void Describe(Schema<FormZhupao>& schema);
  FormZhupao() : GemOffer("rokect", "主控炮CD", 5) {}
  void OnNoThxReward() override {}

  /// Until the cannon is charged; 0 when it is.
  static double SecondsLeft();

 private:
  void OnEnable() override;
  void OnFrame() override;
  void OnCompleted(int type) override;

  Ref<engine::Text> _timeLeft, _firing;
};

/// Turns the air drop into five chests for the board.
class FormAirGift : public GemOffer {
 public:
  FormAirGift() : GemOffer("airdrop", "飞行礼包", 10) {}

 private:
  void OnCompleted(int type) override;
};

/// Pays the coins earned while away: once, doubled for a video or tripled for gems. The offer is the first that
/// `OfflineManager` holds in line, and stays kept there until this pays it.
class FormOffline : public GemOffer {
 public:
  static void Describe(Schema<FormOffline>& schema);
  FormOffline() : GemOffer("offline", "线下收益", 5) {}

 private:
  void OnEnable() override;
  void OnCompleted(int type) override;

  float _gain = 0;
  Ref<engine::Text> gainText;
};

/// Unpacks the robot package that stands on the board, or throws it away.
class FormTreasure : public GemOffer {
 public:
  FormTreasure() : GemOffer("robotpackage", "机甲礼包", 5) {}
  void OnNoThxReward() override {}

 private:
  void OnCompleted(int type) override;
  void OnGemRewardEnd(bool result) override;
  void OnAdRewardCompleted(bool result) override;
};

/// Offers coins to a player who cannot afford a turret.
class FormGoldRewardFive : public GemOffer {
 public:
  static void Describe(Schema<FormGoldRewardFive>& schema);
  FormGoldRewardFive() : GemOffer("getcoin", "购买机甲金币不足", 5) {}
  void OnNoThxReward() override {}

 private:
  void OnEnable() override;
  void OnCompleted(int type) override;

  float _coins = 0;
  Ref<engine::Text> coinDisplay;
};

}  // namespace game
