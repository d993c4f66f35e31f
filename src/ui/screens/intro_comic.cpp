/*
 * Plays the opening comic over a game whose time scale is zero, so waits are measured in real
 * time. Frames do nothing until `StartCartoon`; after that each one either reveals the pictures of
 * the current page or fades the panel out. Once the panel is faint enough, the next page is
 * loaded, or, after the last, the music fades, game time resumes and the comic hides itself.
 * `currentPage` and `currentCartoon` decide which of these happens, and skipping simply moves both
 * to the end.
 */
#include "ui/screens/intro_comic.h"

#include "core/boot/application_manager.h"
#include "core/framework/quorin_time.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "services/audio/sound_player.h"
#include "ui/forms/auto_pause.h"

namespace game {
namespace {

// The alphas at which a fading page gives way to the next, and the last one is gone.
constexpr float kPageTurnAlpha = 0.5f;
// A fade that covers a share of the remaining way gets close to zero without landing on it, so the
// end needs a threshold.
constexpr float kGoneAlpha = 0.05f;

// With a share of 0.5 an alpha goes from 0 towards 1 as 0.5, 0.75, 0.875. A share of 1 arrives at
// once.
void FadeTowards(engine::Image& picture, float alpha, float share) {
  picture.SetColor(engine::Lerp(picture.GetColor(), picture.GetColor().WithAlpha(alpha), share));
}

void PlayMusic(const engine::AudioClip& tune) {
  engine::AudioSource& music = *SoundPlayer::instance->bg_Music;
  music.Stop();
  music.clip = tune;
  music.Play();
}

}  // namespace

void CartoonManager::Describe(Schema<CartoonManager>& schema) {
  using Self = CartoonManager;
  schema.Field("cartoonPanel", &Self::cartoonPanel)
      .Field("_backing", &Self::_backing)
      .Field("showImageWait", &Self::showImageWait)
      .Field("cartoonFadeInSpeed", &Self::cartoonFadeInSpeed)
      .Field("cartoonPanelFadeOutSpeed", &Self::cartoonPanelFadeOutSpeed)
      .Field("bgmFadeSpeed", &Self::bgmFadeSpeed)
      .Field("reSetWatchStatu", &Self::reSetWatchStatu)
      .Handler("SkipCartoon", &Self::SkipCartoon);
}

void CartoonManager::OnCreate() {
  Instance = this;
  canvasGroup = cartoonPanel->GetComponent<engine::CanvasGroup>();
  LoadPage(0);
}

void CartoonManager::OnFirstFrame() {
  timer = Time::RealNow();
  QuorinTime::SetTimeScale(0);
  const SoundPlayer& sound = *SoundPlayer::instance;
  const bool unwatched = reSetWatchStatu || MergeProgress::Instance().hasWatchedCartoon == 0;
  // Remembered because `LeavePage` fades this same source, and has to bring it back for the next
  // tune.
  startBGMVolume = sound.bg_Music->Volume();
  PlayMusic(unwatched ? sound.bgmClip1 : sound.bgmClip2);
}

void CartoonManager::OnFrame() {
  if (hadPlayedLoadingPanel) WatchCartoon();
}

void CartoonManager::StartCartoon() {
  ApplicationManager::GameEvent("cartoon_start", "none");
  // The backdrop and the first page's first picture are opaque black; the drawn page lies over the backdrop.
  cartoonPanel->GetComponent<engine::Image>()->SetColor(engine::kBlack);
  if (!cartoonsImage.empty()) cartoonsImage.front()->SetColor(engine::kBlack);
  canvasGroup->SetAlpha(1);
  if (_backing) _backing->SetAlpha(1);
  hadPlayedLoadingPanel = true;
}

void CartoonManager::SkipCartoon() {
  // With four pages and the button, `currentPage` becomes 4. The next frame then goes to
  // `LeavePage`, which finds no further page and starts the final fade.
  currentCartoon = maxCartoonCount;
  currentPage = cartoonPanel->ChildCount() - 1;
  ReportClose();
}

void CartoonManager::Hide() {
  cartoonPanel->SetActive(false);
  GetObject().SetActive(false);
}

void CartoonManager::LoadPage(int page) {
  Object& sheet = cartoonPanel->Child(page);
  currentPage = page;
  currentCartoon = 0;
  maxCartoonCount = sheet.ChildCount();
  // The outgoing page's pictures move to `lastCartoonImage`, where they go on fading. For the
  // first page that list is empty.
  lastCartoonImage = std::exchange(cartoonsImage, sheet.GetComponentsInChildren<engine::Image>());
}

void CartoonManager::WatchCartoon() {
  // Waiting turns steps only while the page has some left. With three pictures, steps 0 to 2 show
  // them and step 3 leaves the page. Further taps push the step past the end, which changes
  // nothing.
  const bool overdue = Time::RealNow() - timer > showImageWait && currentCartoon < maxCartoonCount;
  if (engine::Input::PointerPressed() || overdue) {
    ++currentCartoon;
    timer = Time::RealNow();
  }
  currentCartoon < maxCartoonCount ? RevealPictures() : LeavePage();
}

void CartoonManager::RevealPictures() {
  // Step 1 fades in the first two pictures. The second bound covers a page with fewer images than
  // children.
  for (int i = 0; i <= currentCartoon && i < std::ssize(cartoonsImage); ++i) {
    FadeTowards(*cartoonsImage[i], 1, cartoonFadeInSpeed);
  }
  for (const Ref<engine::Image>& picture : lastCartoonImage) FadeTowards(*picture, 0, cartoonFadeInSpeed);
  // Brings the panel back after a page turn, which happens with its alpha below a half.
  canvasGroup->SetAlpha(engine::Lerp(canvasGroup->Alpha(), 1.0f, cartoonPanelFadeOutSpeed));
}

void CartoonManager::LeavePage() {
  // The last child is the skip button, not a page.
  const int pages = cartoonPanel->ChildCount() - 1;
  const bool another = currentPage + 1 < pages;
  canvasGroup->SetAlpha(engine::Lerp(canvasGroup->Alpha(), 0.0f, cartoonPanelFadeOutSpeed));
  if (_backing && !another) _backing->SetAlpha(canvasGroup->Alpha());
  // Set from the first page that is left, not at the end of the story.
  MergeProgress::Instance().hasWatchedCartoon = 1;
  // At a speed of 0.2 the alpha runs 0.8, 0.64, 0.512, 0.41, so the fourth frame gets past this
  // line.
  if (canvasGroup->Alpha() >= kPageTurnAlpha) return;

  if (another) {
    // Under quick taps a page can turn before the one before it has faded.
    for (const Ref<engine::Image>& picture : lastCartoonImage) FadeTowards(*picture, 0, 1);
    return LoadPage(currentPage + 1);
  }

  // From here on the last page is still fading, but taps already reach what lies beneath it.
  canvasGroup->SetBlocksRaycasts(false);
  engine::AudioSource& music = *SoundPlayer::instance->bg_Music;
  music.SetVolume(engine::Lerp(music.Volume(), 0.0f, bgmFadeSpeed));
  // These lines run on every frame of the final fade; the flag lets time resume on the first of
  // them alone, so a later pause is not undone.
  if (!std::exchange(_timeResumed, true)) AutoPause::ResumeUnlessHeld();
  if (canvasGroup->Alpha() >= kGoneAlpha) return;

  // Restored before the next tune starts, which would otherwise play at the faded volume.
  music.SetVolume(startBGMVolume);
  PlayMusic(SoundPlayer::instance->bgmClip2);
  ReportClose();
  Hide();
}

void CartoonManager::ReportClose() {
  // Reached both from the skip button and from the end of the fade that follows it; the flag keeps
  // that to one event.
  if (!std::exchange(_closeReported, true)) ApplicationManager::GameEvent("cartoon_close", "none");
}

}  // namespace game
