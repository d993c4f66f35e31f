/*
 * Runs the debugging aids in small scenes written as text: the hidden gate, the log reader, the
 * icon shots, the damage comparison and the scene probes. A test spawns the objects, works them by
 * queued input, steps or waits, then checks the progress, the log or the files written. The
 * fixture points the data folder at a temporary one, so that file listings hold just what the test
 * made.
 */
#include "battle/turrets/merge_turret.h"
#include "core/data/common.h"
#include "engine/base/files.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/window/display.h"
#include "sdk/settings.h"
#include "services/debug/capture_tools.h"
#include "services/debug/cheats.h"
#include "services/debug/damage_tests.h"
#include "services/debug/debug_tool.h"
#include "services/debug/log_console.h"
#include "services/debug/scene_probes.h"
#include "support/temp_folder.h"
#include "tests/services/services_test.h"

namespace game {
namespace {

using engine::Input;
using testing::ElementsAre;
using testing::HasSubstr;

class DebugToolsTest : public ServicesTest {
 protected:
  // `folder` is declared further down but is built before this body runs, so its path is ready
  // here.
  DebugToolsTest() { sdk::Settings().dataFolder = folder.Path(); }

  support::TempFolder folder;
};

TEST_F(DebugToolsTest, TheGateOpensOnlyAfterTenUnbrokenSecondsOfGameTime) {
  Spawn("{Canvas: , EventSystem: , children: [{rect: {size: 100}, Image: {raycastTarget: true}, BDGate: }]}");
  const Vec2 gate = engine::kScreenSize / 2.0f;
  // Three holds that must not count: one let go after 9.9 seconds, one that slides off the gate
  // after 9 and is held 5 more, and one during which game time stands still for 11.
  Input::QueuePointerPress(gate);
  Wait(9.9);
  Input::QueuePointerRelease();
  Input::QueuePointerPress(gate);
  Wait(9);
  Input::QueuePointerMove({0, 0});
  Wait(5);
  Input::QueuePointerRelease();
  Input::QueuePointerPress(gate);
  Time::SetScale(0);
  Wait(11);
  EXPECT_FALSE(*Common::CM_DEBUG);

  // The last press is still held from before, and its ten seconds begin to count only now that
  // game time moves.
  Time::SetScale(1);
  Wait(10.1);
  EXPECT_EQ(Progress().Gold(), std::numeric_limits<float>::max());
}

TEST_F(DebugToolsTest, TheLogIsShownInRowsAndAMissingOneDoesNotHangTheReader) {
  Object& view = Spawn(R"(
    Canvas:
    LogTextShow: {textPrefab: Row, list: List}
    children:
      - {name: Row, active: false, rect: {anchor: topEdge, pivot: top}, Text: {wrap: true, size: 32}}
      - {name: List, rect: {anchor: topEdge}})");
  int reads = 0;
  const auto read = [&] {
    LogManager::Instance().readAllLog2UIText(view.GetComponent<LogTextShow>(), [&] { ++reads; });
  };
  Time::SetScale(0);
  // There is no log yet. The second read is asked for while the first is under way, and between
  // them they call back once, even with game time held.
  read();
  read();
  Wait(1);
  EXPECT_EQ(reads, 1);

  // 2499 characters and twice the two bytes of `é` make 2503 bytes, cut into rows of 1000, 1000
  // and 503. The log is read after each `é`, so the second read must replace the first one's rows
  // instead of adding to them.
  LogManager::WriteLog2File(LogTextShow::getStringByCharCount(2499));
  for (int i = 0; i < 2; ++i) {
    LogManager::WriteLog2File("é");
    read();
    Wait(1);
  }
  std::vector<size_t> rowBytes;
  for (const auto& row : view.GetComponentsInChildren<engine::Text>()) rowBytes.push_back(row->GetText().size());
  EXPECT_THAT(rowBytes, ElementsAre(1000, 1000, 503));
  EXPECT_GT(view.Find("List")->GetComponent<engine::RectTransform>()->Height(), 2 * 32);

  // No file can be made below `/dev/null`, so the write fails, and has to end in a logged error.
  sdk::Settings().dataFolder = "/dev/null";
  LogManager::WriteLog2File("lost");
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Log.txt")));
}

TEST_F(DebugToolsTest, ClosingAPanelThatNeverOpenedLeavesTimeAlone) {
  LogOpen& opener =
      *Spawn("{LogOpen: {panel: Panel}, children: [{name: Panel, active: false}]}").GetComponent<LogOpen>();
  // Neither 0 nor 1, so that both a pause left behind and a reset to normal speed would show.
  Time::SetScale(0.5f);
  opener.openPanel();
  opener.closePanel();
  EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(DebugToolsTest, IconShotsReplaceTheOldOnesAndACropKeepsItsEdges) {
  engine::Display display({.size = {36, 64}, .offscreen = true});
  // Left from an earlier run, as it were; it must be missing from the listing below, which has
  // five shots of each model and the screenshot.
  engine::WriteFile(folder / "Icons/stale.png", "");
  Spawn(R"(
    PhotoshootUtil: {_objectContainer: Models}
    screenCut: {cut: true}
    children: [{name: Eye, tag: MainCamera, Camera: }, {name: Models, children: [{name: a}, {name: b}]}])");
  Step(12);
  EXPECT_THAT(engine::ListFiles(folder.Path(), ".png"),
              ElementsAre("Icons/a0", "Icons/a1", "Icons/a2", "Icons/a3", "Icons/a4", "Icons/b0", "Icons/b1",
                          "Icons/b2", "Icons/b3", "Icons/b4", "Screenshot"));
  EXPECT_EQ(screenCut::CaptureScreen({2, 2, 5, 6})->Size(), engine::PixelSize(5, 6));

  engine::Bitmap shot({8, 8});
  EXPECT_EQ(PhotoshootUtil::Snip(shot).Size(), shot.Size());
  // Alpha 1 is enough to count as drawn. The two pixels span columns 2 to 5 and rows 1 to 7, both
  // ends included, so the crop is 4 by 7. The blank picture above has no edges to find and keeps
  // its size.
  shot.At(5, 1)[3] = shot.At(2, 7)[3] = 1;
  EXPECT_EQ(PhotoshootUtil::Snip(shot).Size(), engine::PixelSize(4, 7));
}

TEST_F(DebugToolsTest, TheDamageComparisonSkipsMissingTurretsAndStoresOnlyFiniteRatios) {
  // The scene text below names `MergeTurret`, so the type has to be registered before the spawn.
  engine::Register<MergeTurret>();
  Object& bench = Spawn(R"(
    TestAnalyseDamage: {_new: New, _old: Old, _newTest: New, _oldTest: Old}
    children:
      - {name: New, forceEnemy: , TestDamageCollect: , children:
         [{name: Level 1, MergeTurret: }, {name: Level 2, MergeTurret: }, {name: Level 3, MergeTurret: }, {name: Level 4, MergeTurret: }]}
      - {name: Old, forceEnemy: , TestDamageCollect: , children: [{name: Level 1, MergeTurret: }, {name: Level 3, MergeTurret: }, {name: Level 4, MergeTurret: }]})");
  // Three rounds for four levels, as level 2 has no old turret and is passed over with a warning.
  // Level 1 gives 30 / 20 = 1.5, level 3 divides by 0 and is not stored, and level 4 gives 1 / 4 =
  // 0.25.
  for (const auto& [tested, reference] : {std::pair(30, 20), {5, 0}, {1, 4}}) {
    Wait(10);
    bench.Find("New")->GetComponent<TestDamageCollect>()->Add(tested);
    bench.Find("Old")->GetComponent<TestDamageCollect>()->Add(reference);
    Wait(12.1);
  }
  EXPECT_EQ(Progress().LevelDamgeScaleDic, (std::map<int, double>{{1, 1.5}, {4, 0.25}}));
  EXPECT_THAT(log.TakeWarnings(), testing::Contains(HasSubstr("level 2:")));
}

TEST_F(DebugToolsTest, TheSceneAidsDoWhatTheirFieldsSay) {
  Object& aids = Spawn(R"(
    TestSortPositon: {k: 2}
    TestDamage: {nIndex: 2}
    TestWaveData: {level: 1, wave: 2, bsave: true}
    children: [{name: a}, {name: b}, {name: c}])");
  Spawn(R"(
    FireShells: {UIcamera: Eye, rootCamera: Eye}
    children: [{name: Eye, Camera: }, {name: Wall, position: [0, 0, 30], BoxCollider: }])");
  // The press at the middle of the screen sends a ray from `Eye` straight ahead to `Wall`, whose
  // position is then logged.
  Input::QueuePointerPress(engine::kScreenSize / 2.0f);
  Step(2);
  EXPECT_THAT(log.TakeInfos(), testing::Contains("collider:(0.0, 0.0, 30.0)"));
  EXPECT_EQ(aids.Child(2).Position(), Vec3(11, 0.6f, 4));
  EXPECT_FALSE(aids.GetComponent<TestWaveData>()->data.enemyInfos.empty());
  EXPECT_THAT(engine::ListFiles(folder.Path()), testing::SizeIs(1));

  // A change of the index while running must switch the shown child from the third to the first.
  aids.GetComponent<TestDamage>()->nIndex = 0;
  Step();
  EXPECT_TRUE(aids.Child(0).IsActive());
  EXPECT_FALSE(aids.Child(2).IsActive());

  int lines = 0;
  engine::DebugDraw::LineDrawn.Subscribe(nullptr, [&](const engine::DebugDraw::Line& line) {
    EXPECT_NEAR(glm::distance(line.to, Vec3(1, 2, 3)), 5, 1e-4f);
    ++lines;
  });
  DebugTool::drawCircle({1, 2, 3}, 5);
  EXPECT_EQ(lines, 63);

  // Now there are two `TestDamage`, one `TestWaveData` and no `BDGate`; only the one with a single
  // instance passes without an error.
  Make<TestDamage>();
  for (const char* name : {"TestDamage", "TestWaveData", "BDGate"}) StaticInitializer::TestOneInstance(name);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("multy Instance:TestDamage", "zero Instance: BDGate"));
}

}  // namespace
}  // namespace game
