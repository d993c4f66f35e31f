#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

/// The one way into the shop: it refuses while the shop is locked, picks the page and scrolls to what is wanted.
class StorePopup : public tools::QuillSingleton<StorePopup> {
 public:
  /// The turret page and the gem page.
  enum class TapType { MECHA, GEM };
  /// Where the player comes from.
  enum Way { kShopButton, kShortOfGems, kAfterDefeat, kPromotion };

  static void Describe(Schema<StorePopup>& schema);
  /// With the builder, turrets are not sold in the shop.
  static TapType FirstPage();

  void openViaNormal(int way);
  void openViaGem(int way);
  void OpenViaButton(int way);

  TapType type = TapType::GEM;
};

/// Shows and hides a gem offer that lives in the scene.
class GemShopPopup : public tools::QuillSingleton<GemShopPopup> {
 public:
  static void Describe(Schema<GemShopPopup>& schema);

  void OpenByPlusButton() { GetObject().SetActive(true); }
  void Open(const std::string& /*triggeredBy*/, bool /*isPushed*/) { OpenByPlusButton(); }
  void Close() { GetObject().SetActive(false); }
};

}  // namespace game
