#pragma once

#include <deque>

#include "core/data/content_data.h"
#include "ui/forms/form_completed.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The loot box: each tap opens one box of upgrade materials, and a video may buy one more.
class FormRewards : public ReportingForm {
 public:
  /// The store keeps the boxes that were offered and not yet opened, written at each save of the progress and only
  /// then: a box opened is in the materials of the saved progress and out of this list in the same save. What closing
  /// pays (a boss's coins, the move to a new map) is kept with them, also once every box is open, and paid once the
  /// screen closes after a restart; a screen with no box left does not come back, and pays at once.
  static constexpr std::string_view kOfferedBoxesKey = "OfferedLootBoxes";

  using closeDelegate = std::function<void()>;

  /// What a caller hands out.
  struct Loot {
    int itemcount = 5;
    /// Fixed contents, as "item#count" joined by '|'; without them every box is drawn by chance.
    std::string rwd_item{};
    /// Allows the extra box.
    bool addADItem = false;
    /// Closing the screen also pays the boss's coins.
    bool paysBossCoins = false;
    /// Closing the screen also takes the player to this newly opened map; 0 for none.
    int toMap = 0;
    /// Run on closing, after the payments above. It is not kept through a restart.
    closeDelegate rcb{};

    /// Closing pays something besides the boxes, which a restart keeps.
    bool OwesOnClosing() const { return paysBossCoins || toMap != 0; }
  };

  struct Item {
    int id = 0;
    int count = 1;
    bool got = false;
  };

  static constexpr int maxitem = 9;

  static void Describe(Schema<FormRewards>& schema);
  /// Opens the screen, or waits for the one that is open to close.
  static void Offer(Loot loot);
  /// Offers again the boxes that were offered and not yet opened when the game last saved, once the loading is over.
  static Routine OfferKept();
  /// Keeps loot in every save from now on, to be shown by `OfferHeld`.
  static void Hold(Loot loot);
  static void OfferHeld();

  // The place is "collecting fragments".
  FormRewards() : ReportingForm("luckydraw", "领取碎片") {}

  void OnInit();
  void OnBoxClick();
  void OnClose();

  void InitItem();
  void openBox();
  void ItemGet();
  /// The burst of an opening box for type 1, else the dust of its landing.
  Routine OnOpenBoxEffect(int type);

  /// In the order in which they come out.
  std::vector<Item> itemlist;

 private:
  enum class Stat { Intro, Ready, Opening };

  static Ref<FormRewards> Begin(Loot loot);
  /// From now on every save keeps the boxes not yet opened.
  static void KeepFromNowOn();
  static void Keep();
  static void PayOnClosing(const Loot& loot);
  /// The boxes of this screen that are still closed, and those that wait for it.
  std::vector<Loot> Unopened() const;

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override {}
  void OnDestroy() override { Report("_close"); }
  void OnCompleted(int type) override;

  void RollItems();
  void PlaceFixedItems();
  bool OffersExtraBox() const;
  void ShowWhatIsLeft();

  Loot _loot;
  std::deque<Loot> _waiting;
  bool _started = false;
  Stat stat = Stat::Intro;
  int open_count = 0;
  /// Unless 0, the count of every drawn item.
  int itemNum = 0;

  Ref<engine::Image> bg;
  Ref<Object> RewardBox;
  Ref<engine::Animator> BoxAniCtrl;
  Ref<engine::ParticleSystem> dropinBox, openEffect;
  /// What shows while boxes are left, and once all are open.
  Ref<Object> RewardContent, FinalContent;
  Ref<engine::Text> _boxesLeftText;
  Ref<Object> OneMoreButton;
  Ref<engine::Text> AddTimesObject;
  /// The large card of the newest item; the row of all so far, and the template of its cards.
  Ref<Object> ItemCard, ItemListObject, ItemCardObject;
};

/// A reward's picture and how many of it there are.
class RewardBar : public Component {
 public:
  static void Describe(Schema<RewardBar>& schema);

  void Show(RewardType rewardType, int quantity);

 private:
  Ref<engine::Image> _thumbnail;
  Ref<engine::Text> _quantityText;
};

}  // namespace game
