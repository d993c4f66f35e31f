/*
 * Compares text, date, log and weighted-draw helpers with literal results, using the engine
 * fixture for a wall clock that can be moved and a log that can be read back. The clock feeds both
 * the date helper and the time stamp in log lines, so a test moves it before it reads or logs
 * anything. Random helpers are checked by repetition, against a pattern or a tolerance.
 */
#include "support/engine_test.h"
#include "tools/format/string_util.h"
#include "tools/format/time_format.h"
#include "tools/format/unique_name_generator.h"
#include "tools/logging/logger.h"
#include "tools/numbers/float_util.h"
#include "tools/numbers/weighted_chance.h"

namespace tools {
namespace {

using testing::ElementsAre;
using FormatTest = support::EngineTest;

TEST_F(FormatTest, Texts) {
  using namespace TimeSpanUtil;
  // 3599.9 seconds are cut, not rounded, to 59:59, and 3600 wraps to 00:00 because this format has
  // no hours. GetFormattedTime keeps 49 hours instead of splitting off days.
  const std::pair<std::string, const char*> cases[] = {
      {GetMinutesFormattedTime(3599.9), "59:59"},
      {GetMinutesFormattedTime(3600), "00:00"},
      {GetFormattedTime(49 * 3600 + 303), "49:05:03"},
      {GetLetterFormattedTime(45), "45s"},
      {GetLetterFormattedTime(303), "05m  03s"},
      {GetLetterFormattedTime(26 * 3600 + 180), "26h 03m"},
      {StringUtil::AddOrdinalToNumber(0), "0"},
      {StringUtil::AddOrdinalToNumber(101), "101st"},
      {StringUtil::AddOrdinalToNumber(113), "113th"},
      {StringUtil::InsertCharacterBeforeCaps("BigRedABC", '-'), "Big-Red-A-B-C"},
      {StringExtentions::EncodeTo64("Rivet"), "Uml2ZXQ="},
      {StringExtentions::DecodeFrom64("Uml2ZQ=="), "Rive"},
      {StringExtentions::ToRgbColor("xFF8000").value().ToHex(), "#ff8000ff"},
  };
  for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
  EXPECT_FALSE(StringExtentions::ToRgbColor("#GG0000"));
  EXPECT_THROW(StringExtentions::DecodeFrom64("a=b="), std::invalid_argument);
  EXPECT_FLOAT_EQ(FloatUtil::GetSafeFloat(0.1234567f), 0.12346f);
  for (int i = 0; i < 50; ++i) {
    EXPECT_THAT(UniqueNameGenerator::GenerateBotName(), testing::MatchesRegex("[A-Za-z]+[0-9]{0,3}"));
  }
}

TEST_F(FormatTest, DatesReachPast2038AndFollowTheReferenceTime) {
  // The value is above 2,147,483,647, so a signed 32-bit timestamp could not hold it.
  EXPECT_EQ(DateTimeExtention::GetPosixTimestamp({2100, 1, 1}), 4'102'444'800);
  DateTimeUtil::SetUnixDateTime({2000, 1, 1});
  engine::Time::JumpWallClock(60);
  EXPECT_EQ(DateTimeUtil::UnixDateTimeNow(), engine::DateTime(2000, 1, 1, 0, 1));
}

TEST_F(FormatTest, LogLinesCarryLevelTimeAndFrame) {
  // 3909 seconds are 1 h, 5 min and 9 s, the 01:05:09 in both lines below.
  engine::Time::JumpWallClock(3909);
  TessaLogger("P").Log("{kept}", LogLevelType::Warn);
  // The warning above is logged before the threshold rises. From here Warn is dropped while
  // Exception still passes.
  BriskLog::SetMinLogLevel(LogLevelType::Error);
  BriskLog::Log("dropped", LogLevelType::Warn);
  BriskLog::Log("{1} {0}", LogLevelType::Exception, "a", 2);
  EXPECT_THAT(log.TakeWarnings(), ElementsAre("[P] [WARN (01:05:09) - 0] {kept}"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[EXCEPTION (01:05:09) - 0] 2 a"));
}

using WeightedChanceTest = support::EngineTest;

TEST_F(WeightedChanceTest, DrawsInProportionAboveTheMinimum) {
  // With value 3 removed, the weights left are 1 and 9, so value 2 should come up in a tenth of
  // 2000 draws. A float total that had included 1e9 could not get the 10 back by subtraction, as
  // floats of that size are 64 apart.
  WeightedChanceGenerator<int> generator({{1, 2}, {9, 1}, {1e9f, 3}});
  generator.RemoveChance(3);
  int rare = 0;
  for (int i = 0; i < 2000; ++i) rare += generator.GenerateWeightedResult() == 2;
  EXPECT_NEAR(rare, 200, 50);
  // Minimums above both weights, and even above their sum of 10, still give a result.
  EXPECT_EQ(generator.GenerateWeightedResult(9.5f), 2);
  EXPECT_EQ(generator.GenerateWeightedResult(20), 2);
  EXPECT_THROW(WeightedChance<int>(0, 1), std::invalid_argument);
  EXPECT_THROW(WeightedChanceGenerator<int>().GenerateWeightedResult(), std::logic_error);
  EXPECT_EQ(log.TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace tools
