/*
 * Plays the splash as a chain of timers, each of which starts the next phase when it completes.
 * The splash fades in for five seconds and out for two; then the comic takes over, or the
 * background fades for one more second and the game begins. Game time is stopped throughout, so
 * the timers run on unscaled time. Each way out ends in Hide(), which marks the panel as lifted.
 */
#include "core/boot/loading_panel.h"

#include "core/boot/application_manager.h"
#include "core/framework/quorin_time.h"
#include "core/framework/timer.h"
#include "core/progress/merge_progress.h"
#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/store/key_value_store.h"
#include "sdk/device.h"
#include "ui/forms/auto_pause.h"
#include "ui/screens/intro_comic.h"

namespace game {
namespace {

using Quorin::Timer;

constexpr float kSplashInSeconds = 5;
constexpr float kSplashOutSeconds = 2;
constexpr float kBackgroundOutSeconds = 1;
/// The share of the remaining way that a colour moves in each frame.
constexpr float fadeInSpeed = 0.025f;
// Used for the background alone; the splash moves at fadeInSpeed in both directions. These are
// shares per frame, so the fade depends on the frame rate: at 60 frames a second, about 5% of the
// background is left after its one second.
constexpr float fadeOutSpeed = 0.05f;
// White without opacity, so that fading between this and white changes only the alpha and never
// tints the picture.
constexpr Color kHiddenSplash = engine::kWhite.WithAlpha(0);

}  // namespace

void LoadingPanelController::Describe(Schema<LoadingPanelController>& schema) {
  using Self = LoadingPanelController;
  schema.Field("loadingPanel", &Self::loadingPanel)
      .Field("showImage", &Self::showImage)
      .Field("showText", &Self::showText)
      .Field("androidLoadingImage", &Self::androidLoadingImage)
      .Field("iphoneLoadingImage", &Self::iphoneLoadingImage)
      .Field("tips", &Self::tips);
}

// Once the panel has lifted, only an active comic still covers the screen.
bool LoadingPanelController::Covers() {
  const Ref<CartoonManager>& comic = CartoonManager::Instance;
  return !_lifted || (comic && comic->GetObject().IsActive());
}

void LoadingPanelController::OnCreate() {
  _lifted = false;
  // Read once at creation; StopLoadingPhase2() decides by this copy.
  hasWatchedCartoon = MergeProgress::Instance().hasWatchedCartoon;
  loadingBGImage = loadingPanel->Child(0).GetComponent<engine::Image>();
  showImage->SetSprite(sdk::Device().Info().system == sdk::OperatingSystem::IOS ? iphoneLoadingImage
                                                                                : androidLoadingImage);
}

void LoadingPanelController::OnFirstFrame() {
  if (!tips.empty()) showText->SetText(tips[engine::Random().Range(0, static_cast<int>(tips.size()))]);
  loadingBGImage->SetColor(engine::kBlack);
  showImage->SetColor(kHiddenSplash);
  showText->SetColor(kHiddenSplash);
  QuorinTime::SetTimeScale(0);
  ApplicationManager::GameEvent("loading_start", "none");
  StartLoadingPhase1();
}

void LoadingPanelController::StartLoadingPhase1() {
  Timer::RegisterUnscaledUpdateAndComplete(
      this, kSplashInSeconds, [this](float) { FadeSplash(engine::kWhite); }, [this] { StartLoadingPhase2(); });
}

// At 60 frames a second, two seconds leave about 5% of the splash visible, which is why the third
// phase goes on fading it.
void LoadingPanelController::StartLoadingPhase2() {
  Timer::RegisterUnscaledUpdateAndComplete(
      this, kSplashOutSeconds, [this](float) { FadeSplash(kHiddenSplash); }, [this] { StopLoadingPhase2(); });
}

void LoadingPanelController::StopLoadingPhase2() {
  // Both conditions must hold. A first run in a scene without a comic goes on to the background
  // fade like any later run.
  if (hasWatchedCartoon == 0 && CartoonManager::Instance) {
    // The comic lets time run again.
    CartoonManager::Instance->StartCartoon();
    return Hide();
  }
  StartLoadingPhase3();
}

void LoadingPanelController::StartLoadingPhase3() {
  const auto fade = [this](float) {
    // The splash only ever nears nothing, and would linger over the battlefield.
    FadeSplash(kHiddenSplash);
    loadingBGImage->SetColor(engine::Lerp(loadingBGImage->GetColor(), engine::kClear, fadeOutSpeed));
  };
  Timer::RegisterUnscaledUpdateAndComplete(this, kBackgroundOutSeconds, fade, [this] { StopLoadingPhase3(); });
}

void LoadingPanelController::StopLoadingPhase3() {
  // The offline offer may be waiting behind the splash.
  AutoPause::ResumeUnlessHeld();
  if (CartoonManager::Instance) CartoonManager::Instance->Hide();
  Hide();
}

// The text copies the image's new colour instead of fading by itself, so the two cannot drift
// apart.
void LoadingPanelController::FadeSplash(Color towards) {
  showImage->SetColor(engine::Lerp(showImage->GetColor(), towards, fadeInSpeed));
  showText->SetColor(showImage->GetColor());
}

void LoadingPanelController::Hide() {
  loadingPanel->SetActive(false);
  GetObject().SetActive(false);
  _lifted = true;
  // The start has read the save by now: if all of it could be used, it becomes the last good copy.
  engine::Prefs().KeepLastGood();
}

}  // namespace game
