/*
 * Puts a value the game cannot use into its store file before a start, then checks that this exact
 * value is set aside under its key with .corrupt-1 added, that one log line says so and that a
 * later start makes no second copy. StartWith seeds and starts; the tests then read the running
 * game's store through engine::Prefs(), quit, and read the file itself through Saved. Tables of
 * cases cover values of another kind, numbers out of range, broken text, and lists that are bad in
 * part or sound.
 */
#include "core/economy/treasure_chest_control.h"
#include "engine/store/key_value_store.h"
#include "support/test_server.h"
#include "tests/ui/offers_test.h"

namespace game {
namespace {

using engine::StoredBytes;
using engine::StoredValue;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The 100 gems differ from the 0 of a fresh game, so a test can tell whether this progress
// survived.
constexpr const char* kPlaying = R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1},
    "Gems": 100, "isnoads": 1, "userLevel": 1})";
constexpr double kLoading = 8.2;

/// The game started on a store that holds what it did not write itself, under one of the keys it reads at the start.
class KeptValuesTest : public OffersTest {
 protected:
  void StartWith(const std::string& key, const StoredValue& stored) {
    // Goes in before the tested key: when that key is the progress itself, the damaged value
    // replaces this one.
    SeedProgress(kPlaying);
    Seed(key, stored);
    Start();
    game->Wait(kLoading + kSettle);
    // A game that starts afresh shows the comic first, and game time stands still under it.
    if (Offers("CartoonManager.SkipCartoon")) Tap("CartoonManager.SkipCartoon");
  }

  // Writes through a store of its own while no game runs, since the game reads these keys at its
  // start. The value keeps its kind, and what was seeded earlier under other keys stays in the
  // file.
  void Seed(const std::string& key, const StoredValue& stored) {
    engine::KeyValueStore store;
    store.Open(folder.Path());
    store.SetValue(key, stored);
    store.Save();
  }

  /// What the file holds, once the game is gone.
  std::optional<StoredValue> Saved(const std::string& key) {
    // Reads the file and not engine::Prefs(), so call it after Quit. No value comes back for a key
    // that is not there.
    engine::KeyValueStore store;
    store.Open(folder.Path());
    return store.GetValue(key);
  }

  /// The warnings and errors that name a copy set aside.
  std::vector<std::string> LinesOnCopies() {
    // Taking empties the log, so a second call sees only lines written since. Errors come before
    // warnings, whatever their order in time, and lines that name no copy are lost to later calls.
    std::vector<std::string> lines = log.TakeErrors();
    std::ranges::move(log.TakeWarnings(), std::back_inserter(lines));
    std::erase_if(lines, [](const std::string& line) { return line.find(".corrupt-") == std::string::npos; });
    return lines;
  }

  /// The next start keeps nothing again.
  void ExpectKeptOnlyOnce(const std::string& key) {
    // Needs the game to have quit and the first start's lines to have been taken. A key may still
    // hold the damaged value at this point; a second copy of it would go under the next number,
    // corrupt-2.
    Start();
    game->Wait(kLoading + kSettle);
    EXPECT_THAT(LinesOnCopies(), IsEmpty()) << "kept once";
    EXPECT_FALSE(engine::Prefs().HasKey(key + ".corrupt-2"));
  }

  static bool NothingCameBack() {
    const TreasureChestControl& gifts = *TreasureChestControl::instance;
    // The seeded progress has no turrets, so one on the board would have to come from a gift.
    return gifts.mechaGift.empty() && gifts.hightChestCount.empty() && Progress().getTurretCount() == 0 &&
           !IsOpen("FormRewards");
  }
};

struct OtherKind {
  std::string key;
  StoredValue stored;
  std::string kind;
};

void PrintTo(const OtherKind& kind, std::ostream* out) { *out << kind.key << ": " << kind.kind; }

class AnotherKindTest : public KeptValuesTest, public testing::WithParamInterface<OtherKind> {};

TEST_P(AnotherKindTest, IsKeptExactlyUnderANumberAndTheGamePlaysOnFromDefaults) {
  const auto& [key, stored, kind] = GetParam();
  const std::string copy = key + ".corrupt-1";
  StartWith(key, stored);
  // Equal means the same kind as well as the same content: a 7 kept as text would not pass.
  EXPECT_EQ(engine::Prefs().GetValue(copy), stored);
  EXPECT_THAT(LinesOnCopies(), ElementsAre(AllOf(HasSubstr(key), HasSubstr(kind), HasSubstr(copy))));
  EXPECT_TRUE(NothingCameBack());
  // Damaged progress starts a new game, with 25 coins and no gems. Under another key the progress
  // is sound and keeps its 100 gems, with nothing added.
  if (key == MergeProgress::kStoreKey) {
    EXPECT_EQ(Progress().Gold(), 25);
    EXPECT_EQ(Progress().Gems, 0);
  } else {
    EXPECT_EQ(Progress().Gems, 100) << "nothing owed is paid";
  }
  const int turrets = Progress().getTurretCount();
  game->TapButton("BuyTurretButton.OnClicked");
  EXPECT_EQ(Progress().getTurretCount(), turrets + 1);

  Quit();
  EXPECT_EQ(Saved(copy), stored);
  const std::optional<StoredValue> replaced = Saved(key);
  // After the quit the progress key holds text again, written by the new game; the other three
  // keys are gone from the file.
  EXPECT_TRUE(key == MergeProgress::kStoreKey ? replaced && std::holds_alternative<std::string>(*replaced) : !replaced);
  ExpectKeptOnlyOnce(key);
}

std::vector<OtherKind> OtherKinds() {
  std::vector<OtherKind> cases;
  for (const char* key : {MergeProgress::kStoreKey, "SpinPrize", "WaitingGifts", "OfferedLootBoxes"}) {
    cases.push_back({key, std::int64_t{7}, "it holds a whole number, not text"});
    cases.push_back({key, 2.5, "it holds a real number, not text"});
    cases.push_back({key, StoredBytes{std::string("[3,\0\xff]", 5)}, "it holds bytes, not text"});
  }
  return cases;
}

std::string NameOf(const testing::TestParamInfo<OtherKind>& test) {
  // The order follows the alternatives of StoredValue, as index() picks the name. Text has no case
  // in this table but holds its place.
  constexpr const char* kKinds[] = {"WholeNumber", "RealNumber", "Text", "Bytes"};
  return test.param.key + kKinds[test.param.stored.index()];
}

INSTANTIATE_TEST_SUITE_P(Keys, AnotherKindTest, testing::ValuesIn(OtherKinds()), NameOf);

/// A key the game reads at a start, with a value of the kind it reads there.
struct ReadKey {
  std::string key;
  StoredValue usable;
  /// Whether the start writes a usable value in place of one it cannot use.
  bool renewed;
  /// What else the key is read only beside.
  std::vector<std::pair<std::string, StoredValue>> beside = {};
};

struct Unusable {
  ReadKey read;
  StoredValue stored;
  std::string problem;
};

void PrintTo(const Unusable& unusable, std::ostream* out) { *out << unusable.read.key << ": " << unusable.problem; }

/// With a server to ask for the remote settings, so that their keys are read too.
class UnusableKindTest : public KeptValuesTest, public testing::WithParamInterface<Unusable> {
 protected:
  // Runs before the test body, so both addresses are set before the game starts. The server can be
  // used here, as members are constructed before the constructor's body runs.
  UnusableKindTest() {
    server.Answer("{}");
    OverrideSettings({{"serviceUrl", server.Url()}, {"analyticsUrl", server.Url()}});
  }

  support::TestServer server;
};

TEST_P(UnusableKindTest, IsKeptOnceUnderANumberWithOneLineAndWhatIsMadeAnewLiesBesideIt) {
  const auto& [read, stored, problem] = GetParam();
  const std::string copy = read.key + ".corrupt-1";
  for (const auto& [key, value] : read.beside) Seed(key, value);
  StartWith(read.key, stored);
  EXPECT_EQ(engine::Prefs().GetValue(copy), stored);
  EXPECT_THAT(LinesOnCopies(), ElementsAre(AllOf(HasSubstr(read.key), HasSubstr(problem), HasSubstr(copy))));

  Quit();
  EXPECT_EQ(Saved(copy), stored);
  const std::optional<StoredValue> now = Saved(read.key);
  if (read.renewed) {
    ASSERT_TRUE(now);
    EXPECT_EQ(now->index(), read.usable.index()) << "made anew";
  } else {
    // Three outcomes are accepted for a key that need not be renewed: gone, untouched, or holding
    // the usable kind.
    EXPECT_TRUE(!now || now == stored || now->index() == read.usable.index()) << "left as it was, or made anew";
  }
  ExpectKeptOnlyOnce(read.key);
}

std::vector<Unusable> UnusableKinds() {
  // Fits the stored 64-bit number but is above 2,147,483,647, the most a 32-bit int holds.
  constexpr std::int64_t kFarAhead = 4'000'000'000;
  const StoredValue text = std::string("x"), whole = std::int64_t{7};
  const std::vector<ReadKey> keys = {
      {"__KV_deviceId", text, true},
      {"__KV_login", text, true},
      {"__KV_userData", text, false},
      {"__KV_appProfile", text, true},
      {"__KV_mission", text, false},
      {"analytics_provider_first_app_opened_time", text, true},
      {"analytics_provider_app_opened_count", whole, true},
      {"analytics_provider_user_retention_0day", whole, true},
      {"analytics_provider_user_retention_0week", whole, true},
      {"__file__config.json", text, false},
      {"cloud", text, false},
      {"OfflineEarnings", text, false},
      {"isIntoBossFight", whole, false},
      {"cloudTime", whole, true},
      {"bundleVersion", text, true, {{"cloudTime", StoredValue(std::int64_t{2'000'000'000})}}},
  };
  // One sample of each kind, in the order of the alternatives, so that index() also finds the
  // name: 7 under __KV_login gives "holds a whole number, not text", words the log line must
  // contain.
  const StoredValue kinds[] = {std::int64_t{7}, 2.5, std::string("[3,"), StoredBytes{std::string("[3,\0\xff", 5)}};
  constexpr const char* kNames[] = {"a whole number", "a real number", "text", "bytes"};
  std::vector<Unusable> cases;
  for (const ReadKey& read : keys) {
    for (const StoredValue& stored : kinds) {
      if (stored.index() == read.usable.index()) continue;
      cases.push_back(
          {read, stored, fmt::format("holds {}, not {}", kNames[stored.index()], kNames[read.usable.index()])});
    }
    // Ten text keys give three cases each and five number keys four, 50 in all.
    if (std::holds_alternative<std::int64_t>(read.usable)) {
      cases.push_back({read, kFarAhead, fmt::format("{}, a whole number out of range", kFarAhead)});
    }
  }
  return cases;
}

std::string NameOfUnusable(const testing::TestParamInfo<Unusable>& test) {
  constexpr const char* kKinds[] = {"WholeNumber", "RealNumber", "Text", "Bytes"};
  std::string name = test.param.read.key;
  // Test names may hold only letters, digits and underscores; __file__config.json becomes
  // fileconfigjson. The cast keeps a negative char from reaching isalnum, which is undefined for
  // it.
  std::erase_if(name, [](char letter) { return !std::isalnum(static_cast<unsigned char>(letter)); });
  return name +
         (test.param.problem.find("range") != std::string::npos ? "OutOfRange" : kKinds[test.param.stored.index()]);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, UnusableKindTest, testing::ValuesIn(UnusableKinds()), NameOfUnusable);

struct UnreadableText {
  std::string name;
  std::string key;
  std::string text;
};

void PrintTo(const UnreadableText& unreadable, std::ostream* out) { *out << unreadable.key << ": " << unreadable.text; }

class UnreadableTextTest : public KeptValuesTest, public testing::WithParamInterface<UnreadableText> {};

TEST_P(UnreadableTextTest, IsKeptOnceUnderANumberWithOneLine) {
  const auto& [name, key, text] = GetParam();
  const std::string copy = key + ".corrupt-1";
  StartWith(key, text);
  EXPECT_EQ(engine::Prefs().GetValue(copy), StoredValue(text));
  EXPECT_THAT(LinesOnCopies(), ElementsAre(AllOf(HasSubstr("unreadable"), HasSubstr(copy))));
  Quit();
  EXPECT_EQ(Saved(copy), StoredValue(text));
  ExpectKeptOnlyOnce(key);
}

// For the JSON keys, one text breaks off in the middle and one is valid JSON of the wrong shape,
// such as a list where an object belongs. The time key gets a word, and a time with a month of 13.
INSTANTIATE_TEST_SUITE_P(
    TextKeys, UnreadableTextTest,
    testing::Values(UnreadableText{"AppProfileCutShort", "__KV_appProfile", R"({"appKey": )"},
                    UnreadableText{"AppProfileNoObject", "__KV_appProfile", "[3]"},
                    UnreadableText{"LoginsCutShort", "__KV_login", R"([{"name": "login")"},
                    UnreadableText{"LoginsNoList", "__KV_login", R"({"name": "login"})"},
                    UnreadableText{"UserDataCutShort", "__KV_userData", R"({"userID": )"},
                    UnreadableText{"UserDataNoObject", "__KV_userData", "7"},
                    UnreadableText{"MissionsCutShort", "__KV_mission", R"({"1": [)"},
                    UnreadableText{"MissionsNoObject", "__KV_mission", "null"},
                    UnreadableText{"FirstOpenNoTime", "analytics_provider_first_app_opened_time", "yesterday"},
                    UnreadableText{"FirstOpenOutOfRange", "analytics_provider_first_app_opened_time",
                                   "2030-13-45 25:61:00:0000"},
                    UnreadableText{"ConfigCacheCutShort", "__file__config.json", R"({"cloud": "a", "adTimes": )"},
                    UnreadableText{"ConfigCacheNoObject", "__file__config.json", "[1]"}),
    [](const auto& test) { return test.param.name; });

struct PartlyBad {
  std::string name;
  std::string key;
  std::string text;
  /// What comes back: turrets of level 3 on the board, loot boxes to open.
  int arrived;
  bool kept;
};

void PrintTo(const PartlyBad& bad, std::ostream* out) { *out << bad.key << ": " << bad.text; }

class PartlyBadTest : public KeptValuesTest, public testing::WithParamInterface<PartlyBad> {};

TEST_P(PartlyBadTest, TheGoodEntriesArriveAndAllThatWasStoredIsKept) {
  const auto& [name, key, text, arrived, kept] = GetParam();
  const std::string copy = key + ".corrupt-1";
  StartWith(key, text);
  // OpenBoxes opens the boxes and returns their number, so two from one offer count as 2. Gifts
  // are counted as turrets of level 3: [3, 99] brings 1.
  EXPECT_EQ(key == "WaitingGifts" ? Progress().getTurretCountByLevel(3) : OpenBoxes(), arrived);
  if (kept) {
    EXPECT_EQ(engine::Prefs().GetValue(copy), StoredValue(text));
    EXPECT_THAT(LinesOnCopies(), ElementsAre(AllOf(HasSubstr("unreadable in part"), HasSubstr(copy))));
  } else {
    EXPECT_FALSE(engine::Prefs().HasKey(copy));
    EXPECT_THAT(LinesOnCopies(), IsEmpty());
  }
  Quit();
  EXPECT_EQ(Saved(copy), kept ? std::optional(StoredValue(text)) : std::nullopt);
}

// A bad field need not cost its entry: the offer with toMap 99 still opens its 2 boxes, while the
// one with an itemcount of 2.5 adds nothing to the 2 beside it.
INSTANTIATE_TEST_SUITE_P(
    Lists, PartlyBadTest,
    testing::Values(
        PartlyBad{"GiftOfALevelOutOfRange", "WaitingGifts", R"({"turrets": [3, 99], "chests": []})", 1, true},
        PartlyBad{"GiftOfAWrongKind", "WaitingGifts", R"({"turrets": ["4", 3, null]})", 1, true},
        PartlyBad{"ChestsThatAreNoList", "WaitingGifts", R"({"turrets": [3], "chests": 4})", 1, true},
        PartlyBad{"SoundGifts", "WaitingGifts", R"({"turrets": [3, 3]})", 2, false},
        PartlyBad{"AnItemThatIsNoBox", "OfferedLootBoxes", R"(["box", {"itemcount": 2}])", 2, true},
        PartlyBad{"ACountOfAWrongKind", "OfferedLootBoxes", R"([{"itemcount": 2}, {"itemcount": 2.5}])", 2, true},
        PartlyBad{"AMapOutOfRange", "OfferedLootBoxes", R"([{"itemcount": 2, "toMap": 99}])", 2, true},
        PartlyBad{"BoxesOfAnOlderGame", "OfferedLootBoxes", R"([{"itemcount": 2, "rwd_item": ""}])", 2, false}),
    [](const auto& test) { return test.param.name; });

TEST_F(KeptValuesTest, AHugeUnreadableValueLeavesShortLogLines) {
  constexpr size_t kLongestLine = 600;
  // An opening bracket and 1,048,576 sevens with no end, so it does not parse as a list.
  const std::string huge = "[" + std::string(1 << 20, '7');
  for (const char* key : {"SpinPrize", "WaitingGifts", "OfferedLootBoxes"}) Seed(key, huge);
  StartWith(MergeProgress::kStoreKey, huge);
  std::vector<std::string> lines = LinesOnCopies();
  EXPECT_EQ(lines.size(), 4);
  // Cut in the message as well, so that a failure does not print a megabyte.
  for (const std::string& line : lines) EXPECT_LE(line.size(), kLongestLine) << line.substr(0, kLongestLine);
  // With no progress to play, what was owed is never read, and only kept.
  for (const char* grant : {"SpinPrize", "WaitingGifts", "OfferedLootBoxes"}) {
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr(grant), HasSubstr("never paid"))));
  }
  for (const char* key : {MergeProgress::kStoreKey, "SpinPrize", "WaitingGifts", "OfferedLootBoxes"}) {
    EXPECT_EQ(engine::Prefs().GetValue(fmt::format("{}.corrupt-1", key)), StoredValue(huge)) << key;
  }
}

}  // namespace
}  // namespace game
