/*
 * Runs the built programs as child processes and judges them by exit status, output, error text
 * and the files they leave. Command lines start with `env`, which keeps each child off the real
 * display and the user's own data. Successful runs feed a script to the driver and parse its JSON
 * answers, while failed starts go through one shared check. Both work in a temporary folder
 * belonging to the test, which the tests also fill beforehand or read afterwards.
 */
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/value.h"
#include "engine/render/bitmap.h"
#include "engine/store/key_value_store.h"
#include "support/process.h"

namespace app {
namespace {

using engine::Value;
using support::Process;
using testing::HasSubstr;

class ProgramsTest : public testing::Test {
 protected:
  std::vector<std::string> Command(const std::string& program, const std::vector<std::string>& options = {}) const {
    std::vector<std::string> command = {"env",
                                        "-u",
                                        "DISPLAY",
                                        "-u",
                                        "WAYLAND_DISPLAY",
                                        "-u",
                                        "SDL_VIDEODRIVER",
                                        "-u",
                                        "XDG_RUNTIME_DIR",
                                        "XDG_DATA_HOME=" + folder.Path(),
                                        Process::Program(program)};
    // Options go after the program's path, so `env` hands them on instead of reading them as its
    // own.
    command.insert(command.end(), options.begin(), options.end());
    return command;
  }

  /// The driver's answers to those commands.
  std::vector<Value> Drive(const std::string& commands, const std::vector<std::string>& options = {}) const {
    Process driver(Command("rampart-drive", options), commands);
    EXPECT_EQ(driver.Wait(), 0) << driver.Errors();
    std::vector<Value> answers;
    std::istringstream lines(driver.Output());
    // One JSON value per output line, so an answer's index can be matched to its command.
    for (std::string line; std::getline(lines, line);) answers.push_back(engine::ParseJson(line).value());
    return answers;
  }

  void ExpectRefusal(const std::vector<std::string>& command, const std::string& naming) const {
    Process program(command);
    EXPECT_GT(program.Wait(), 0) << naming;
    const std::string errors = program.Errors();
    EXPECT_THAT(errors, HasSubstr(naming));
    // Exactly one newline: a second line of errors fails the test as surely as silence does.
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
  }

  support::TempFolder folder;
  // Must match the XDG_DATA_HOME set in Command, and needs `folder` declared before it.
  std::string dataFolder = folder / "rivet-rampart";
};

TEST_F(ProgramsTest, WhatCannotStartSaysWhyInOneLine) {
  engine::WriteFile(folder / "cut.json", R"({"appKey": )");
  engine::WriteFile(folder / "typed.json", R"({"developerKeys": "yes"})");
  engine::WriteFile(folder / "typo.json", R"({"serviceUlr": ""})");
  for (const char* program : {"rivet-rampart", "rampart-drive"}) {
    ExpectRefusal(Command(program, {"--bogus"}), "--bogus");
    ExpectRefusal(Command(program, {"--size", "540x"}), "--size");
    ExpectRefusal(Command(program, {"--settings", folder / "none.json"}), "none.json");
    ExpectRefusal(Command(program, {"--settings", folder / "cut.json"}), "cut.json");
    ExpectRefusal(Command(program, {"--settings", folder / "typed.json"}), "developerKeys");
    ExpectRefusal(Command(program, {"--settings", folder / "typo.json"}), "serviceUlr");
    ExpectRefusal(Command(program, {"--data-dir", folder / "cut.json"}), "data folder");
    // Holds the data folder open until this pass of the loop ends, so the start below meets a
    // folder in use.
    engine::KeyValueStore firstGame;
    firstGame.Open(dataFolder);
    ExpectRefusal(Command(program), "already running");
  }
  ExpectRefusal(Command("rampart-drive", {"--now", "2030-02-30T12:00:00"}), "--now");
  ExpectRefusal(Command("rivet-rampart"), "no display");
}

TEST_F(ProgramsTest, TheDriverAnswersEveryLineAndAFaultyOneDoesNothing) {
  const auto answers = Drive(
      "wait 0.5\ntap 1 1\r\n\nfly\nwait -1\nwait nan\nwait 1 2\ntap 1\nads maybe\nopen Nothing\nshot /dev/null/x\n"
      "pause\nwait 60\nresume\nstate\nquit\nstate\n");
  std::string verdicts;
  for (const Value& answer : answers) verdicts += answer["ok"] == true ? '+' : answer["error"].IsString() ? '-' : '?';
  // Sixteen answers to seventeen lines: the empty line is refused, and the `state` after `quit`
  // gets none. Stopping here on a mismatch also guards index 14, the first `state`.
  ASSERT_EQ(verdicts, "++---------+++++");
  EXPECT_EQ(answers[14]["frame"], 32);
  EXPECT_EQ(answers[14]["errors"], 0);
}

TEST_F(ProgramsTest, TheEndOfInputSavesAndADamagedSaveIsReportedInTheLog) {
  engine::WriteFile(dataFolder + "/prefs.db", std::string(2000, '?'));
  // There is no `quit`, so the save checked below comes from the input ending. The picture's name
  // has a space in it.
  const auto answers = Drive("wait 1\nclock 3600\nshot " + folder / "a shot.png\n",
                             {"--now", "2031-05-06T07:08:00", "--size", "90x160"});

  EXPECT_THAT(engine::ReadFile(dataFolder + "/rivet-rampart.log").value(), HasSubstr("prefs.db.damaged-1"));
  EXPECT_EQ(engine::Bitmap::FromPng(engine::ReadFile(folder / "a shot.png").value())->Size(),
            engine::PixelSize(90, 160));
  engine::KeyValueStore saved;
  saved.Open(dataFolder);
  // 07:08:00 plus 3600 seconds is 08:08:00; the last digit is left open for the seconds that `wait
  // 1` adds.
  EXPECT_THAT(saved.GetString("PlayerProgress3"), HasSubstr("2031-05-06T08:08:0"));
}

}  // namespace
}  // namespace app
