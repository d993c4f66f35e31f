#pragma once

#include "tools/prelude.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

/// Starts the music and, at the first launch, tells the story: page by page, a picture for each tap or each few
/// seconds. Game time stands still meanwhile.
class CartoonManager : public Component {
 public:
  static inline Ref<CartoonManager> Instance;

  static void Describe(Schema<CartoonManager>& schema);

  void StartCartoon();
  void SkipCartoon();
  /// Takes it off the screen, which the battle waits for.
  void Hide();

 private:
  using Pictures = std::vector<Ref<engine::Image>>;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void WatchCartoon();
  void LoadPage(int page);
  void RevealPictures();
  void LeavePage();
  void ReportClose();

  /// Its children are the pages and, last, the skip button. A page's children are its pictures.
  Ref<Object> cartoonPanel;
  /// The drawn page, over the panel's backdrop and under the pages. It stays while the panel fades from one page to
  /// the next, so that the game never shows through, and goes with the last.
  Ref<engine::CanvasGroup> _backing;
  float showImageWait = 5;
  // The share of the remaining way that a fade moves in each frame.
  float cartoonFadeInSpeed = 0.5f;
  float cartoonPanelFadeOutSpeed = 0.2f;
  float bgmFadeSpeed = 0.01f;
  /// Plays the story's tune even to a player who has seen it.
  bool reSetWatchStatu = false;

  bool hadPlayedLoadingPanel = false;
  Ref<engine::CanvasGroup> canvasGroup;
  Pictures cartoonsImage, lastCartoonImage;
  int currentPage = 0;
  /// The step of the page, and how many it has.
  int currentCartoon = 0, maxCartoonCount = 0;
  /// The real time of the last step.
  double timer = 0;
  float startBGMVolume = 1;
  bool _timeResumed = false;
  bool _closeReported = false;
};

}  // namespace game
