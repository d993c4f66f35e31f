/*
 * Keeps the beginner's guide going: it tracks which steps are done and moves the hand to the next
 * useful action. Changes of gold and turret merges call CheckGuide, which clears the hand, chooses
 * between buying, merging and nothing, and fires the matching scene event. Step counts live in
 * MergeProgress and are read and written through IsDone and Complete. The one-off hints use the
 * same hand, so CheckGuide stands back while the skill or map guide has it.
 */
#include "ui/tutorial/tutorial_manager.h"

#include "battle/board/buy_button.h"
#include "battle/board/slot_containers.h"
#include "battle/board/turret_instance.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/mesh_list.h"
#include "battle/turrets/merge_turret.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "engine/canvas/button.h"
#include "engine/render/camera.h"
#include "engine/tweens/tween.h"
#include "ui/tutorial/dimming_frames.h"
#include "ui/tutorial/tips.h"

namespace game {
namespace {

using Step = TutorialManager::eBeginnerMergeType;

/// The hand leaves for good at this turret level, and its words when the first wave comes.
constexpr int kGraduationLevel = 4;
constexpr int kFirstWaveLevel = 3;
// With a highest level of 8 the search for a pair starts at 6. CheckGuide stops asking at level 4,
// so the cap matters only to other callers of getMergeList.
constexpr int kHighestHintedLevel = 6;
constexpr int kPurchasesToLearn = 3;
constexpr float kSlideSeconds = 1;

}  // namespace

void TutorialManager::Describe(Schema<TutorialManager>& schema) {
  using Self = TutorialManager;
  schema.Field("_hand", &Self::_hand)
      .Field("_handAnim", &Self::_handAnim)
      .Field("_handSkill", &Self::_handSkill)
      .Field("_buyButton", &Self::_buyButton)
      .Field("mapBtn", &Self::mapBtn)
      .Field("hand", &Self::hand)
      .Field("T", &Self::T)
      .Field("isTutorialEnemy", &Self::isTutorialEnemy)
      .Field("onBuyHint", &Self::onBuyHint)
      .Field("onMergeHint", &Self::onMergeHint)
      .Field("onNoHint", &Self::onNoHint)
      .LooksUp([](const Self& self, const engine::Value& members) {
        // Declares the triggers that the code fires by name. The skill hand is asked for kTouch
        // alone, because delayHintOnTransform fires nothing else on it; an animator that is not
        // set is passed over.
        if (self._handAnim) {
          for (const char* trigger : {kTouch, kStop})
            engine::Animator::ExpectParameter(*self._handAnim, trigger, members);
        }
        if (self._handSkill) engine::Animator::ExpectParameter(*self._handSkill, kTouch, members);
      });
  schema.Handler("hide", &Self::hide)
      .Handler("StopHand", &Self::StopHand)
      .Handler("delayHintOnTransform", &Self::delayHintOnTransform)
      .Handler("hideSkillHand", &Self::hideSkillHand)
      .Handler("Quorin_HintOnChest", &Self::Quorin_HintOnChest)
      .Handler("Quorin_ChestOpened", &Self::Quorin_ChestOpened)
      .Handler("DelayedFindBuy", &Self::DelayedFindBuy)
      .Handler("QuorinOnBuyButtonPressed", &Self::QuorinOnBuyButtonPressed)
      .Handler("SkillUseGuideStart", &Self::SkillUseGuideStart)
      .Handler("SkillGudieEnd", &Self::SkillGudieEnd)
      .Handler("dragTowerToBoss", &Self::dragTowerToBoss)
      .Handler("OpenMapGuide", &Self::OpenMapGuide)
      .Handler("FireAtFirstZombie", &Self::FireAtFirstZombie)
      .Handler("OneShotEnemy", &Self::OneShotEnemy);
}

void TutorialManager::OnCreate() {
  instance = this;
  // Nothing is checked yet: the hand waits for the first change of gold, the first merge or a
  // direct call of CheckGuide.
  MergeProgress::GoldChanged.Subscribe(this, &TutorialManager::CheckGuide);
  IMergeTurretInstance::MergeIntoLevel.Subscribe(this, &TutorialManager::CheckGuide);
}

void TutorialManager::Complete(Step step) { MergeProgress::Instance().completeBeginerGuideOnce(int(step)); }

// One completion is enough for a step, except for eBuyThreeTower: a count of 2 leaves it open and
// 3 closes it.
bool TutorialManager::IsDone(Step step) {
  return MergeProgress::Instance().getBeginnerCount(int(step)) >=
         (step == Step::eBuyThreeTower ? kPurchasesToLearn : 1);
}

Step TutorialManager::getMergeType() {
  // Relies on the steps being numbered without gaps from eOpenBox to eAutoMergeFly; a step added
  // after the last one is not looked at until this bound moves. Steps may be done out of order:
  // with 1 and 3 done, the result is 2.
  for (int step = int(Step::eOpenBox); step <= int(Step::eAutoMergeFly); ++step) {
    if (!IsDone(Step(step))) return Step(step);
  }
  return Step::eInvalide;
}

void TutorialManager::CheckGuide() {
  // These two have the hand for as long as they last.
  if (_inSkillGuide || isInMapGuide) return;
  // The looping slide of an earlier call must stop first, or it would drag the hand away from
  // wherever it is put next.
  engine::StopTweens(*_hand);
  _hand->SetActive(false);

  const int highest = MergeProgress::Instance().HighestUpgradeLevel();
  const Ref<MergeTurretContainerManager> board = MergeTurretContainerManager::instance();
  // Stays like this when there is nothing to buy or merge. The chosen words are spoken only below
  // level 3: at level 2 a possible purchase fires onBuyHint, while at level 3 the hand still
  // points but onNoHint is fired.
  const engine::Calls* advice = &onNoHint;
  if (highest >= kGraduationLevel) {
    // From level 4 on, neither event calls CheckGuide any more. This last pass leaves the hand
    // hidden and fires onNoHint.
    MergeProgress::GoldChanged.Unsubscribe(this);
    IMergeTurretInstance::MergeIntoLevel.Unsubscribe(this);
  } else if (!board || !BuyTurretButton::instance) {
    return;
  } else if (MergeProgress::Instance().Gold() > BuyTurretButton::instance->Price() && board->GetFirstEmptyButton()) {
    // Buying comes before merging when both are possible, and gold equal to the price is not
    // enough. The button's position is used as it is, while the slots below go through OnCanvas.
    AppearHandOn(_buyButton->Position());
    Point(kTouch);
    advice = &onBuyHint;
  } else if (const std::optional<SlotPair> pair = getMergeList()) {
    AppearHandOn(OnCanvas((*pair)[0]->Position()));
    engine::TweenPosition(*_hand, OnCanvas((*pair)[1]->Position()), kSlideSeconds)
        .With(engine::Ease::easeInOutCubic)
        .Looping(engine::LoopType::loop)
        .On(engine::Clock::Real);
    StopHand();
    advice = &onMergeHint;
  }
  (highest < kFirstWaveLevel ? *advice : onNoHint).Invoke();
}

// Goes down from the highest level and, within a level, through the slots in order, so slots of
// levels 3, 2, 3, 2 give the first and the third. Turrets still in a chest do not count, and level
// 0 is never tried.
std::optional<TutorialManager::SlotPair> TutorialManager::getMergeList() {
  for (int level = std::min(MergeProgress::Instance().HighestUpgradeLevel(), kHighestHintedLevel); level > 0; --level) {
    Ref<MergeTurretButtonUi> first;
    for (const Ref<MergeTurretButtonUi>& slot : MergeTurretContainerManager::instance()->Buttons()) {
      if (slot->Data.Level != level || slot->Data.IsInChest) continue;
      if (first) return SlotPair{first, slot};
      first = slot;
    }
  }
  return std::nullopt;
}

bool TutorialManager::CanBuy() { return MergeProgress::Instance().Gold() > Common::TurretBuyPrice(); }

Ref<MergeTurret> TutorialManager::GetHeightestTurret() {
  const std::vector<Ref<MergeTurret>> turrets = MergeEnemyManager::getMergeTurretList();
  // Of several turrets at the same highest level the first in the list wins; an empty list gives
  // null.
  const auto highest = std::ranges::max_element(turrets, {}, [](const auto& turret) { return turret->Level(); });
  return highest == turrets.end() ? nullptr : *highest;
}

Vec3 TutorialManager::worldPosToUICameraPos(const Vec3& pos, const engine::Camera& uiCamera) {
  return Common::worldPosToUICameraPos(pos, uiCamera);
}

Vec3 TutorialManager::worldPosToUICameraPos2(const Vec3& pos, const engine::Camera& uiCamera) {
  return Common::worldPosToUICameraPos2(pos, uiCamera);
}

Vec3 TutorialManager::OnCanvas(const Vec3& pos) {
  // The depth is dropped, so that everything placed through here lies in the plane at zero.
  return {Vec2(worldPosToUICameraPos(pos, *MeshList::Instance->uiCamera)), 0};
}

void TutorialManager::AppearHandOn(const Vec3& pos) {
  _hand->SetActive(true);
  _hand->SetPosition(pos);
}

void TutorialManager::AppearHandOn3D(const Vec3& pos, bool withGrayBg) {
  AppearHandOn(OnCanvas(pos));
  BgGray2D& frame = _hand->GetOrAddComponent<BgGray2D>();
  // The frame stays on the hand between calls and is only switched, so a call without the grey
  // background has to turn off what an earlier one left on.
  frame.SetEnabled(withGrayBg);
  if (!withGrayBg) return;
  const engine::Anchors& anchors = engine::RectTransform::Of(*_hand).GetAnchors();
  // The hand has already been moved, so the frame is set up around its new place.
  frame.initBeforeStart(_hand->Position(), {anchors.min, 0}, {anchors.max, 0});
}

// Leaves the skill hand alone, which hideSkillHand puts away. Unlike CheckGuide, this also hides
// the first steps' tip.
void TutorialManager::hide() {
  engine::StopTweens(*_hand);
  _hand->SetActive(false);
  HideTip();
}

void TutorialManager::StopHand() { Point(kStop); }

void TutorialManager::delayHintOnTransform(Ref<Object> trans) {
  Object& skillHand = _handSkill->GetObject();
  skillHand.SetActive(true);
  skillHand.SetLocalEuler({0, 0, 180});
  // The position is taken as it is, without the conversion that AppearHandOn3D makes.
  skillHand.SetPosition(trans->Position());
  _handSkill->SetTrigger(kTouch);
}

void TutorialManager::hideSkillHand() { _handSkill->GetObject().SetActive(false); }

void TutorialManager::showText() {
  // Holds only once the six steps before the boss are done and the boss's own is still open; at
  // other times the tip stays.
  if (getMergeType() == Step::eOnFirstBossTitleApear) HideTip();
}

void TutorialManager::Point(const char* gesture) { _handAnim->SetTrigger(gesture); }

void TutorialManager::HideTip() {
  // The tip sets Instance in its first frame, so until then there is nothing to hide.
  if (BeginnerTip::Instance) BeginnerTip::Instance->hide();
}

}  // namespace game
