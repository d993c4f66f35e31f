/*
 * Plays one scripted battle through the driver and compares the answer text of whole runs. Equal
 * seeds and commands must give equal text, and another seed must not.
 */
#include "drive/commands.h"
#include "tests/play/play_test.h"

namespace play {
namespace {

class DeterminismTest : public PlayTest {
 protected:
  /// Everything the driver answers over half a minute of battle in a new data folder.
  std::string Transcript(uint64_t seed, const std::string& midway) {
    // Save, seed and clock are set anew on each call, so that only the seed and the midway command
    // differ between transcripts.
    ForgetSave();
    options.seed = seed;
    options.now = drive::DriverOptions().now;
    SeedProgress(
        R"({"_HighestUpgradeLevel": 4, "_Gold": 5000, "InventoryData": {"0": {"Level": 3, "IsAvailable": true}}})");
    StartPlaying();
    std::istringstream commands("button BuyTurretButton.OnClicked\nwait 8\nstate\n" + midway +
                                "\nwait 8\nstate\nclock 7200\nwait 14\nstate\ncalls\nsounds\n");
    std::ostringstream answers;
    drive::RunCommands(*game, commands, answers);
    Kill();
    return answers.str();
  }
};

TEST_F(DeterminismTest, TheSeedAndTheCommandsDecideTheRunAndDrawingChangesNothing) {
  const std::string first = Transcript(7, "wait 0");
  // Two runs that failed alike would also match, so the first must show battle state and no
  // refused command.
  ASSERT_THAT(first, testing::AllOf(testing::HasSubstr("maxLife"), testing::Not(testing::HasSubstr(R"("ok":false)"))));
  EXPECT_TRUE(Transcript(7, "shot " + folder / "midway.png") == first);
  EXPECT_FALSE(Transcript(8, "wait 0") == first);
}

}  // namespace
}  // namespace play
