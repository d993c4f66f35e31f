/*
 * Runs the tutorial's small on-screen aids: timed notes, tips, objects tied to a guide step, and
 * the skill gauge. The tips build on TutorialTip, which switches a root object; the overrides of
 * show and hide call the base first and then start a timer or run a callback. Of these classes
 * only the boss tip reports progress, through TutorialManager.
 */
#include "ui/tutorial/tips.h"

#include "core/data/common.h"
#include "core/framework/timer.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {

Routine BriefNote::ShowAWhile() {
  note->SetActive(true);
  co_await engine::RealSeconds(seconds);
  note->SetActive(false);
}
namespace {

constexpr float kBossTipSeconds = 5;
constexpr float kGaugeAngle = 45;

}  // namespace

void GuideControl::OnEnable() {
  Ref<Object>& entry = (*Common::GuideDict)[currentID];
  if (!entry) entry = GetObject();
  GetObject().SetActive(currentID == MergeProgress::Instance().GuideStat());
}

void GuideControl::OnDestroy() {
  // Only an entry that holds this very object goes, so a second guide with the same currentID
  // leaves the first one's entry alone.
  std::erase_if(*Common::GuideDict, [this](const auto& entry) { return entry.second == &GetObject(); });
}

void TutorialTip::Describe(Schema<TutorialTip>& schema) {
  schema.Field("root", &TutorialTip::root)
      .Field("_text", &TutorialTip::_text)
      .Handler("show", &TutorialTip::show)
      .Handler("hide", &TutorialTip::hide)
      .Handler("setText", &TutorialTip::setText);
}

void TutorialTip::setText(const std::string& text) { _text->SetText(text); }

void BeginnerTip2::hide() {
  TutorialTip::hide();
  // The callback is taken out before it runs, so one that calls hide again is not repeated, and
  // one that sets a new hideCallBack does not lose it.
  if (const auto callback = std::exchange(hideCallBack, {})) callback();
}

void BeginnerTip2::OnFrame() {
  if (engine::Input::PointerPressed()) hide();
}

void BeginnerBossShow::Describe(Schema<BeginnerBossShow>& schema) {
  schema.Base<TutorialTip>().Field("forBossShow", &BeginnerBossShow::forBossShow).Handler("ok", &BeginnerBossShow::ok);
}

void BeginnerBossShow::show() {
  TutorialTip::show();
  // When the time is up the step is completed but the tip stays in view, since ok hides nothing.
  Quorin::Timer::RegisterComplete(this, kBossTipSeconds, ok);
}

void BeginnerBossShow::ok() { TutorialManager::Complete(TutorialManager::eBeginnerMergeType::eOnFirstBossTitleApear); }

void BeginnerBossShow::OnFrame() {
  if (!engine::Input::PointerPressed()) return;
  if (forBossShow) ok();
  hide();
}

void SkillGuide::Describe(Schema<SkillGuide>& schema) {
  schema.Field("target", &SkillGuide::target).Field("ring", &SkillGuide::ring);
}

void SkillGuide::OnEnable() { target->SetRotation(engine::FromEuler({0, 0, kGaugeAngle})); }

void SkillGuide::OnLateFrame() {
  // A speed of 250 gives a share of 0.25: a quarter of the ring and the colour (1, 0.75, 0.75).
  // Above kFullSpeed the ring stays full and the target red.
  const float share = engine::Clamp01(speed / kFullSpeed);
  target->GetComponent<engine::Image>()->SetColor({1, 1 - share, 1 - share});
  ring->GetComponent<engine::Image>()->SetFillAmount(share);
}

}  // namespace game
