#pragma once

#include <array>

#include "engine/scene/calls.h"
#include "tools/prelude.h"

namespace engine {
class Animator;
class Button;
class Camera;
}  // namespace engine

namespace game {

class MergeEnemy;
class MergeTurret;
class MergeTurretButtonUi;

/// The beginner's guide. Until the fourth turret level its hand points at what to do next; its one-off hints
/// (tutorial_hints.cpp) are there for the scene to call. A hint with nothing to point at is not shown, and one that
/// holds game time ends on a press.
class TutorialManager : public Component {
 public:
  /// The saved progress counts how often each was completed, by these numbers.
  enum class eBeginnerMergeType {
    eInvalide,
    eOpenBox,
    eBuyThreeTower,
    eMergeToLevel2,
    eBuyTowerUntil4grade,
    eMergeToLevel4,
    eOnFirstShowSKillRandom,
    eOnFirstBossTitleApear,
    eFirstSKillCdReady,
    eGiveingTwo5LevelTurrent,
    eDragTowerToBoss,
    eFireRateX2Fly,
    eCoinX2Fly,
    eZhupaoFly,
    eAutoMergeFly,
  };
  using SlotPair = std::array<Ref<MergeTurretButtonUi>, 2>;

  static inline Ref<TutorialManager> instance;

  static void Describe(Schema<TutorialManager>& schema);

  static void Complete(eBeginnerMergeType step);
  static bool IsDone(eBeginnerMergeType step);
  /// The first step that is not done; `eInvalide` when all are.
  static eBeginnerMergeType getMergeType();

  /// Points the hand at the buy button, or slides it between two equal turrets, or hides it.
  void CheckGuide();
  /// The first two equal turrets of the highest level, up to the sixth, that has two.
  static std::optional<SlotPair> getMergeList();
  static bool CanBuy();
  static Ref<MergeTurret> GetHeightestTurret();

  /// Where a point of the battlefield lies in the world of `uiCamera`, and on the screen.
  static Vec3 worldPosToUICameraPos(const Vec3& pos, const engine::Camera& uiCamera);
  static Vec3 worldPosToUICameraPos2(const Vec3& pos, const engine::Camera& uiCamera);
  /// Where it lies on the canvas.
  static Vec3 OnCanvas(const Vec3& pos);

  // The hands.
  void AppearHandOn(const Vec3& pos);
  void AppearHandOn3D(const Vec3& pos, bool withGrayBg);
  void hide();
  void StopHand();
  void delayHintOnTransform(Ref<Object> trans);
  void hideSkillHand();
  /// Clears the first steps' tip away when the boss's is due.
  static void showText();

  // The hints.
  void Quorin_HintOnChest(bool showMask);
  void Quorin_ChestOpened();
  /// After that much game time, points at the buy button until the board is full.
  void DelayedFindBuy(float waitTime);
  void SkillUseGuideStart(Ref<Object> turrent);
  void SkillGudieEnd();
  void dragTowerToBoss();
  void OpenMapGuide();
  /// False when the map guide was not showing.
  bool MapGuideEnd();
  /// Lets one enemy spawn out of turn, and later puts the spotlight on the first one.
  void FireAtFirstZombie();
  /// Kills the first enemy a second from now.
  void OneShotEnemy();

  bool isTutorialEnemy = false;

 private:
  void OnCreate() override;
  /// The triggers of the hands' animators: a tap on the spot, and the hand at rest.
  static constexpr const char* kTouch = "Touch";
  static constexpr const char* kStop = "Stop";
  void Point(const char* gesture);
  static void HideTip();

  void QuorinDelayedHintOnBuyButton(bool ignoreAddListener);
  void QuorinOnBuyButtonPressed();
  void ShowMaskOnEnemy();
  Routine SweepToBoss();
  static void SpotlightOn(const Vec3& worldPoint);
  /// Holds game time until the next press, which runs `onPress` and then lets go.
  void HoldUntilPress(std::function<void()> onPress);
  Routine AwaitPress(std::function<void()> onPress);
  /// Takes the spotlight away and lets game time run.
  void Release();

  Ref<Object> _hand;
  Ref<engine::Animator> _handAnim;
  Ref<engine::Animator> _handSkill;
  Ref<engine::Button> _buyButton;
  Ref<Object> mapBtn;
  /// The hand of the drag-to-boss hint, and the real seconds of one of its sweeps.
  Ref<Object> hand;
  float T = 1;
  /// What the scene says along with the first steps' hand.
  engine::Calls onBuyHint;
  engine::Calls onMergeHint;
  engine::Calls onNoHint;

  bool quorin_waitingForChestOpen = false;
  bool isInMapGuide = false;
  bool _inSkillGuide = false;
  Ref<MergeEnemy> bossCash;
  Ref<MergeTurret> mergeTurrut;
  engine::RoutineHandle _hold;
};

}  // namespace game
