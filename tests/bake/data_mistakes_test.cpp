/*
 * Spoils one file of content at a time and checks that the fault which comes back starts with the
 * right file and line. The first test runs the separate checker program over one baked copy shared
 * by its cases, so each case must put its file back before the next begins. The second calls a
 * bake step directly on a small source folder of its own for each case, and reads the fault from
 * the exception.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "bake/steps.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

/// Replaces the first `from` in a file with `to`; an empty `from` empties it, and a null `to` removes it.
void Change(const std::string& path, std::string_view from, const char* to) {
  if (!to) return void(fs::remove(path));
  // With an empty `from` the old bytes are not read at all: the file becomes exactly `to`, which
  // is how a case can leave it with no bytes.
  std::string bytes = from.empty() ? "" : engine::ReadFile(path).value();
  const size_t at = bytes.find(from);
  // An ASSERT returns from this function alone, so the caller goes on with the file unspoilt, and
  // its own expectations then fail as well.
  ASSERT_TRUE(from.empty() || at != bytes.npos) << path << " holds no " << from;
  engine::WriteFile(path, from.empty() ? std::string(to) : bytes.replace(at, from.size(), to));
}

// Each mistake is made in a copy of the baked content, whose files the checker reads as the game does: the line it
// gives names the file under the content, the line and the field where the mistake is, and only that.
TEST(DataMistakes, EachMistakeThatTheGamePlaysSilentlyFailsTheCheckWithOneLineWhereItIs) {
  // `from` is only a view, so the text behind it must outlive the case: literals do, and so must a
  // string made at run time, such as `lastDay`.
  struct Case {
    std::string file;
    std::string_view from;
    const char* to;
    std::string line;
    /// The glyphs are checked with the documents, whose texts need them too.
    std::string part = "files";
  };
  const std::vector<Case> cases = {
      {"tables/mechadata.csv", "\n1,7,1", "\n1,nan,1",
       "content/tables/mechadata.csv:2: output_gold_second: 'nan' is not a finite number"},
      {"tables/SignRewards.csv", "\n2,1,10,0", "\n2,1,1e308,0",
       "content/tables/SignRewards.csv:3: value: '1e308' is larger than the game can hold"},
      {"tables/SpinData.csv", "0|-4|0|0", "0|inf|0|0",
       "content/tables/SpinData.csv:2: value: '0|inf|0|0' has 'inf', which is not a finite number"},
      {"tables/leveldata.csv", "\n1,6,10", "\n1,6,-10",
       "content/tables/leveldata.csv:2: level_up_exp: '-10' is below zero"},
      {"tables/stagedata.csv", ",3,1#1|2#3|7#2", ",3,99#1|2#3|7#2",
       "content/tables/stagedata.csv:2: reward_items: '99#1|2#3|7#2' has item 99, and ItemData.csv has items 1 to 8"},
      {"tables/TaskData.csv", "0|1,1|2", "9|1,1|2",
       "content/tables/TaskData.csv:2: condition: '9|1' starts with 9, which is no goal of a task (0 to 5)"},
      {"tables/TaskData.csv", "1|20,0|-5", "1|20,7|-5",
       "content/tables/TaskData.csv:3: rewards: '7|-5' starts with 7, which is no kind of reward (0 to 4)"},
      {"tables/EnemySkillResis.csv", "\n2,Jogger,,4", "\n2,Jogger,,9",
       "content/tables/EnemySkillResis.csv:3: weaken: '9' has 9, which is no skill (0 to 4)"},
      {"tables/ItemData.csv", "items/blueprint", "items/blue_print",
       "content/tables/ItemData.csv:2: icon: there is no picture 'items/blue_print'"},
      {"tables/TaskData.csv", "\n1,0,0,login", "\n1,9,0,login",
       "content/tables/TaskData.csv:2: type: 9 is no kind of task (0 to 1)"},
      {"tables/stagedata.csv", "\n2,1,", "\n-2,1,",
       "content/tables/stagedata.csv:3: stage: '-2' stands in row 2, and the game finds each row by its place"},
      {"tables/ItemData.csv", "\n2,Pad Kit,", "\n1,Pad Kit,",
       "content/tables/ItemData.csv:3: id: '1' stands in row 2, and the game finds each row by its place"},
      {"tables/ContentGuide.csv", "\n1,0,0,1,", "\n1,3,0,1,",
       "content/tables/ContentGuide.csv:2: type: 3 is no kind of guide entry (0 to 2)"},
      {"tables/AdjustEvents.csv", "ad_banner_loaded_ok,", "AD_banner_request,",
       "content/tables/AdjustEvents.csv:3: Name: 'AD_banner_request' is named on line 2 already"},
      {"streaming/mytxt.txt", "", nullptr,
       "content/streaming/mytxt.txt: the wave table is missing or cannot be read, and the game reads it"},
      {"streaming/mytxt.txt", "", "", "content/streaming/mytxt.txt:1: the wave table is empty"},
      {"streaming/mytxt.txt", "\"life\": 25}", "\"life\": -25}",
       "content/streaming/mytxt.txt:2: 'life' has -25, and takes a number from 0 to 1000000000"},
      {"settings.json", "\"versionCode\": 1", "\"versionCode\": -1",
       "content/settings.json:5: the setting \"versionCode\" must be a whole number from 0 to 2147483647"},
      {"settings.json", "\"developerKeys\": false", "\"developerKeys\": false,\n  \"versionCode\": 2",
       "content/settings.json:7: \"versionCode\" is given on line 5 already"},
      {"shaders/mesh_inputs.glsl", "layout(location = 0)", "layout(location = 0) oops",
       "content/shaders/mesh_inputs.glsl:4: error: syntax error"},
      {"shaders/quad.frag", "", "", "content/shaders/quad.frag: shader quad does not link"},
      {"shaders/canvas.frag", "", nullptr, "content/shaders/canvas.frag: the shader is missing"},
      {"tables/ItemData.csv", "Blueprint,", "Blueprint \u2605,",
       "content/tables/ItemData.csv:2: name: the Body font has no '\u2605' (U+2605), and the game draws '?' for it",
       "documents"},
  };
  // A row removed, where the game reads a row by its own number.
  const std::string signIn = engine::ReadContent("tables/SignRewards.csv").value();
  const std::string lastDay = signIn.substr(signIn.rfind('\n', signIn.size() - 2) + 1);

  const support::TempFolder folder;
  const std::string baked = folder / "baked";
  fs::copy(engine::ContentRoot(), baked, fs::copy_options::recursive);
  // Naming no part checks everything.
  const auto check = [&](const std::string& part = "") {
    std::vector<std::string> command = {support::Process::Program("rampart-check"), "--root", baked, "--source",
                                        "content"};
    if (!part.empty()) command.push_back(part);
    support::Process checker(command);
    const int status = checker.Wait();
    return std::pair(status, checker.Errors());
  };
  // Without a silent run first, a fault that was there already could pass for the one a case
  // makes, so the test stops here if there is one.
  ASSERT_EQ(check(), std::pair(0, std::string())) << "the shipped content passes";

  std::vector<Case> all = cases;
  all.push_back({"tables/SignRewards.csv", lastDay, "",
                 "content/tables/SignRewards.csv:8: the table ends after 6 rows, and the game reads 7"});
  for (const Case& mistake : all) {
    SCOPED_TRACE(mistake.line);
    const std::string path = baked + "/" + mistake.file;
    // Kept before the change, because Change may delete the file, and writing these bytes back
    // also makes it anew.
    const std::string before = engine::ReadFile(path).value();
    Change(path, mistake.from, mistake.to);
    const auto [status, errors] = check(mistake.part);
    // An EXPECT lets a failed case go on to put its file back and the later cases run; an ASSERT
    // would end the whole test.
    EXPECT_EQ(status, 1);
    EXPECT_THAT(errors, StartsWith(mistake.line));
    // The start would still match if further faults followed, so the newlines are counted: one
    // mistake may not set off a second line.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    engine::WriteFile(path, before);
  }
}

// The sounds and the fonts are made by the build, which names its own mistakes.
TEST(DataMistakes, TheSoundsAndFontsStepsNameTheFileAndLineOfTheirMistakes) {
  struct Case {
    std::string file;
    std::string_view from;
    const char* to;
    std::string line;
    void (*step)(const Folders&);
  };
  // The edits of a list put the bad value first and keep the rest, so `variants: [` becomes
  // `variants: [0, `. The title font is pointed at a file that exists but is no font, and the `#`
  // turns the old value into a YAML comment.
  const std::vector<Case> cases = {
      {"sounds/interface.yaml", "", "", "content/sounds/interface.yaml:1: the file holds no recipe", BakeSounds},
      {"sounds/battle.yaml", "pitch: [", "pitch: [1e308, ",
       "content/sounds/battle.yaml:5: a frequency or ratio must lie above 0 and up to 22050", BakeSounds},
      {"sounds/interface.yaml", "variants: [", "variants: [0, ",
       "content/sounds/interface.yaml:5: a variant is a pitch factor above 0", BakeSounds},
      {"fonts.yaml", "title: ", "title: /etc/passwd #", "content/fonts.yaml:2: this file is no font that can be read",
       BakeFonts},
      {"fonts.yaml", "characters: \"", "characters: \"\u2605",
       "content/fonts.yaml:4: neither font has '\u2605' (U+2605), so no text can show it", BakeFonts},
  };
  for (const Case& mistake : cases) {
    SCOPED_TRACE(mistake.line);
    // The file alone, so that the step meets the mistake without playing every other sound first.
    const support::TempFolder folder;
    const std::string source = folder / "content";
    fs::create_directories(source + "/sounds");
    // The c_str() gives the braces one type, const char*, from which the loop can deduce its list.
    // When the spoilt file is fonts.yaml it is listed twice, and the second copy would throw if it
    // were not told to overwrite.
    for (const std::string part : {"sounds/instruments.yaml", "fonts.yaml", mistake.file.c_str()}) {
      fs::copy(RAMPART_SOURCE_FOLDER "/content/" + part, source + "/" + part, fs::copy_options::overwrite_existing);
    }
    Change(source + "/" + mistake.file, mistake.from, mistake.to);
    try {
      mistake.step({source, folder / "out", folder / "work"});
      // Reached only when the step threw nothing; without it, a mistake that goes unnoticed would
      // leave the case passing.
      ADD_FAILURE() << "the step passed";
    } catch (const engine::Error& error) {
      EXPECT_THAT(error.what(), StartsWith(mistake.line));
    }
  }
}

}  // namespace
}  // namespace bake
