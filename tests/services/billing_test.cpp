#include <thread>

#include "engine/scene/scenes.h"
#include "services/billing/cash_shop_manager.h"
#include "services/billing/iab_manager.h"
#include "tests/services/services_test.h"

namespace game {
namespace {

using sdk::StoreBehaviour;
using testing::ElementsAre;

class BillingTest : public ServicesTest {
 protected:
  BillingTest() { sdk::Desktop().store.SetBehaviour(StoreBehaviour::Buy); }

  // The return value says only whether the purchase was started; the wait then gives its result
  // time to be handled.
  bool Buy(int id) {
    const bool started = CashShopManager::Singleton()->BuyProductById(id);
    Wait(0.2);
    return started;
  }
};

TEST(ProductsJson, HasThePluginsExactShape) {
  // The title brings a quote, a letter beyond ASCII, a newline and a control character, each with
  // its own escape. An empty description stays `""`, while an absent one becomes `null`.
  const IABProduct first(IABProductType::CONSUME, "a", 5.99f, "USD", "\"é\"\n\x7f", "");
  const IABProduct second(IABProductType::NONCONSUME, "b", 2, "USD", "B", std::nullopt);
  EXPECT_EQ(ProductsJson({first, second}),
            R"({ "products":[{ "type":"0","data":{"product_id":"a","price":"5.99","price_currency_code":"USD",)"
            R"("title":"\"\u00e9\"\n\u007f","description":""}},{ "type":"1","data":{"product_id":"b","price":"2.00",)"
            R"("price_currency_code":"USD","title":"B","description":null}}] } )");
  EXPECT_EQ(ProductsJson({}), R"({ "products":[] } )");
  EXPECT_EQ(IABProduct(IABProductType::CONSUME, first.JsonDetails()).Title(), first.Title());
  // Details without a price must read as `0.00` rather than fail.
  EXPECT_EQ(IABProduct(IABProductType::CONSUME, "{}").Price(), "0.00");
}

TEST_F(BillingTest, NothingIsGrantedEarlyCancelledFailedUnknownOrOwned) {
  ApplicationManager::SingletonAndCreate(false, true);
  // Asked right after creation, this is refused without reaching the store; the same product does
  // start in the loop below, so only the timing is at fault.
  EXPECT_FALSE(Buy(2));
  EXPECT_THAT(TakeCalls("billing.Purchase"), testing::IsEmpty());
  EXPECT_FALSE(Buy(1));
  for (const auto behaviour : {StoreBehaviour::Cancel, StoreBehaviour::Fail}) {
    sdk::Desktop().store.SetBehaviour(behaviour);
    EXPECT_TRUE(Buy(2));
    EXPECT_TRUE(IABManager::Singleton()->LastError());
  }
  sdk::Desktop().store.Listener()->OnPurchaseCompleted("id_of_nothing", "", true, "");
  Wait(0.2);
  EXPECT_EQ(Progress().ispaid, 0);

  sdk::Desktop().store.SetBehaviour(StoreBehaviour::Buy);
  // The second request is made before the first has had time to finish, the third after the wait,
  // when it must be refused.
  CashShopManager::Singleton()->BuyProductById(10);
  Buy(10);
  EXPECT_FALSE(Buy(10));
  EXPECT_EQ(Progress().Gems, 220);
}

TEST_F(BillingTest, OnlyTheFirstPurchaseIsDoubledAndReportedAsFirst) {
  StartServices();
  // The first purchase gives 100 gems and the same product 50 the next time, so the total ends at
  // 150. The pack bought last still has a first-time event of its own, though it is the third
  // purchase.
  GameCashShop::buyGem("shop_diamond", 8);
  Wait(0.2);
  EXPECT_EQ(Progress().Gems, 100);
  EXPECT_THAT(TakeEvents(),
              ElementsAre("game_shop_diamond_8_buy_click", "game_game_gem_buy_click", "game_iap_success",
                          "fb_mobile_purchase_1st", "fb_mobile_purchase_gem_1st", "game_game_gem_buy_ok"));
  Buy(8);
  EXPECT_EQ(Progress().Gems, 150);
  EXPECT_THAT(TakeEvents(), ElementsAre("game_iap_success", "game_game_gem_buy_ok"));
  Buy(13);
  EXPECT_THAT(TakeCalls("firebase"),
              ElementsAre(testing::HasSubstr(R"("ContentId":"id_cashshopitem_noads","Currency":"USD","Price":1.99)"),
                          testing::HasSubstr("fb_mobile_purchase_pack_1st"),
                          R"(firebase.LogEvent["game_game_pack_buy_ok",{"Type":"去广告礼包","value":1}])"));
}

TEST_F(BillingTest, ResultsFromAnotherThreadAreGrantedEvenAfterAReloadAndWithNoFrameBeforeQuitting) {
  const int scene = AddScene("Empty", "children: []");
  engine::Scenes::Load(scene);
  StartServices();
  engine::Scenes::Load(scene);
  Step();

  // The listener is fetched on the test's thread, after the scene was loaded again. The join means
  // that the three results are in before the test goes on.
  std::thread([listener = sdk::Desktop().store.Listener()] {
    for (int i = 0; i < 3; ++i) listener->OnPurchaseCompleted("id_cashshopitem_gem_20", "", true, "");
  }).join();
  EXPECT_TRUE(CashShopManager::Singleton()->BuyProductById(3));
  EXPECT_EQ(Progress().Gems, 0);
  // No frame has run since the results came, and the gems are still 0, so quitting itself has to
  // hand out what is waiting.
  runtime.Quit();
  EXPECT_EQ(Progress().Gems, 360);
}

}  // namespace
}  // namespace game
