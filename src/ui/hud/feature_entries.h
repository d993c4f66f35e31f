#pragma once

#include "tools/prelude.h"

// What shows each of the HUD's entries once its feature has opened.
namespace game {

/// Switches the fixed entries of the side bars.
class SlideBarManagerNew : public Component {
 public:
  static void Describe(Schema<SlideBarManagerNew>& schema);

  static void OnBTNSignIn();

 private:
  void OnFrame() override;

  Ref<Object> SignInCell;
  Ref<Object> TaskCell;
  Ref<Object> SpinCell;
  Ref<Object> FireX2Cell;
  Ref<Object> CoinX2Cell;
  Ref<Object> AutoMergeCell;
};

/// Shows one entry when its feature opens, and again whenever something has hidden it: at once, or after the feature's
/// interval of game time.
class FunctionsManager : public Component {
 public:
  static void Describe(Schema<FunctionsManager>& schema);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  int funcID = 1;
  Ref<Object> mainConetent;
  float currentTime = 0;
  int intervalTime = -1;
};

/// The shop button's padlock, and its mark for when something there is free.
class ShopButtonTip : public Component {
 public:
  static inline Ref<ShopButtonTip> instance;

  static void Describe(Schema<ShopButtonTip>& schema);

  /// Wiggles the button, if the shop is open.
  void Open();

 private:
  void OnFirstFrame() override { instance = this; }
  void OnFrame() override;

  Ref<Object> bg;
  Ref<Object> free;
};

}  // namespace game
