/*
 * Runs the shop form: it builds the turret rows, switches between the two pages, sells gems and
 * chests, and fills the product cards. Opening takes the page from StorePopup, and from then on
 * each late frame compares the stamps and flags in MergeProgress with the clock to choose which
 * offers show. Purchases and video callbacks therefore change just MergeProgress, and the form
 * picks that up by itself. A video's callback works on copies and global state, since the form may
 * be gone when it runs.
 */
#include "ui/screens/shop_form.h"

#include "battle/turrets/merge_turret.h"
#include "battle/turrets/turret_access.h"
#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/economy/material.h"
#include "core/progress/merge_progress.h"
#include "core/utility/debug_util.h"
#include "engine/assets/templates.h"
#include "engine/base/random.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"
#include "services/ads/quv_admob_util.h"
#include "services/billing/game_cash_shop.h"
#include "tools/format/time_format.h"
#include "ui/forms/message_prompter.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/store_row.h"

namespace game {
namespace {

constexpr int kHour = 3600;
// 259,200 seconds, counted from FirstLoginTime.
constexpr int kBeginnerOfferSeconds = 72 * kHour;

void Report(const std::string& name) { ApplicationManager::GameEvent(name, "none"); }

// The bound is inclusive: a wait of 600 seconds is over once exactly 600 have passed.
bool IsOver(int wait, DateTime since) { return Time::LocalNow() - since >= wait; }

/// Writes the time left of that wait; false when none is.
bool CountDown(engine::Text& label, int wait, DateTime since) {
  // The label keeps its old text here, so the caller has to hide it.
  if (IsOver(wait, since)) return false;
  // Dropping the fraction of the elapsed time rounds the rest up: after 12.7 of 600 seconds the
  // label gets 588. The last value before the wait ends is 1, not 0.
  label.SetText(tools::TimeSpanUtil::GetFormattedTime(wait - std::trunc(Time::LocalNow() - since)) + " ");
  return true;
}

// Exactly one of face and clock is active afterwards. The button is found from the face upwards,
// so the face must stay beneath its button, and the clock must not be a child of the face, or it
// would vanish with it.
void ShowVideoOffer(Object& face, engine::Text& clock, int wait, DateTime since) {
  const bool waiting = CountDown(clock, wait, since);
  face.GetComponentInParent<engine::Button>()->SetInteractable(!waiting);
  face.SetActive(!waiting);
  clock.GetObject().SetActive(waiting);
}

bool HasVideoElseToasts() {
  const bool ready = QuvAdmobUtil::Singleton()->IsRewardedVideoReady();
  if (!ready) Toast(MessageType::NoVideos);
  return ready;
}

/// `onEnd` may run after the shop has closed, and must not need it.
void ShowVideo(const std::string& prefix, std::function<void(bool rewarded)> onEnd) {
  DebugUtil::print("Show RewardvideoAd ...");
  // The lambda holds its own copy of `onEnd`, because the callback can run after this function has
  // returned.
  const bool shown = QuvAdmobUtil::Singleton()->ShowRewardedVideoAd([onEnd](bool rewarded, const auto&) {
    if (rewarded) DebugUtil::print("Rewarded ok");
    onEnd(rewarded);
    DebugUtil::print("Show RewardvideoAd ok");
  });
  if (shown) return;
  DebugUtil::print("Show RewardvideoAd fail");
  Report(prefix + "_rv_fail");
}

}  // namespace

void FormShop::Describe(Schema<FormShop>& schema) {
  using Self = FormShop;
  schema.Base<FormBase>()
      .Field("_container", &Self::_container)
      .Field("_rowPrefab", &Self::_rowPrefab)
      .Field("contentMecha", &Self::contentMecha)
      .Field("contentGem", &Self::contentGem)
      .Field("_tabs", &Self::_tabs)
      .Field("_heading", &Self::_heading)
      .Field("mechaButton", &Self::mechaButton)
      .Field("GemButton", &Self::GemButton)
      .Field("adButton", &Self::adButton)
      .Field("left", &Self::left)
      .Field("right", &Self::right)
      .Field("noAdsBtn", &Self::noAdsBtn)
      .Field("rvgemBtnCon", &Self::rvgemBtnCon)
      .Field("silverBtnCon", &Self::silverBtnCon)
      .Field("rvGemsText", &Self::rvGemsText)
      .Field("silverChestText", &Self::silverChestText)
      .Field("newPackText", &Self::newPackText)
      .Field("levelInfo", &Self::levelInfo)
      .Field("content", &Self::content)
      .Field("GiftTip", &Self::GiftTip)
      .Field("tipcontents", &Self::tipcontents)
      .Field("newerPack", &Self::newerPack)
      .Field("superPack", &Self::superPack)
      .Field("first50Gem", &Self::first50Gem)
      .Field("normal50Gem", &Self::normal50Gem);
  // OnEnable binds some of these handlers by the same strings, so a handler must be renamed in
  // both places.
  schema.Handler("ShowTurretPage", &Self::ShowTurretPage)
      .Handler("ShowGemPage", &Self::ShowGemPage)
      .Handler("buyGem", &Self::buyGem)
      .Handler("VideoGemsPurchase", &Self::VideoGemsPurchase)
      .Handler("GoldChestPurchase", &Self::GoldChestPurchase)
      .Handler("SilverChestPurchase", &Self::SilverChestPurchase)
      .Handler("showGiftTip", &Self::showGiftTip)
      .Handler("closeGiftTip", &Self::closeGiftTip)
      .Handler("closeADChance", &Self::closeADChance);
}

void FormShop::OnEnable() {
  Report("shop_show");
  // The rows are made anew at each opening; without this loop a second opening would add another
  // full set below the first.
  for (const Ref<Object>& row : _container->Children()) row->Destroy();
  for (const Ref<MergeTurret>& turret : MergeTurretAccess::TurretPrefabs()) {
    engine::Instantiate(*_rowPrefab, _container).Setup(turret);
  }
  mechaButton->Bind(*this, "ShowTurretPage");
  GemButton->Bind(*this, "ShowGemPage");
  adButton->Bind(*this, "VideoGemsPurchase");
  // StorePopup must exist and have its type set before the form is enabled, since nothing here
  // checks for it.
  refreshWithTapType(StorePopup::instance()->type);
}

// Polls rather than waits for events: a stamp written by a video callback starts its clock on the
// next late frame, and an offer returns when its wait runs out.
void FormShop::OnLateFrame() {
  const MergeProgress& progress = MergeProgress::Instance();
  ShowVideoOffer(*rvgemBtnCon, *rvGemsText, kFreeGemsWait, progress.LastRV4GemTime);
  ShowVideoOffer(*silverBtnCon, *silverChestText, kFreeChestWait, progress.LastRV4SilverTime);
  // The flag is tested first, so once the newer pack is taken the countdown is no longer written.
  // Otherwise the pack is offered for 72 hours after the first login, and superPack takes its
  // place afterwards.
  const bool canNewer =
      progress.gotnewerpack == 0 && CountDown(*newPackText, kBeginnerOfferSeconds, progress.FirstLoginTime);
  newerPack->SetActive(canNewer);
  superPack->SetActive(!canNewer);
  noAdsBtn->SetInteractable(progress.isnoads == 0);
  // The two cards are exact opposites, so the first purchase swaps them without reopening the
  // shop.
  first50Gem->SetActive(progress.ispaid == 0);
  normal50Gem->SetActive(progress.ispaid != 0);
}

void FormShop::OnDisable() {
  Report(Prefix() + "_close");
  // This reference may be left unset, unlike the others used by this form.
  if (levelInfo) levelInfo->SetActive(true);
}

// Sets the whole state of both pages and tabs, so it can be called at any time and with the page
// already showing.
void FormShop::refreshWithTapType(StorePopup::TapType type) {
  const bool turrets = type == StorePopup::TapType::MECHA;
  contentMecha->SetActive(turrets);
  contentGem->SetActive(!turrets);
  // The bool picks the picture: on the turret page left[1] and right[0] are used, that is, chosen
  // and not chosen. The gem page gives left[0] and right[1].
  mechaButton->GetComponent<engine::Image>()->SetSprite(left[turrets]);
  GemButton->GetComponent<engine::Image>()->SetSprite(right[!turrets]);
  // When the first page is the gem page, ShowTurretPage leads back to it, so the tabs would do
  // nothing and the heading shows instead.
  const bool hasChoice = turrets || StorePopup::FirstPage() == StorePopup::TapType::MECHA;
  _tabs->SetActive(hasChoice);
  _heading->SetActive(!hasChoice);
  Report((turrets ? datanamer : datanamed + "_page_") + "_show");
}

void FormShop::SetNeedmove(float to) {
  _needmove = to;
  RollToChest(to);
}

// Starts from the mirrored position to make the movement visible: for 500 the content jumps to
// -500 and rolls to 500 in two thirds of a second. The real clock keeps it independent of the
// game's time scale.
void FormShop::RollToChest(float to) {
  constexpr float kSeconds = 0.666f;
  const auto scroll = [this](float y) { content->SetAnchoredY(y); };
  // An earlier roll is stopped first, or two tweens would write the same position.
  if (_roll) _roll->Stop();
  scroll(-to);
  _roll = engine::TweenValue(content->GetObject(), -to, to, kSeconds, scroll).On(engine::Clock::Real);
}

void FormShop::buyGem(int id) { GameCashShop::buyGem(datanamed, id); }

void FormShop::VideoGemsPurchase() {
  constexpr int kGems = 3;
  // Copied now, because the callback may run when the form, and the page Prefix looks at, no
  // longer exist.
  const std::string prefix = Prefix();
  Report(prefix + "_rv_click");
  // The child is found by its place, so anything added to this button must go before it. It is
  // hidden even if no video is ready.
  adButton->GetObject().Children().back()->SetActive(false);
  if (!HasVideoElseToasts()) return;
  Report(prefix + "_rv_start");
  ShowVideo(prefix, [prefix](bool rewarded) {
    Report(prefix + "_rv_success");
    Common::PushRVData(Common::kVideoShown, "看视频领钻石");
    if (!rewarded) return;
    Report(prefix + "_rv_get_reward");
    Common::AddCurrency(Common::kGems, kGems, true);
    // Stamped for a rewarded video alone: one that is broken off pays nothing and does not start
    // the ten-minute wait.
    MergeProgress::Instance().LastRV4GemTime = Time::LocalNow();
  });
  Report(prefix + "_rv_end");
  Common::PushRVData(Common::kVideoEnded, "");
}

void FormShop::GoldChestPurchase() {
  constexpr int kPrice = 30;
  // Exactly 30 gems are enough. The return comes before any charge, so a refused purchase leaves
  // the progress as it was.
  if (MergeProgress::Instance().Gems < kPrice) return Toast(MessageType::NoGems);
  Common::ChangeGems(-kPrice, false);
  // Three items here against one in the silver chest.
  FormRewards::Offer({.itemcount = 3});
  ApplicationManager::GameEvent("game_goldenbox_get", "");
}

void FormShop::SilverChestPurchase() {
  if (!HasVideoElseToasts()) return;
  ShowVideo(Prefix(), [](bool rewarded) {
    if (rewarded) {
      Common::PushRVData(Common::kVideoShown, "银宝箱");
      FormRewards::Offer({.itemcount = 1});
      // The three-hour wait starts with the reward, so an unrewarded video can be tried again at
      // once.
      MergeProgress::Instance().LastRV4SilverTime = Time::LocalNow();
    }
    ApplicationManager::GameEvent("game_silverbox_get", "");
  });
  Common::PushRVData(Common::kVideoEnded, "");
}

void FormShop::showGiftTip(int type) {
  // `type` is an index into tipcontents. One outside the list matches no entry, and the tip then
  // opens with all contents hidden.
  for (int i = 0; i < std::ssize(tipcontents); ++i) tipcontents[i]->SetActive(i == type);
  GiftTip->SetActive(true);
}

void FormShop::closeADChance() {
  Common::InterstitialAdChance(Common::kShopClosed);
  Report(Prefix() + "_close");
}

void FormShop::GrandReward() {
  // One draw decides both the material and the message, so the two agree.
  const bool forBuilder = engine::Random().Range(0, 2) == 0;
  MergeProgress::Instance().AddItem(forBuilder ? Material::kBuilder : Material::kSpace, 1);
  Common::getTips->push_back(forBuilder ? "GOT MECHA MATERIAL !" : "GOT SPACE MATERIAL !");
}

void FormShop::NormalReward() {
  constexpr int kGems = 5;
  // The amounts are repeated in the messages below as "5 GEMS" and "10 MIN", so both must change
  // together.
  constexpr int kBoostSeconds = 600;
  MergeProgress& progress = MergeProgress::Instance();
  switch (engine::Random().Range(0, 4)) {
    case 0:
      Common::AddCurrency(Common::kGems, kGems, true);
      return Common::getTips->push_back("GOT 5 GEMS !");
    case 1:
      progress.AddFireX2TurboDueTime(kBoostSeconds);
      return Common::getTips->push_back("GOT 10 MIN FIREx2 BUFF!");
    case 2:
      progress.AddCoinX2TurboDueTime(kBoostSeconds);
      return Common::getTips->push_back("GOT 10 MIN COINX2 BUFF!");
    // Takes whatever the cases above leave, so every draw pays something.
    default:
      // The automatic merge time is a plain sum that grows by 600, while the other two boosts go
      // through methods of MergeProgress.
      progress.AutoMergeTime += kBoostSeconds;
      return Common::getTips->push_back("GOT 10 MIN AUTOMERGE BUFF!");
  }
}

void ProductCard::Describe(Schema<ProductCard>& schema) {
  using Self = ProductCard;
  schema.Field("_productId", &Self::_productId)
      .Field("_price", &Self::_price)
      .Field("_gems", &Self::_gems)
      .Field("_bonusGems", &Self::_bonusGems)
      .Field("_fireTime", &Self::_fireTime)
      .Field("_coinTime", &Self::_coinTime)
      .Field("_autoMergeTime", &Self::_autoMergeTime)
      .Field("_shells", &Self::_shells)
      .Field("_noAds", &Self::_noAds);
}

void ProductCard::OnCreate() {
  const std::vector<CashShopItem>& products = GameCashShop::GetItemList();
  const auto product = std::ranges::find(products, _productId, &CashShopItem::ID);
  // A card with an unknown id fails on creation instead of showing its unfilled patterns.
  if (product == products.end()) throw engine::Error("no product has the id {}", _productId);
  // Two decimals in every case: 5 becomes "$5.00".
  if (_price) _price->SetText(fmt::format("${:.2f}", product->Cash));

  // The label's own text is the pattern, with "{}" for the amount.
  const auto show = [](Ref<engine::Text> label, int amount) {
    if (!label) return;
    // The pattern is used up: "{}h" with 2 becomes "2h", which has no place left for another
    // amount. This must therefore run once per card.
    label->SetText(fmt::format(fmt::runtime(label->GetText()), amount));
    // The parent goes too, icon and all, so each label needs a parent that it shares with no other
    // good.
    if (amount == 0) label->GetObject().Parent()->SetActive(false);
  };
  const CashShopGoods& goods = product->goods;
  show(_gems, goods.gems);
  show(_bonusGems, goods.firstPurchaseGems);
  // Whole hours: 7200 seconds show as 2 and 5400 as 1. Less than an hour gives 0, which hides the
  // label.
  show(_fireTime, goods.fireSeconds / kHour);
  show(_coinTime, goods.coinSeconds / kHour);
  show(_autoMergeTime, goods.autoMergeSeconds / kHour);
  show(_shells, goods.cannonShells);
  // The flag passes as an amount, so a product that keeps the ads hides this label like any
  // missing good.
  show(_noAds, goods.noAds);
}

}  // namespace game
