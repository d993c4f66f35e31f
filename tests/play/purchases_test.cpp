/*
 * Buys each product of the cash shop, kills the game as soon as the purchase has registered, and
 * checks in a second run that all the goods were saved. Because Kill gives no chance to save, the
 * purchase itself must have written the progress.
 */
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "services/billing/cash_shop_manager.h"
#include "tests/play/play_test.h"

namespace play {
namespace {

struct Product {
  // What a product must leave behind on a fresh save. Product 10, for example, expects 220 gems, 2
  // hours of both boosts (7200 s), 1 hour of auto merge (3600 s), no shells and no more ads.
  int id;
  int gems;
  int boostHours = 0, autoMergeHours = 0, cannonShells = 0;
  bool noAds = false;
};

class PurchasesTest : public PlayTest, public testing::WithParamInterface<Product> {};

TEST_P(PurchasesTest, TheGoodsSurviveAKillRightAfterwards) {
  constexpr int kHour = 3600;
  const Product& product = GetParam();
  Start();
  game->Wait(0.5);
  ASSERT_TRUE(game::CashShopManager::Singleton()->BuyProductById(product.id));
  ASSERT_TRUE(WaitUntil([] { return game::MergeProgress::Instance().ispaid > 0; }));
  Kill();

  Start();
  const game::MergeProgress& progress = game::MergeProgress::Instance();
  EXPECT_EQ(progress.ispaid, 1);
  EXPECT_EQ(progress.userLevel, 1);
  EXPECT_EQ(progress.Gems, product.gems);
  // The hold time can be below zero when no boost runs, hence the floor; the 2 s leave room for
  // the time played.
  EXPECT_NEAR(std::max(0.0, game::Common::CM_FireX2HoldTime()), product.boostHours * kHour, 2);
  EXPECT_NEAR(std::max(0.0, game::Common::CM_CoinX2HoldTime()), product.boostHours * kHour, 2);
  EXPECT_NEAR(progress.AutoMergeTime, product.autoMergeHours * kHour, 2);
  EXPECT_EQ(progress.item()[8], product.cannonShells);
  EXPECT_EQ(progress.isnoads, product.noAds);
  EXPECT_EQ(progress.gotnewerpack, product.id == 10);

  game->Wait(0.5);
  // Products that remove the ads are refused a second time, and the others can be bought again.
  EXPECT_EQ(game::CashShopManager::Singleton()->BuyProductById(product.id), !product.noAds) << "sold only once";
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, PurchasesTest,
                         testing::Values(Product{2, 100}, Product{3, 300}, Product{4, 500}, Product{7, 20},
                                         Product{8, 100}, Product{9, 80}, Product{10, 220, 2, 1, 0, true},
                                         Product{11, 300, 1, 1}, Product{12, 500, 3, 2, 10},
                                         Product{.id = 13, .gems = 0, .noAds = true}),
                         [](const auto& test) { return std::to_string(test.param.id); });

}  // namespace
}  // namespace play
