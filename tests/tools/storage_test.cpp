/*
 * Checks how preference fields load, keep and write their values, and how stored data or JSON that
 * cannot be read is reported. A typical test puts a raw value under a key, reads Value() from a
 * field built on that key, then compares the store and the log with what it expects. An unreadable
 * value must give the default, and a copy of it must turn up under the key plus '.corrupt-' and a
 * number. The numbers go up while earlier copies are still in the store, so the order of the cases
 * inside a test matters.
 */
#include "support/engine_test.h"
#include "tools/storage/player_pref_field.h"
#include "tools/timing/cooldown.h"

namespace tools {
namespace {

using engine::Prefs;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The names and their order here are also those in kDefaultText, so a field added, renamed or
// moved must be changed there too.
struct Record {
  static void Describe(engine::Schema<Record>& schema) {
    schema.Field("gold", &Record::gold).Field("list", &Record::list).Field("seen", &Record::seen);
  }
  // The defaults of gold and list are neither zero nor empty, so a record that went back to its
  // defaults can be told from one that was merely zeroed.
  float gold = 1;
  std::vector<int> list = {7};
  engine::DateTime seen;
};

// Compared character by character with what a field writes back: a float of 1 comes out as 1.0,
// and an unset DateTime as the first instant of year 1 with three digits of milliseconds.
constexpr const char* kDefaultText = R"({"gold":1.0,"list":[7],"seen":"0001-01-01T00:00:00.000Z"})";

using StorageTest = support::EngineTest;

// Both halves matter: the player's text must survive under a new key, and the log must give the
// reason together with the name of that key.
TEST_F(StorageTest, EveryUnreadableTextIsKeptUnderANumberOfItsOwnAndTheLogSaysWhy) {
  struct Case {
    std::string text, problem;
  };
  // The last two texts are valid JSON of the wrong shape, and for them the message has to name the
  // field as well as the kind it expected. In the fourth the fault lies in an element, yet it is
  // reported under the list's name.
  const Case cases[] = {{"null", "it is null"},
                        {"{broken", "not valid JSON"},
                        {R"({"list":[7],"gold":[]})", R"("gold": expected a number)"},
                        {R"({"list":["x"]})", R"("list": expected a whole number)"}};
  // The suffix without a number does not take part in the count: the first copy still goes to
  // key.corrupt-1, and this text must be untouched at the end.
  Prefs().SetString("key.corrupt", "from an older game");
  int number = 0;
  for (const auto& [text, problem] : cases) {
    SCOPED_TRACE(text);
    Prefs().SetString("key", text);
    EXPECT_EQ(ClassPlayerPrefField<Record>("key", {}).Value().gold, 1);
    // There is no call to SaveChanges; reading through a temporary field is enough for the
    // defaults to replace the bad text.
    EXPECT_EQ(Prefs().GetString("key"), kDefaultText);
    // The cases share one key, so their copies are expected under key.corrupt-1 to key.corrupt-4.
    const std::string copy = fmt::format("key.corrupt-{}", ++number);
    EXPECT_EQ(Prefs().GetString(copy), text);
    // Taking the errors also empties the log, so a single element here means one error for this
    // case.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(problem), HasSubstr("started afresh"), HasSubstr(copy))));
  }
  EXPECT_EQ(Prefs().GetString("key.corrupt"), "from an older game");

  // Nothing stored is the first start: nothing to keep, nothing to say.
  Prefs().DeleteKey("key");
  EXPECT_EQ(ClassPlayerPrefField<Record>("key", {}).Value().gold, 1);
  // The number becomes 5 here, the next one free, which is where a needless copy would land.
  EXPECT_FALSE(Prefs().HasKey(fmt::format("key.corrupt-{}", ++number)));
}

// Such a value is reported as a warning, where an unreadable text is an error. The three field
// types and ReadKeptJson are held to the same rule.
TEST_F(StorageTest, AValueOfAnotherKindThanTextIsKeptExactlyAsItWasAndTheLogSaysWhatItIs) {
  struct Case {
    engine::StoredValue stored;
    std::string kind;
  };
  // The bytes start with a zero, so their length of 3 has to be given: built from the bare literal
  // the string would be empty, and empty bytes are not kept.
  const Case cases[] = {{std::int64_t{42}, "it holds a whole number, not text"},
                        {2.5, "it holds a real number, not text"},
                        {engine::StoredBytes{std::string("\0\xff{", 3)}, "it holds bytes, not text"}};
  const engine::Ref<Cooldown> authored = Make<Cooldown>();
  int number = 0;
  for (const auto& [stored, kind] : cases) {
    SCOPED_TRACE(kind);
    // Just the suffix, for the count runs separately for each key: in round two the copies are
    // record.corrupt-2, name.corrupt-2 and asset.corrupt-2.
    const std::string copy = fmt::format(".corrupt-{}", ++number);
    for (const char* key : {"record", "name", "asset"}) Prefs().SetValue(key, stored);
    EXPECT_EQ(ClassPlayerPrefField<Record>("record", {}).Value().gold, 1);
    EXPECT_EQ(Prefs().GetString("record"), kDefaultText);
    EXPECT_EQ(StringPlayerPrefField("name", "default").Value(), "default");
    // The field must hand back the authored object itself, not an equal copy.
    EXPECT_EQ(DataAssetPlayerPrefField<Cooldown>("asset", authored).Value(), authored);
    for (const char* key : {"record", "name", "asset"}) EXPECT_EQ(Prefs().GetValue(key + copy), stored) << key;
    // The warnings come in the order in which the fields were read above.
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(AllOf(HasSubstr(kind), HasSubstr("record" + copy)),
                                                AllOf(HasSubstr(kind), HasSubstr("name" + copy)),
                                                AllOf(HasSubstr(kind), HasSubstr("asset" + copy))));

    Prefs().SetValue("kept", stored);
    // Without a field there is no default to fall back on, so the caller gets nullopt.
    EXPECT_EQ(PlayerPrefUtil::ReadKeptJson("kept", &engine::Value::IsMap, "The things kept"), std::nullopt);
    EXPECT_EQ(Prefs().GetValue("kept" + copy), stored);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(AllOf(HasSubstr(kind), HasSubstr("kept" + copy))));
  }

  // A flag is a whole number, and anything else under its key is kept the same way, and stays where it was.
  for (const engine::StoredValue& stored : {engine::StoredValue("1"), engine::StoredValue(1.0)}) {
    Prefs().SetValue("flag", stored);
    EXPECT_TRUE(BooleanPlayerPrefField("flag", true).Value());
    // The value is still under its key, so this second field meets it again. It must make no
    // second copy, or the next value would not be numbered 2 below.
    EXPECT_FALSE(BooleanPlayerPrefField("flag", false).Value());
    EXPECT_EQ(Prefs().GetValue("flag"), stored);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("not a whole number"))) << "kept once";
  }
  EXPECT_EQ(Prefs().GetValue("flag.corrupt-1"), engine::StoredValue("1"));
  EXPECT_EQ(Prefs().GetValue("flag.corrupt-2"), engine::StoredValue(1.0));

  // No bytes at all are nothing to keep, as an empty text is.
  Prefs().SetValue("record", engine::StoredBytes{});
  EXPECT_EQ(ClassPlayerPrefField<Record>("record", {}).Value().gold, 1);
  // The three cases used the numbers 1 to 3, so this looks for number 4.
  EXPECT_FALSE(Prefs().HasKey(fmt::format("record.corrupt-{}", ++number)));
}

enum class Mood { Calm, Angry };

// Its one field is an enum, so a long text that names no Mood makes reading fail with that text as
// the thing to quote.
struct Moody {
  static void Describe(engine::Schema<Moody>& schema) { schema.Field("mood", &Moody::mood); }
  Mood mood = Mood::Calm;
};

// Three routes to an error are tried with about a megabyte of text: a field, a typed Deserialize
// and one given the class at run time.
TEST_F(StorageTest, TheLogQuotesOnlyTheStartOfALongStoredTextAndSaysHowLongItWas) {
  constexpr size_t kLongestLine = 600;
  // The size is 10 + 1048576 + 2 = 1048588 bytes: the opening up to the quote, the filler, and the
  // closing quote and brace.
  const std::string huge = "{\"mood\": \"" + std::string(1 << 20, 'x') + "\"}";
  const std::string size = fmt::format("{} bytes", huge.size());

  Prefs().SetString("mood", huge);
  EXPECT_EQ(ClassPlayerPrefField<Moody>("mood", {}).Value().mood, Mood::Calm);
  EXPECT_EQ(Prefs().GetString("mood.corrupt-1"), huge);
  EXPECT_FALSE(JsonUtil::Deserialize<Moody>(huge));
  // Without its closing brace the text is no longer JSON at all, so this takes the syntax error's
  // path rather than that of a wrong value.
  const std::string unfinished = huge.substr(0, huge.size() - 1);
  EXPECT_FALSE(JsonUtil::Deserialize(unfinished, engine::ClassOf<Cooldown>()));
  const std::vector<std::string> errors = log.TakeErrors();
  // An assertion that ends the test, because the lines below index the three errors.
  ASSERT_EQ(errors.size(), 3);
  for (const std::string& error : errors) {
    EXPECT_LE(error.size(), kLongestLine) << error.substr(0, kLongestLine);
    EXPECT_THAT(error, AllOf(HasSubstr("xxxxxxxx"), HasSubstr("bytes in all")));
  }
  EXPECT_THAT(errors[0], HasSubstr("mood.corrupt-1"));
  EXPECT_THAT(errors[1], HasSubstr(size));
  EXPECT_THAT(errors[2], HasSubstr(fmt::format("{} bytes", unfinished.size())));

  // A short one stays whole.
  EXPECT_FALSE(JsonUtil::Deserialize<Moody>("[1, 2"));
  // The text comes first and is followed by an empty line, with no note on its length.
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(AllOf(testing::StartsWith("[1, 2\n\n"), testing::Not(HasSubstr("in all")))));
}

TEST_F(StorageTest, ValuesSurviveSavingAndLoadingUnchanged) {
  // 0.1f has no exact binary value, the largest float tests the range, and infinity has no number
  // in JSON, yet the three must come back equal.
  for (const float gold : {0.1f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
    ClassPlayerPrefField<Record> field("key", {});
    field.Value().gold = gold;
    // Value() gives out a reference, so these edits change the field's own record, which
    // SaveChanges then writes. The 123 milliseconds show that fractions of a second are kept.
    field.Value().seen = {2024, 5, 1, 10, 20, 30, 123};
    field.SaveChanges();
    // A second field on the same key, so that the values come from the store and not from the
    // first field's memory.
    const Record loaded = ClassPlayerPrefField<Record>("key", {}).Value();
    EXPECT_EQ(loaded.gold, gold);
    EXPECT_EQ(loaded.seen, field.Value().seen);
    EXPECT_THAT(loaded.list, ElementsAre(7));
  }
}

// Assigning counts as loading: a text stored afterwards by someone else does not replace the
// assigned one.
TEST_F(StorageTest, AnAssignedFieldDoesNotLoadAgain) {
  StringPlayerPrefField field("key", "default");
  field.SetValue("assigned");
  Prefs().SetString("key", "other");
  EXPECT_EQ(field.Value(), "assigned");
  EXPECT_THROW(StringPlayerPrefField("", ""), std::invalid_argument);
}

TEST_F(StorageTest, OnlyAStoredOneIsTrue) {
  EXPECT_TRUE(BooleanPlayerPrefField("flag", true).Value());
  // A 2 is a whole number, so it is not treated as damaged and the default of true does not apply;
  // not being 1, it reads as false.
  Prefs().SetInt("flag", 2);
  EXPECT_FALSE(BooleanPlayerPrefField("flag", true).Value());
}

// The stored JSON must not leak into the authored asset, which other users may share: the loaded
// one has 3 while the authored one keeps its 1.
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
  // A bare 12 is valid JSON by itself but is refused here because it is neither an object nor an
  // array.
  for (const char* text : {"{", "12", "[1,]"}) EXPECT_FALSE(JsonUtil::IsValidJson(text)) << text;
}

}  // namespace
}  // namespace tools
