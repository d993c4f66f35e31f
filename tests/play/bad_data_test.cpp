/*
 * Runs the whole game on damaged input and expects it to start and keep playing. One test spoils
 * the members of a saved progress document one at a time, one flips single bits in the save file
 * beside its last good copy, and one serves malformed or extreme configuration replies from a
 * local server. Logged errors are drained where damage may cause them, so that later checks see
 * only new ones.
 */
#include <iostream>
#include <random>

#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/base/files.h"
#include "engine/store/key_value_store.h"
#include "support/test_server.h"
#include "tests/play/long_play_test.h"

namespace play {
namespace {

using engine::Value;

constexpr int64_t kMostInt = std::numeric_limits<int>::max();

/// The same shape, with every number and every date in it replaced.
Value Filled(Value value, const Value& number, const std::string& date) {
  // Works on its own copy and goes down through lists and maps, so {"a": [1, "x"]} filled with -1
  // and "" becomes {"a": [-1, ""]}. Every text is replaced, whether or not it holds a date, and a
  // value of any other kind comes back unchanged.
  if (value.IsNumber()) return number;
  if (value.IsString()) return date;
  if (value.IsList()) {
    for (Value& item : value.AsList()) item = Filled(item, number, date);
  } else if (value.IsMap()) {
    for (auto& [key, member] : value.AsMap()) member = Filled(member, number, date);
  }
  return value;
}

/// What a member of the save might have become; none is a missing one.
std::vector<std::optional<Value>> Spoilt(const Value& sound) {
  // The first three are a missing member, a null and one of the wrong kind: a text turns into 7,
  // anything else into "seven".
  std::vector<std::optional<Value>> spoilt = {std::nullopt, Value(), sound.IsString() ? Value(7) : Value("seven")};
  for (const Value& extreme : {Filled(sound, -1, "0001-01-01T00:00:00"), Filled(sound, -kMostInt - 1, ""),
                               Filled(sound, kMostInt, "9999-12-31T23:59:59"), Filled(sound, 3e38, "")}) {
    // Some fills coincide. A text member gets "" from two of them and the second is dropped, and
    // an empty list comes back equal to the sound one, so it adds no case.
    if (extreme != sound && std::ranges::count(spoilt, extreme) == 0) spoilt.emplace_back(extreme);
  }
  return spoilt;
}

/// The parameter says which of `kSlices` slices of the cases to run.
class DamagedSaveTest : public LongPlayTest, public testing::WithParamInterface<int> {
 public:
  static constexpr int kSlices = 16;

 protected:
  void PlayFrom(const Value& document) {
    const std::string key(game::MergeProgress::kStoreKey), text = engine::ToJson(document);
    SeedEra(Era::New);
    SeedPref(key, text);
    Start();
    // A save that was set aside must be kept to the last character, and the errors logged about it
    // are expected, so they are taken here and the check after Quit sees only those from playing.
    // Without a copy the save must really have been loaded; either sign is enough, as the spoilt
    // member may be the one behind the other.
    if (engine::Prefs().HasKey(key + ".corrupt-1")) {
      EXPECT_EQ(engine::Prefs().GetString(key + ".corrupt-1"), text);
      log.TakeErrors();
    } else {
      EXPECT_TRUE(Stage() == 14 || drive::Progress()["_builderLevel"] == Value(4)) << "the save was dropped unkept";
    }
    // The autoplayer's errands open the screens that read the rest.
    autoplay::Autoplayer(*game, 1).PlayUntil([] { return false; }, 40);
    // The autoplayer's condition is never true, so it has used its full time by now.
    EXPECT_TRUE(WavesGoOn());
    Quit();
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  }
};

TEST_P(DamagedSaveTest, StartsAndPlaysOrIsKeptAside) {
  SeedEra(Era::Middle);
  Start();
  game->Wait(10);
  const Value sound = drive::Progress();
  int index = 0;
  for (const auto& [name, member] : sound.AsMap()) {
    for (const std::optional<Value>& spoilt : Spoilt(member)) {
      // The index runs on across members, so slice 0 takes cases 0, 16, 32 and so on, and the
      // variants of one member spread over several slices.
      if (index++ % kSlices != GetParam()) continue;
      SCOPED_TRACE(name + ": " + (spoilt ? engine::ToJson(*spoilt).substr(0, 80) : "missing"));
      Value document = sound;
      // The casts to void give both arms of the conditional the same type.
      spoilt ? void(document.Set(name, *spoilt)) : void(document.Erase(name));
      PlayFrom(document);
    }
  }
}

// The range starts at 0 and leaves out its end, so a share of 1 runs slice 0 alone, a sixteenth of
// the cases.
INSTANTIATE_TEST_SUITE_P(Slices, DamagedSaveTest, testing::Range(0, Share(1, DamagedSaveTest::kSlices)));

using DamagedSaveBitFlipTest = LongPlayTest;

TEST_F(DamagedSaveBitFlipTest, NoSingleFlippedBitStartsAVeteranAfreshWhileTheLastGoodCopyIsSound) {
  SeedEra(Era::Middle);
  StartPlaying();
  Quit();
  const std::string save = folder / "prefs.db", copy = save + ".last-good";
  const std::string sound = engine::ReadFile(save).value(), good = engine::ReadFile(copy).value();
  // The fixed seed repeats the same flips in every run on the same save, and a longer run begins
  // with those of a shorter one.
  std::mt19937 random(1);
  const int flips = Share(40, 500);
  int fromTheCopy = 0;
  for (int flip = 0; flip < flips; ++flip) {
    const size_t at = random() % sound.size();
    const int bit = static_cast<int>(random() % 8);
    SCOPED_TRACE(fmt::format("bit {} of byte {}", bit, at));
    ForgetSave();
    std::string bytes = sound;
    // Exclusive or with a single set bit changes that bit alone: bit 3 turns 0x41 into 0x49.
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    engine::WriteFile(save, bytes);
    // The copy is written again for each flip, so whatever the previous game did to it cannot
    // carry over.
    engine::WriteFile(copy, good);
    Start();
    EXPECT_TRUE(Stage() == 14 || drive::Progress()["_builderLevel"] == Value(4)) << "the veteran started afresh";
    log.TakeErrors();
    const auto warnings = log.TakeWarnings();
    // A warning that names the copy's path counts as a recovery. The count is only printed, since
    // some flips may do no harm that needs the copy.
    fromTheCopy +=
        std::ranges::any_of(warnings, [&](const std::string& line) { return line.find(copy) != std::string::npos; });
    Kill();
  }
  std::cout << fmt::format("{} of {} flipped bits took values from the last good copy\n", fromTheCopy, flips);
}

using GarbageConfigTest = LongPlayTest;

TEST_F(GarbageConfigTest, TheGamePlaysOnTheReplyAndOnItsCache) {
  std::vector<std::string> replies = {"",
                                      "<html>Bad gateway",
                                      "[1]",
                                      R"({"cloud": "a", "adTimes": )",
                                      "\xff\xfe{\"cloud\": \"\xc3\"}",
                                      std::string(100'000, '[')};
  // Each value goes to all the names at once, which makes one reply per value. The whole numbers
  // reach both ends of int, and 3e38 is far beyond int yet still fits a float.
  for (const char* value : {"null", "[{}]", R"("NaN")", "0", "-1", "-2147483648", "2147483647", "3e38"}) {
    std::string reply = R"({"cloud": "a")";
    for (const char* name : {"nextTime",
                             "BossLifeRate",
                             "LevelBossLifeRate",
                             "bosshprate",
                             "keepBossHP",
                             "spwantime",
                             "decayRate",
                             "goldGiftRestTime",
                             "cloud_goldGiftMechaNum",
                             "AirGiftForceLevel",
                             "AirGiftForceTime",
                             "signInOpenTime",
                             "GaojiBaoXiangOpenTime",
                             "shopOpenTime",
                             "adTimes",
                             "rv4NoADCount",
                             "failSuggestLevel",
                             "failSuggestCount",
                             "failSuggestTime",
                             "RecycleUpgradeTimeDuration"}) {
      reply += fmt::format(R"(, "{}": {})", name, value);
    }
    replies.push_back(reply + "}");
  }
  support::TestServer server;
  OverrideSettings({{"serviceUrl", server.Url()}});
  for (const std::string& reply : replies) {
    SCOPED_TRACE(reply.substr(0, 60));
    server.Answer(reply);
    SeedEra(Era::Middle);
    Start();
    ASSERT_TRUE(WavesGoOn());
    // Each reply has to survive two starts, as the second may read what the first one stored.
    Restart();
    ASSERT_TRUE(WavesGoOn());
    EXPECT_GT(game::Common::GetEnemyLife(1, false, true), 0);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  }
  // At least one request per reply shows that the game did ask this server; otherwise the test
  // could pass on built-in values alone.
  EXPECT_GE(server.Requests("/g/config").size(), replies.size());
}

}  // namespace
}  // namespace play
