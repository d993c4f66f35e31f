/*
 * Checks the game's tables from raw bytes up to the packaged data. The first tests build tables in
 * memory and pin down decoding, line ends and cell conversion, then a list of sample tables is
 * matched against the mistake that each should yield. The last tests read the packaged tables
 * through CSVData, Common and WaveConfig, so they can fail after a change of data alone. Errors
 * and warnings gather in the fixture's log until a test takes them. WaveConfig is shared by the
 * whole process, which is why its state is reset before bad texts are parsed.
 */
#include "core/data/balancing.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/data/csv_reader.h"
#include "core/data/table_rules.h"
#include "core/data/wave_config.h"
#include "engine/canvas/sprite.h"
#include "sdk/settings.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using TablesTest = support::EngineTest;

// Takes a view so that the bytes may hold NULs, as UTF-16 text does. A literal with NULs needs the
// sv suffix, since a plain one would end at its first NUL.
CSV Table(std::string_view bytes) {
  CSV table;
  table.loadData(bytes);
  return table;
}

// The four texts hold the same table: a header, a blank row and 3,4. The header is row 0 and
// count() gives the number of the last row, so they count 2 and a text that yields no lines counts
// -1.
TEST_F(TablesTest, LinesEndInAnyWayAndTextsComeInAnyMarkedEncoding) {
  // The literals are split where an escape would swallow the next character: a hex escape would
  // take in the letter a, and a NUL before 3 or 4 would become another octal number.
  for (const auto bytes : {"a,b\n\n3,4\n"sv, "a,b\r\n\r\n3,4"sv,
                           "\xEF\xBB\xBF"
                           "a,b\r\r3,4\r"sv,
                           "\xFF\xFE"
                           "a\0,\0b\0\n\0\n\0"
                           "3\0,\0"
                           "4\0"sv}) {
    const CSV table = Table(bytes);
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.getString(1, "b"), "");
    EXPECT_EQ(table.getInt(2, "a"), 3);
    // The header has no column NULL, and the read yields the 4 of the last column instead of
    // failing.
    EXPECT_EQ(table.getInt(2, "NULL"), 4);
  }
  EXPECT_EQ(Table("").count(), -1);
  EXPECT_EQ(Table("\xFF\xFEx").count(), -1);
  EXPECT_THAT(log.TakeErrors(), testing::Each(HasSubstr("[TextLoader] load data error")));
  // A missing file is a warning, not an error, and the table that comes back still answers reads
  // with 0.
  EXPECT_EQ(CSVData::Load("none.csv").getInt(1, "a"), 0);
  EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("[BaseLoader] load asset error")));
}

TEST_F(TablesTest, CellsAreReadByKindSortedAndSaved) {
  // Covers the loose number forms that cells may use: spaces around a number, a leading plus, and
  // a minus written after the digits, so that 1.5- reads as -1.5.
  CSV table = Table("id,n,tint\nx, +7 ,#FF000080\ny,2,#FF0000\nz,2,1.5-");
  EXPECT_EQ(table.getInt("n", "id", "x"), 7);
  // The header row reads as 0 without its text being parsed. Letters in a data row throw instead,
  // as the id x does below.
  EXPECT_EQ(table.getInt(0, "n"), 0);
  EXPECT_EQ(table.getFloat(3, "tint"), -1.5f);
  EXPECT_EQ(table.getColor(1, "tint").ToHex(), "#ff000080");
  // The six-digit form has no alpha and reads as black, while the eight-digit colour in row 1
  // comes through whole.
  EXPECT_EQ(table.getColor(2, "tint"), engine::kBlack);
  EXPECT_THROW(table.getInt(1, "id"), std::invalid_argument);

  // Sorting x 7, y 2, z 2 by n gives y, z, x: ascending, the header still on top, and the tied y
  // and z in their old order.
  table.sort("n");
  const support::TempFolder folder;
  // loadFile below gets a bare name and looks in this folder, so the setting has to come before
  // it.
  sdk::Settings().dataFolder = folder.Path();
  table.saveToFile(folder / "sorted.csv");
  CSV sorted;
  ASSERT_TRUE(sorted.loadFile("sorted.csv"));
  EXPECT_EQ(sorted.getrowbykey("id", "y"), 1);
  EXPECT_THAT(sorted.getrowsbykey("n", "2"), ElementsAre(1, 2));

  // CsvReader finds a row by a key: the arguments are the key, the wanted column and the key's
  // column. The 2.9 is cut to 2, not rounded, and an unknown key gives an empty result instead of
  // a default.
  const CsvReader reader("id,n,on\r\nx,2.9,TRUE\r\n");
  EXPECT_EQ(reader.getInt("x", "n", "id"), 2);
  EXPECT_TRUE(reader.getBool("x", "on", "id"));
  EXPECT_FALSE(reader.getString("y", "n", "id"));

  const Common::slipdata empty("", '|');
  EXPECT_EQ(empty.type(), "-1");
  EXPECT_EQ(empty.value(5), "0");
}

// The file name selects the columns that must exist and how their cells are judged. The cases for
// things.csv fail on shape or decoding alone, whatever their columns mean.
TEST(TableMistakes, ATableIsJudgedByWhatTheGameReadsOfIt) {
  // The game reads a row for each of the ten zombies and the ten bosses.
  std::string twentyEnemies = "id,name,resis,weaken\r\n1,a,,1:4\r\n2,b,0,\r\n";
  // Rows 3 to 20 leave resis and weaken empty, which this table allows; they are there to reach
  // the needed number of rows.
  for (int row = 3; row <= 20; ++row) twentyEnemies += fmt::format("{},c,,\r\n", row);
  // The cases keep this view, so the string behind it must not change from here on.
  const std::string_view kTwentyEnemies = twentyEnemies;
  struct Case {
    std::string_view file, bytes, mistake;  ///< no mistake when empty
  };
  const std::vector<Case> cases = {
      // Whatever the line ends and the marks, and cells that the game reads as empty or as zero.
      {"EnemySkillResis.csv", kTwentyEnemies, ""},
      {"LevelGain.csv", "\xEF\xBB\xBFlevel,gain\n1, -0.65\n2,0.04-\n", ""},
      {"LevelGain.csv",
       "\xFF\xFEl\0e\0v\0e\0l\0,\0g\0a\0i\0n\0\n\0"
       "1\0,\0"
       "2\0"sv,
       ""},
      // A quote is a character like any other: in a text it is shown as it stands.
      {"ContentGuide.csv", "type,open_level,sub,name,desc\n0,1,0,\"Shuffler,Slow\n", ""},
      {"stagedata.csv",
       "waveboss,wave1,wave2,wave3,wave4,wave5,reward_count,reward_items\n1,0#10#1.5,0#1#1,0#1#1,0#1#1,1#1#0,2,1#1|2#"
       "3\n",
       ""},
      {"stagedata.csv", "waveboss,wave1,wave2,wave3,wave4,wave5,reward_count,reward_items\n1,0,0,0,0,,0,0\n",
       "t:2: wave5: the cell is empty, and the game reads numbers in it"},
      {"stagedata.csv", "waveboss,wave1,wave2,wave3,wave4,wave5,reward_count,reward_items\n1,0,0,0,0,1#x#0,0,0\n",
       "t:2: wave5: '1#x#0' has 'x' where a number belongs"},
      {"stagedata.csv", "waveboss,wave1,wave2,wave3,wave4,wave5,reward_count,reward_items\n1,0,0,0,0,1#1#0,2,1#1|2#b\n",
       "t:2: reward_items: '1#1|2#b' has 'b' where a number belongs"},
      {"EnemySkillResis.csv", "resis,weaken\n1,1:fire\n", "t:2: weaken: '1:fire' has 'fire' where a skill's number"},
      {"SpinData.csv", "weight,value,x\n30,0|1|0|0,1\nheavy,0|1|0|0,1\n", "t:3: weight: 'heavy' is not a number"},
      {"TaskData.csv", "type,sub,icon,name,desc,condition,rewards\n0,0,a,b,c,1|twenty,0|5\n-1,0,,end,,,\n",
       "t:2: condition:"},
      {"mechadata.csv", "level,output_gold_second,merge_exp\n1,7,1.5\n", "t:2: merge_exp: '1.5' is not a whole number"},
      {"leveldata.csv", "level,max_plane,level_up_exp\n1,1e12,10\n",
       "t:2: max_plane: '1e12' is beyond the whole numbers that the game holds, -2147483648 to 2147483647"},
      {"leveldata.csv", "level,max_plane,level_up_exp\n1,1e3,10\n",
       "t:2: max_plane: '1e3' is a whole number that the game does not read so; write 1000"},
      {"mechadata.csv", "level,output_gold_second,merge_exp\n1,7,1\n\n",
       "t:3: the row has 1 cell where the header has 3"},
      {"mechadata.csv", "level,Output_gold_second,merge_exp\n1,7,1\n", "t:1: the header has no column 'output_gold"},
      {"things.csv", "id,name\n1,one,two\n", "t:2: the row has 3 cells where the header has 2"},
      {"things.csv", "id,name\n", "t:1: there are no rows under the header"},
      {"things.csv", "", "t:1: the table is empty"},
      // UTF-8 cut short, longer than it needs to be, or naming a surrogate; UTF-16 in half a character.
      {"things.csv", "id,name\n1,caf\xC3", "t:2: the text cannot be decoded (byte 14 is not UTF-8)"},
      {"things.csv", "id,name\n1,\xC0\xAF\n", "t:2: the text cannot be decoded (byte 11 is not UTF-8)"},
      {"things.csv", "id,name\n1,a\n2,\xED\xA0\x80\n", "t:3: the text cannot be decoded"},
      {"things.csv", "\xFF\xFEi\0d\0\n"sv, "t:1: the text cannot be decoded (The text ends in half a character)"},
  };
  for (const auto& [file, bytes, mistake] : cases) {
    SCOPED_TRACE(bytes);
    // Byte numbers count from 1 too: in the text that is cut short, the header line takes 8 bytes
    // and 1,caf takes 5, so the unfinished character starts at byte 14.
    const std::optional<TableMistake> found = FindTableMistake(file, bytes);
    if (mistake.empty()) {
      EXPECT_FALSE(found) << found->At("t");
    } else {
      // Stops the test when nothing was found, because the next line reads the mistake.
      ASSERT_TRUE(found);
      EXPECT_THAT(found->At("t"), HasSubstr(mistake));
    }
  }
}

TEST_F(TablesTest, ThePackagedTablesCoverTheWholeGame) {
  for (const std::string& table : CSVData::PackagedTables()) EXPECT_FALSE(CSVData::ProblemWith(table)) << table;
  for (int level = 1; level <= Common::kMaxTurretLevel; ++level) {
    EXPECT_GT(CSVData::mechadata().getInt(level, "merge_exp"), 0);
    // The first pair compared is level 5 against level 4; lower levels are free of this rule.
    if (level > 4) {
      EXPECT_GT(Common::CAL_LEVEL_GAIN(level), Common::CAL_LEVEL_GAIN(level - 1)) << level;
    }
  }
  for (int stage = 1; stage <= 350; ++stage) {
    const CSV& stages = CSVData::stagedata();
    EXPECT_GT(Common::slipdata(stages.getString(stage, "wave5"), '#').Integer(1), 0);
    // The number of boxes must match the parts between the bars: 1#1|2#3 needs a reward_count of
    // 2. Stages without boxes are passed over.
    if (const int boxes = stages.getInt(stage, "reward_count"); boxes > 0) {
      EXPECT_EQ(Common::slipdata(stages.getString(stage, "reward_items"), '|').count(), boxes) << stage;
    }
  }
  for (int id = 1; id <= 8; ++id) EXPECT_TRUE(engine::Sprite::Exists(CSVData::itemdata().getString(id, "icon")));
  // The screens find zombies and bosses by row number, and a stray comma would cut a description short.
  const CSV& guide = Common::contentGuide();
  ASSERT_EQ(guide.count(), 26);
  for (int row = 1; row <= guide.count(); ++row) {
    // Integer division gives type 0 to rows 1 to 10, type 1 to rows 11 to 20 and type 2 to rows 21
    // to 26, so rows must stay grouped in this order.
    EXPECT_EQ(guide.getInt(row, "type"), (row - 1) / 10);
    EXPECT_EQ(guide.getString(row, guide.getcol("desc") + 1), "");
  }
}

TEST_F(TablesTest, TheBalancingDumpStartsFromOneTurretAndItsFirstDrop) {
  const std::string dump = BalancingDump();
  const auto output = [](int level) { return CSVData::mechadata().getInt(level, "output_gold_second"); };
  // The gold output of levels 6 and 3, added up, fills both {0} places. It is read from the
  // packaged table, so a change to those outputs does not break this line, while the other numbers
  // are fixed.
  EXPECT_THAT(dump, testing::StartsWith(fmt::format("2,{0},{0},1,20,0.1,30,1,0,0,6,3,0,", output(6) + output(3))));
  EXPECT_EQ(std::ranges::count(dump, '\n'), 500);
}

TEST_F(TablesTest, TheWaveTableReplacesItsPlaceholder) {
  const TextDataScheme scheme;
  // read only starts the load. Until it is done the scheme answers from a placeholder, which has 7
  // enemy entries for wave 1, 4, so callers get a usable wave at once.
  WaveConfig::Instance().read(Make<SchemeManager>());
  EXPECT_FALSE(WaveConfig::IsLoaded());
  EXPECT_EQ(scheme.getWaveInfo(1, 4)->enemyInfos.size(), 7u);
  Wait(0.6);
  EXPECT_TRUE(WaveConfig::IsLoaded());
  EXPECT_GT(scheme.getWaveInfo(30, 5)->bossInfos.at(0).life, 0);
  // The first number ends at 30 and the second at 5, both counted from 1; one step outside gives
  // nothing.
  EXPECT_FALSE(scheme.getWaveInfo(31, 1) || scheme.getWaveInfo(0, 1) || scheme.getWaveInfo(1, 6));
}

TEST_F(TablesTest, ABadWaveTableIsReportedButDoesNotHoldTheWavesBack) {
  for (const char* text : {"", "{", R"({"datas": 3})"}) {
    // Clears the state of the previous load, so that IsLoaded below speaks for this text. It turns
    // true even when the text is unusable: it means that parsing is over, not that it succeeded.
    WaveConfig::Instance().reinit();
    WaveConfig::Instance().Parse(text);
    EXPECT_TRUE(WaveConfig::IsLoaded());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("mytxt.txt")));
  }
}

}  // namespace
}  // namespace game
