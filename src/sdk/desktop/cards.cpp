/*
 * Puts a card on screen while a simulated ad plays or a purchase waits for its answer. A watcher
 * for each card compares the platform's state with the card at every frame start, and creates or
 * destroys the card to match. The cards read what they show from Desktop() in OnFrame(), and their
 * buttons only call back into it, so a card goes away because the state changed.
 */
#include "sdk/desktop/cards.h"

#include "engine/assets/templates.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/engine.h"
#include "sdk/desktop/desktop.h"

namespace sdk {
namespace {

using engine::Object;
using engine::Ref;
using engine::Schema;

}  // namespace

/// Stands where an ad would play, and counts its seconds down.
class SimulatedAdCard : public engine::Component {
 public:
  static void Describe(Schema<SimulatedAdCard>& schema) {
    schema.Field("_countdown", &SimulatedAdCard::_countdown)
        .Field("_progress", &SimulatedAdCard::_progress)
        .Field("_forVideo", &SimulatedAdCard::_forVideo)
        .Field("_forInterstitial", &SimulatedAdCard::_forInterstitial);
    schema.Handler("Close", &SimulatedAdCard::Close);
  }

 private:
  void Close() { Desktop().ads.Close(); }

  void OnFrame() override {
    const SimulatedAds& ads = Desktop().ads;
    // An empty Showing() equals neither kind, so both parts are off once the ad has closed.
    _forVideo->SetActive(ads.Showing() == AdUnit::REWARDED_VIDEO);
    _forInterstitial->SetActive(ads.Showing() == AdUnit::INTERSTITIAL);
    // The fill runs from 0 to 1: 1.5 of the 3 seconds give 0.5.
    _progress->SetFillAmount(ads.SecondsShown() / SimulatedAds::kAdSeconds);
    // Rounded up, so 2.6 seconds left read as "3", and "1" stays until the time is up.
    _countdown->SetText(fmt::format("{:.0f}", std::ceil(SimulatedAds::kAdSeconds - ads.SecondsShown())));
  }

  Ref<engine::Text> _countdown;
  Ref<engine::Image> _progress;
  Ref<Object> _forVideo, _forInterstitial;
};

/// Stands where the store would ask the player to pay.
class SimulatedPurchaseCard : public engine::Component {
 public:
  static void Describe(Schema<SimulatedPurchaseCard>& schema) {
    schema.Field("_product", &SimulatedPurchaseCard::_product).Field("_price", &SimulatedPurchaseCard::_price);
    schema.Handler("Buy", &SimulatedPurchaseCard::Buy).Handler("Cancel", &SimulatedPurchaseCard::Cancel);
  }

 private:
  // Answering clears the offer, and the watcher then removes this card at a later frame start.
  void Buy() { Desktop().store.Answer(true); }
  void Cancel() { Desktop().store.Answer(false); }

  void OnFrame() override {
    if (const auto& product = Desktop().store.Offered()) {
      _product->SetText(product->title);
      _price->SetText(product->price + " " + product->currency);
    }
  }

  Ref<engine::Text> _product, _price;
};

namespace {

/// Has a copy of the template on screen for exactly as long as `wanted` holds.
void ShowWhile(const char* path, bool (*wanted)()) {
  // The closure is mutable because it keeps its card from one frame to the next.
  engine::Engine::FrameStarted.Subscribe(&Desktop(), [path, wanted, card = Ref<Object>()]() mutable {
    if (card && !wanted()) card->Destroy();
    // A new card is made only once the reference to the old one tests false.
    if (card || !wanted()) return;
    card = engine::Instantiate(*engine::LoadTemplate(path));
    card->KeepAcrossScenes();
  });
}

}  // namespace

void ShowSimulatedCards() {
  ShowWhile("Simulated/AdCard", [] { return Desktop().ads.Showing().has_value(); });
  ShowWhile("Simulated/PurchaseCard", [] { return Desktop().store.Offered().has_value(); });
}

void RegisterSimulatedCards() { engine::Register<SimulatedAdCard, SimulatedPurchaseCard>(); }

}  // namespace sdk
