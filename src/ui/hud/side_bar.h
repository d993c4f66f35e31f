#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"

namespace engine {
class Text;
}

namespace game {

class SildeBarCell;

/// A side bar that makes its entries, as its children, from one cell template.
class SildeBarManager : public Component {
 public:
  enum class eType { eSignIn, eFireX2, eCoinX2, eCoinGift, eTask, eSpin, eAutoMerge };

  static constexpr float kNoCountdown = -1;
  static inline Ref<SildeBarManager> Instance;

  static void Describe(Schema<SildeBarManager>& schema);

  /// Works out which entries are due, then updates the cells.
  void UpdateData();
  void UpdateUI();
  /// Replaces the cell of that type. With a `flyOrigin` other than zero, its icon flies in from that world position.
  void AddCells(eType type, float countDownTime, bool showIcon, const Vec3& flyOrigin, std::function<void()> onClick);
  void DeleteCells(eType type);

  /// By type, for the first four.
  std::vector<engine::Sprite> iconSprite;

 private:
  void OnFirstFrame() override;
  Ref<SildeBarCell> FindCell(eType type) const;

  Ref<SildeBarCell> cell;
  bool showSignIn = false;
  bool showFireX2 = false;
  bool showCoinX2 = false;
};

/// One entry of that bar. With a countdown, it removes itself when that much game time has passed.
class SildeBarCell : public Component {
 public:
  enum class Flight { Idle, BlinkingAtOrigin, Flying, BlinkingAtRest, Done };

  static void Describe(Schema<SildeBarCell>& schema);

  void Init(SildeBarManager::eType type, float countDownTime, bool showIcon, const Vec3& flyOrigin,
            std::function<void()> onClick);
  /// Runs the action that it was given, or else opens its form.
  void OnCheckButton();
  /// Counts a coin gift as taken.
  static void FinshCountDown(SildeBarManager::eType type);
  void UpdateData() { UpdateUI(); }
  void UpdateUI();

  Flight flyStat() const { return _flyStat; }
  void SetFlyStat(Flight flight);

  /// Its place in the bar when it was made, from 1.
  int id = 0;
  SildeBarManager::eType celltype = SildeBarManager::eType::eSignIn;

 private:
  void OnFrame() override;
  void Dress(bool showIcon);
  void doFlyEvent();
  void BtnSpark();

  Ref<Object> content;
  Ref<engine::Text> title;
  Ref<Object> countDown;
  Ref<engine::Text> countDownText;
  Ref<Object> freeIcon;
  Ref<Object> exclamation;
  std::string formName;
  int moveSpeed = 600;
  float secends = SildeBarManager::kNoCountdown;
  Flight _flyStat = Flight::Idle;
  std::function<void()> clickEvent;
};

}  // namespace game
