#include "support/engine_test.h"
#include "tools/storage/player_pref_field.h"
#include "tools/timing/cooldown.h"

namespace tools {
namespace {

using engine::Prefs;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

struct Record {
  static void Describe(engine::Schema<Record>& schema) {
    schema.Field("gold", &Record::gold).Field("list", &Record::list).Field("seen", &Record::seen);
  }
  float gold = 1;
  std::vector<int> list = {7};
  engine::DateTime seen;
};

constexpr const char* kDefaultText = R"({"gold":1.0,"list":[7],"seen":"0001-01-01T00:00:00.000Z"})";

using StorageTest = support::EngineTest;

TEST_F(StorageTest, EveryUnreadableTextIsKeptUnderANumberOfItsOwnAndTheLogSaysWhy) {
  struct Case {
    std::string text, problem;
  };
  const Case cases[] = {{"null", "it is null"},
                        {"{broken", "not valid JSON"},
                        {R"({"list":[7],"gold":[]})", R"("gold": expected a number)"},
                        {R"({"list":["x"]})", R"("list": expected a whole number)"}};
  Prefs().SetString("key.corrupt", "from an older game");
  int number = 0;
  for (const auto& [text, problem] : cases) {
    SCOPED_TRACE(text);
    Prefs().SetString("key", text);
    EXPECT_EQ(ClassPlayerPrefField<Record>("key", {}).Value().gold, 1);
    EXPECT_EQ(Prefs().GetString("key"), kDefaultText);
    const std::string copy = fmt::format("key.corrupt-{}", ++number);
    EXPECT_EQ(Prefs().GetString(copy), text);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(problem), HasSubstr("started afresh"), HasSubstr(copy))));
  }
  EXPECT_EQ(Prefs().GetString("key.corrupt"), "from an older game");

  // Nothing stored is the first start: nothing to keep, nothing to say.
  Prefs().DeleteKey("key");
  EXPECT_EQ(ClassPlayerPrefField<Record>("key", {}).Value().gold, 1);
  EXPECT_FALSE(Prefs().HasKey(fmt::format("key.corrupt-{}", ++number)));
}

TEST_F(StorageTest, ValuesSurviveSavingAndLoadingUnchanged) {
  for (const float gold : {0.1f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
    ClassPlayerPrefField<Record> field("key", {});
    field.Value().gold = gold;
    field.Value().seen = {2024, 5, 1, 10, 20, 30, 123};
    field.SaveChanges();
    const Record loaded = ClassPlayerPrefField<Record>("key", {}).Value();
    EXPECT_EQ(loaded.gold, gold);
    EXPECT_EQ(loaded.seen, field.Value().seen);
    EXPECT_THAT(loaded.list, ElementsAre(7));
  }
}

TEST_F(StorageTest, AnAssignedFieldDoesNotLoadAgain) {
  StringPlayerPrefField field("key", "default");
  field.SetValue("assigned");
  Prefs().SetString("key", "other");
  EXPECT_EQ(field.Value(), "assigned");
  EXPECT_THROW(StringPlayerPrefField("", ""), std::invalid_argument);
}

TEST_F(StorageTest, OnlyAStoredOneIsTrue) {
  EXPECT_TRUE(BooleanPlayerPrefField("flag", true).Value());
  Prefs().SetInt("flag", 2);
  EXPECT_FALSE(BooleanPlayerPrefField("flag", true).Value());
}

TEST_F(StorageTest, ADataAssetLoadsIntoAFreshCopy) {
  const engine::Ref<Cooldown> authored = Make<Cooldown>();
  Prefs().SetString("asset", R"({"_cooldownTime":3})");
  EXPECT_EQ(DataAssetPlayerPrefField<Cooldown>("asset", authored).Value()->CooldownTime(), 3);
  EXPECT_EQ(authored->CooldownTime(), 1);
  Prefs().SetString("asset", "junk");
  EXPECT_EQ(DataAssetPlayerPrefField<Cooldown>("asset", authored).Value(), authored);
  EXPECT_EQ(Prefs().GetString("asset.corrupt-1"), "junk");
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("asset.corrupt-1")));
}

TEST(JsonUtilTest, OnlyObjectsAndArraysCountAsValid) {
  EXPECT_TRUE(JsonUtil::IsValidJson(" [1, 2] "));
  for (const char* text : {"{", "12", "[1,]"}) EXPECT_FALSE(JsonUtil::IsValidJson(text)) << text;
}

}  // namespace
}  // namespace tools
