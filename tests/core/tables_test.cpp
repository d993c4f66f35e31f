#include "core/data/balancing.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/data/csv_reader.h"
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

CSV Table(std::string_view bytes) {
  CSV table;
  table.loadData(bytes);
  return table;
}

TEST_F(TablesTest, LinesEndInAnyWayAndTextsComeInAnyMarkedEncoding) {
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
    EXPECT_EQ(table.getInt(2, "NULL"), 4);
  }
  EXPECT_EQ(Table("").count(), -1);
  EXPECT_EQ(Table("\xFF\xFEx").count(), -1);
  EXPECT_THAT(log.TakeErrors(), testing::Each(HasSubstr("[TextLoader] load data error")));
  EXPECT_EQ(CSVData::Load("none.csv").getInt(1, "a"), 0);
  EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("[BaseLoader] load asset error")));
}

TEST_F(TablesTest, CellsAreReadByKindSortedAndSaved) {
  CSV table = Table("id,n,tint\nx, +7 ,#FF000080\ny,2,#FF0000\nz,2,1.5-");
  EXPECT_EQ(table.getInt("n", "id", "x"), 7);
  EXPECT_EQ(table.getInt(0, "n"), 0);
  EXPECT_EQ(table.getFloat(3, "tint"), -1.5f);
  EXPECT_EQ(table.getColor(1, "tint").ToHex(), "#ff000080");
  EXPECT_EQ(table.getColor(2, "tint"), engine::kBlack);
  EXPECT_THROW(table.getInt(1, "id"), std::invalid_argument);

  table.sort("n");
  const support::TempFolder folder;
  sdk::Settings().dataFolder = folder.Path();
  table.saveToFile(folder / "sorted.csv");
  CSV sorted;
  ASSERT_TRUE(sorted.loadFile("sorted.csv"));
  EXPECT_EQ(sorted.getrowbykey("id", "y"), 1);
  EXPECT_THAT(sorted.getrowsbykey("n", "2"), ElementsAre(1, 2));

  const CsvReader reader("id,n,on\r\nx,2.9,TRUE\r\n");
  EXPECT_EQ(reader.getInt("x", "n", "id"), 2);
  EXPECT_TRUE(reader.getBool("x", "on", "id"));
  EXPECT_FALSE(reader.getString("y", "n", "id"));

  const Common::slipdata empty("", '|');
  EXPECT_EQ(empty.type(), "-1");
  EXPECT_EQ(empty.value(5), "0");
}

TEST_F(TablesTest, ThePackagedTablesCoverTheWholeGame) {
  for (int level = 1; level <= Common::kMaxTurretLevel; ++level) {
    EXPECT_GT(CSVData::mechadata().getInt(level, "merge_exp"), 0);
    if (level > 4) {
      EXPECT_GT(Common::CAL_LEVEL_GAIN(level), Common::CAL_LEVEL_GAIN(level - 1)) << level;
    }
  }
  for (int stage = 1; stage <= 350; ++stage) {
    const CSV& stages = CSVData::stagedata();
    EXPECT_GT(Common::slipdata(stages.getString(stage, "wave5"), '#').Integer(1), 0);
    if (const int boxes = stages.getInt(stage, "reward_count"); boxes > 0) {
      EXPECT_EQ(Common::slipdata(stages.getString(stage, "reward_items"), '|').count(), boxes) << stage;
    }
  }
  for (int id = 1; id <= 8; ++id) EXPECT_TRUE(engine::Sprite::Exists(CSVData::itemdata().getString(id, "icon")));
  // The screens find zombies and bosses by row number, and a stray comma would cut a description short.
  const CSV& guide = Common::contentGuide();
  ASSERT_EQ(guide.count(), 26);
  for (int row = 1; row <= guide.count(); ++row) {
    EXPECT_EQ(guide.getInt(row, "type"), (row - 1) / 10);
    EXPECT_EQ(guide.getString(row, guide.getcol("desc") + 1), "");
  }
}

TEST_F(TablesTest, TheBalancingDumpStartsFromOneTurretAndItsFirstDrop) {
  const std::string dump = BalancingDump();
  const auto output = [](int level) { return CSVData::mechadata().getInt(level, "output_gold_second"); };
  EXPECT_THAT(dump, testing::StartsWith(fmt::format("2,{0},{0},1,20,0.1,30,1,0,0,6,3,0,", output(6) + output(3))));
  EXPECT_EQ(std::ranges::count(dump, '\n'), 500);
}

TEST_F(TablesTest, TheWaveTableReplacesItsPlaceholder) {
  const TextDataScheme scheme;
  WaveConfig::Instance().read(Make<SchemeManager>());
  EXPECT_FALSE(WaveConfig::IsLoaded());
  EXPECT_EQ(scheme.getWaveInfo(1, 4)->enemyInfos.size(), 7u);
  Wait(0.6);
  EXPECT_TRUE(WaveConfig::IsLoaded());
  EXPECT_GT(scheme.getWaveInfo(30, 5)->bossInfos.at(0).life, 0);
  EXPECT_FALSE(scheme.getWaveInfo(31, 1) || scheme.getWaveInfo(0, 1) || scheme.getWaveInfo(1, 6));
}

TEST_F(TablesTest, ABadWaveTableIsReportedButDoesNotHoldTheWavesBack) {
  for (const char* text : {"", "{", R"({"datas": 3})"}) {
    WaveConfig::Instance().reinit();
    WaveConfig::Instance().Parse(text);
    EXPECT_TRUE(WaveConfig::IsLoaded());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("mytxt.txt")));
  }
}

}  // namespace
}  // namespace game
