#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

/// Holds game time while the splash fades in and out, then hands over to the comic on a first run, or to the game.
class LoadingPanelController : public Component {
 public:
  static void Describe(Schema<LoadingPanelController>& schema);
  /// Whether the panel, or the comic it hands over to on a first run, hides everything else on screen, or is still to
  /// come.
  static bool Covers();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;

  /// The splash comes, the splash goes, the background goes.
  void StartLoadingPhase1();
  void StartLoadingPhase2();
  void StartLoadingPhase3();
  void StopLoadingPhase2();
  void StopLoadingPhase3();
  void FadeSplash(Color towards);
  void Hide();

  /// Its first child carries the background image.
  Ref<Object> loadingPanel;
  Ref<engine::Image> showImage;
  Ref<engine::Text> showText;
  engine::Sprite androidLoadingImage;
  engine::Sprite iphoneLoadingImage;
  std::vector<std::string> tips;

  Ref<engine::Image> loadingBGImage;
  int hasWatchedCartoon = 0;

  /// Whether the panel has gone in this run, to the game or to the comic.
  static inline Static<bool> _lifted;
};

}  // namespace game
