#pragma once

#include "tools/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// A button that starts the main cannon ("zhupao") every ten minutes, and shows a hesitant player how to aim it. The
/// HUD carries the support gun instead; both share the time of the last shot.
class zhupaostart : public Component {
 public:
  static inline Ref<zhupaostart> instance;

  static void Describe(Schema<zhupaostart>& schema);

  /// Fires a charged cannon, and otherwise offers to.
  void showZhupao();
  void seeVideo2GetZhuPao();
  void MStart();
  Routine DelayShowGradePopup();
  /// How long a charge takes.
  float ChargeSeconds() const { return waitMinite * 60; }

  /// The guide ("yindao") is over.
  bool isYinDaoEnd = false;

 private:
  void OnFirstFrame() override { instance = this; }
  void OnFrame() override;
  /// From 0 to 1.
  float Charge() const;
  void ShowHoldCountdown();
  void EndVideo(bool success);
  Routine Guide();
  void ShowGuide(bool shown);
  void SweepHand(double seconds);

  float waitMinite = 10;
  Ref<Object> CameraShoot, zhunxinImage;
  Ref<Object> zhupaoUI;
  Ref<engine::Image> imageProgress;
  Ref<engine::Text> progressText;
  /// The flame of a full charge.
  Ref<Object> huo;

  // The guide.
  Ref<Object> zhupaoui, mask, hand;
  /// The length of one sweep of the hand.
  float T = 1;
  Ref<engine::Text> holdTimeReport;
  Ref<engine::Image> holdImage;
  float holdTime = 5;
  engine::RoutineHandle _guide;
};

/// Asks for a rating, and notes that it did.
void AskForRating();

}  // namespace game
