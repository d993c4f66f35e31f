#pragma once

#include <string>
#include <vector>

#include "tools/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIAppearance;

enum class MessageType { NoCoins, NoGems, NoSlots, PurchaseFailed, PurchaseCompleted, NoVideos, NoEnemy, InCd };

/// The toast: one line of good or bad news that slides in, stays for some real time, and gives way to the next at once.
class MessagePrompter : public Component {
 public:
  static constexpr int LAYER = 6;

  static void Describe(Schema<MessagePrompter>& schema);
  /// Made on first use; empty in a scene without the foreground layers.
  static Ref<MessagePrompter> Instance();

  void ShowMessage(MessageType messageType, float duration);
  void showMessage(const std::string& text, bool goodtip, float duration);
  void showMessageWithText(const std::string& text, float duration) { showMessage(text, false, duration); }
  void show() { GetObject().SetActive(true); }
  /// The toast hides by itself.
  void hide() {}

 private:
  void OnFrame() override;
  std::string TextOf(MessageType type) const;
  /// Lowers the toast to the first of its rows where it covers no words of an open screen; with none free, it
  /// keeps the first.
  void FindFreeRow();

  static inline Ref<MessagePrompter> _instance;

  Ref<engine::Text> _messageText;
  std::string NoCoinsMessage = "not enough coins";
  std::string NoGemsMessage = "not enough gems";
  std::string NoSlotMessage = "no slot available";
  std::string PurchaseFailedMessage = "Purchase failed";
  std::string PurchaseCompletedMessage = "Purchase completed!";
  std::string NoVideosMessage = "no videos available";
  std::string NoEnemyMessage = "No Enemy Can Attack";
  std::string InCDMessage = "in Cd";
  Ref<UIAppearance> _panelAppearer;
  Ref<engine::Image> _bodyToColor;
  Color _goodColor;
  Color _badColor;
  /// How far below its own place the toast may go, in turn, in screen units.
  std::vector<float> _rowDrops{0};
};

/// Shows a toast for the usual time, if the scene has a place for one.
void Toast(MessageType type);
void Toast(const std::string& text, bool good);

}  // namespace game
