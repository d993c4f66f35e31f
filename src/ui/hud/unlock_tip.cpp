/*
 * Finds the nearest content guide entry that opens after the current level and shows it as a tip
 * that slides in and out. On the first frame it picks the text and picture, then slides to rest. A
 * click on the resting tip slides it out and starts a timer that brings it back; a click while it
 * is out opens the enemy book, unless a map is next. `_isSlideIn` flips as a slide starts, so it
 * tells where the tip is heading, not that it has arrived.
 */
#include "ui/hud/unlock_tip.h"

#include "core/data/common.h"
#include "core/data/csv.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

constexpr int kFarthest = 100;
constexpr float kSlideSeconds = 0.1f;
constexpr float kShownSeconds = 3;
constexpr int kX = 0;
constexpr int kY = 1;

}  // namespace

void UnlockTip::Describe(Schema<UnlockTip>& schema) {
  using Self = UnlockTip;
  schema.Field("levelLeft", &Self::levelLeft)
      .Field("unlockText", &Self::unlockText)
      .Field("shadowShow", &Self::shadowShow)
      .Field("mapShow", &Self::mapShow)
      .Field("shadowYUp", &Self::shadowYUp)
      .Field("shadowYdown", &Self::shadowYdown)
      .Field("content", &Self::content)
      .Field("contentXIn", &Self::contentXIn)
      .Field("contentXOut", &Self::contentXOut)
      .Field("bossShadows", &Self::bossShadows)
      .Field("normalShadows", &Self::normalShadows)
      .Handler("OnClickTipBtn", &Self::OnClickTipBtn);
}

void UnlockTip::OnFirstFrame() {
  ChangeByLevel();
  SlideIn();
}

void UnlockTip::ChangeByLevel() {
  const CSV& guide = Common::contentGuide();
  int distance = kFarthest;
  int next = 0;
  // Keeps the smallest gap above zero: at level 7, rows that open at 5, 9 and 12 give -2, 2 and 5,
  // so the second wins. On a tie the earlier row stays. If no row opens within 99 levels, the tip
  // reads 100 and falls back to the first zombie silhouette.
  for (int row = 1; row <= guide.count(); ++row) {
    const int ahead = guide.getInt(row, "open_level") - Common::CM_LevelNow();
    if (ahead <= 0 || ahead >= distance) continue;
    distance = ahead;
    next = row;
  }
  type = next > 0 ? guide.getInt(next, "type") : Common::kGuideEnemy;
  const int sub = next > 0 ? guide.getInt(next, "sub") : 0;

  levelLeft->SetText(fmt::format("{}  LEVEL", distance));
  mapShow->SetActive(type == Common::kGuideMap);
  if (type == Common::kGuideMap) {
    unlockText->SetText("UNLOCK NEW MAPS");
    shadowShow->GetObject().SetActive(false);
  } else if (type == Common::kGuideBoss) {
    unlockText->SetText("UNLOCK NEW BOSS");
    ShowSilhouette(bossShadows, sub);
  } else if (type == Common::kGuideEnemy) {
    unlockText->SetText("UNLOCK NEW ZOMBIE");
    ShowSilhouette(normalShadows, sub);
  }
}

void UnlockTip::SlideOut() {
  _isSlideIn = false;
  // An earlier timer left running would pull the tip back before its new three seconds are up. The
  // wait starts here, so it includes the time spent sliding.
  co.Stop();
  co = CallAfter(kShownSeconds, [this] { SlideIn(); });
  Slide(shadowShow->GetRect(), kY, shadowYUp).Then([this] {
    ShowTexts(true);
    Slide(*content, kX, contentXOut);
  });
}

void UnlockTip::SlideIn() {
  _isSlideIn = true;
  // Reverses the order of SlideOut: the panel moves first, and the texts vanish before the
  // silhouette drops.
  Slide(*content, kX, contentXIn).Then([this] {
    ShowTexts(false);
    Slide(shadowShow->GetRect(), kY, shadowYdown);
  });
}

void UnlockTip::OnClickTipBtn() {
  if (_isSlideIn) return SlideOut();
  if (type != Common::kGuideMap) FormBase::ShowForm("FormZombie");
}

void UnlockTip::ShowSilhouette(const std::vector<engine::Sprite>& silhouettes, int sub) {
  // An index without a sprite hides the silhouette instead of leaving the previous one on show.
  const bool known = sub >= 0 && sub < std::ssize(silhouettes);
  if (known) shadowShow->SetSprite(silhouettes[sub]);
  shadowShow->GetObject().SetActive(known);
}

void UnlockTip::ShowTexts(bool shown) {
  levelLeft->GetObject().SetActive(shown);
  unlockText->GetObject().SetActive(shown);
}

engine::Tween& UnlockTip::Slide(engine::RectTransform& part, int axis, float to) {
  // Starting from the present position keeps the other axis as it is and lets a slide begin
  // wherever the last one got to.
  Vec2 goal = part.AnchoredPosition();
  goal[axis] = to;
  const auto move = [&part](Vec2 position) { part.SetAnchoredPosition(position); };
  return engine::TweenValue(GetObject(), part.AnchoredPosition(), goal, kSlideSeconds, move).On(engine::Clock::Real);
}

}  // namespace game
