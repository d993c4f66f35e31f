/*
 * Covers small helpers one by one: short number texts, hashing, draws without repeats and the
 * fading message box, which is the one test here that needs objects and passing time.
 */
#include "core/components.h"
#include "core/utility/crypto_util.h"
#include "core/utility/exclude_rep.h"
#include "core/utility/message_box.h"
#include "core/utility/string_ext.h"
#include "engine/canvas/text.h"
#include "support/engine_test.h"

namespace game {
namespace {

using UtilityTest = support::EngineTest;

// The same million becomes 1.00m as a signed int but 1000.00k as an unsigned one, so changing an
// argument's type changes the text shown. Negative numbers stay unshortened.
TEST_F(UtilityTest, CompactNumbersChangeUnitAtTheirTypesThreshold) {
  using StringExt::ToSimple;
  EXPECT_EQ(ToSimple(1000), "1000");
  EXPECT_EQ(ToSimple(-5000), "-5000");
  EXPECT_EQ(ToSimple(1500), "1.50k");
  EXPECT_EQ(ToSimple(1'000'000), "1.00m");
  EXPECT_EQ(ToSimple(1'000'000u), "1000.00k");
  EXPECT_EQ(ToSimple(std::numeric_limits<std::int64_t>::max()), "9.22Q");
}

// A second update replaces the first instead of adding to it: the expected hash is that of abc
// alone.
TEST_F(UtilityTest, OnlyTheLastUpdateIsHashed) {
  CryptoUtil::MD5 md5;
  md5.update("other");
  md5.update("abc");
  md5.finalize();
  EXPECT_EQ(md5.hashText(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(UtilityTest, ADrawDoesNotRepeat) {
  ExcludeRep<int> pool({1, 2, 3});
  EXPECT_THAT((std::array{pool.GetRandom(), pool.GetRandom(), pool.GetRandom()}),
              testing::UnorderedElementsAre(1, 2, 3));
  EXPECT_THROW(pool.GetRandom(), std::logic_error);
}

// One second after the second Show the alpha is half. The first fade would be 2.5 seconds old by
// then and already over.
TEST_F(UtilityTest, ASecondMessageRestartsTheFade) {
  RegisterCoreComponents();
  Object& box = Spawn("{MessageBox: , children: [{name: Bkg, Image: }, {name: Text, Text: }]}");
  EXPECT_FALSE(box.IsActive());
  MessageBox::Singleton()->Show("first");
  Wait(1.5);
  MessageBox::Singleton()->Show("second");
  Wait(1);
  EXPECT_NEAR(box.GetComponentInChildren<engine::Text>()->GetColor().a, 0.5, 0.02);
  Wait(1.1);
  EXPECT_FALSE(box.IsActive());
}

}  // namespace
}  // namespace game
