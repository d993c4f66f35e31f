#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "engine/assets/content_record.h"
#include "engine/base/files.h"
#include "support/process.h"
#include "tests/bake/content_build.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using support::Process;
using testing::HasSubstr;
using testing::Not;
using namespace std::chrono_literals;

TEST_F(ContentBuildTest, TheRecordStaysTrueThroughIncrementalBuilds) {
  const std::string first = Build();
  for (const char* step : {"files", "models", "sounds", "fonts", "pictures", "templates"}) {
    EXPECT_THAT(first, HasSubstr(fmt::format("Baking {}", step)));
  }
  EXPECT_THAT(first, HasSubstr("recording the baked content"));
  ExpectATrueRecord();
  // Nothing changed, nothing to bake or record.
  EXPECT_THAT(Build(), Not(HasSubstr("Baking"))) << "once";
  EXPECT_THAT(Build(), Not(HasSubstr("recording"))) << "twice";

  const fs::path table = source + "/tables/things.csv";
  // A file's time is no change to what it holds.
  fs::last_write_time(table, fs::last_write_time(marks + "/content-files.done") + std::chrono::seconds(1));
  EXPECT_THAT(Build(), Not(HasSubstr("Baking")));

  // The table is baked anew, so the record must be made anew with it.
  engine::WriteFile(table, engine::ReadFile(table).value() + "2,two\n");
  EXPECT_THAT(Build(), HasSubstr("recording the baked content"));
  ExpectATrueRecord();
  EXPECT_EQ(engine::ReadFile(output + "/tables/things.csv"), engine::ReadFile(table));

  fs::remove(source + "/tables/spare.csv");
  Build();
  ExpectATrueRecord();
  EXPECT_FALSE(fs::exists(output + "/tables/spare.csv"));
}

TEST_F(ContentBuildTest, WhatIsBakedFollowsTheBytesOfTheContentWhateverItsTimesSay) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  const std::string shader = "shaders/" + engine::ListFiles(source + "/shaders", ".frag").front() + ".frag";
  struct Case {
    std::string file;
    std::string from, to;  ///< an edit, which the step must bake
    std::string step;
  };
  const std::vector<Case> cases = {
      {"tables/things.csv", "1,one", "1,uno", "files"},
      {"tables/LevelGain.csv", "1,-0.65", "1,-0.64", "files"},
      {shader, "void main", "// again\nvoid main", "files"},
      {"streaming/mytxt.txt", "{}", "{ }", "files"},
      {"settings.json", "{}", "{\"developerKeys\": true}", "files"},
      {"models/props.yaml", "1 1 1", "1 1 2", "models"},
      {"models/palette.yaml", "#f5403f", "#f5403e", "models"},
      {"sounds/interface.yaml", "440", "441", "sounds"},
      {"sounds/instruments.yaml", "0.1", "0.2", "sounds"},
      {"fonts.yaml", "# Baked", "# Made", "fonts"},
      {"pictures/icons/dot.svg", "r=\"6\"", "r=\"5\"", "pictures"},
      {"templates/UI/Box.yaml", "[0, 1, 0]", "[0, 2, 0]", "templates"},
      {"scenes/Main.yaml", "UI/Box}", "UI/Box, name: Other}", "templates"},
      {"animations/bob.yaml", "1.1", "1.2", "templates"},
      {"theme.yaml", "#221a4a", "#221a4b", "templates"},
  };
  for (const auto& [file, from, to, step] : cases) {
    SCOPED_TRACE(file);
    const std::string path = source + "/" + file;
    const std::string before = engine::ReadFile(path).value();
    const fs::file_time_type time = fs::last_write_time(path);
    ASSERT_NE(before.find(from), std::string::npos);
    // Changed, and given back its time, as a tool that keeps times leaves it.
    engine::WriteFile(path, std::string(before).replace(before.find(from), from.size(), to));
    fs::last_write_time(path, time);
    EXPECT_THAT(Build(), HasSubstr("Baking " + step));
    ExpectATrueRecord();
    // Put back with its old time, as a copy from a backup does: what is baked is again what the content makes.
    engine::WriteFile(path, before);
    fs::last_write_time(path, time);
    EXPECT_THAT(Build(), HasSubstr("Baking " + step));
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
  }
  // A file added or taken away with an old time changes the list of what a step reads.
  const fs::file_time_type old = fs::last_write_time(source + "/tables/things.csv");
  fs::rename(source + "/tables/things.csv", source + "/tables/stuff.csv");
  fs::last_write_time(source + "/tables/stuff.csv", old);
  EXPECT_THAT(Build(), HasSubstr("Baking files"));
  EXPECT_TRUE(Baked().contains("tables/stuff.csv") && !Baked().contains("tables/things.csv"));
  fs::rename(source + "/tables/stuff.csv", source + "/tables/things.csv");
  EXPECT_THAT(Build(), HasSubstr("Baking files"));
  ExpectATrueRecord();
  EXPECT_TRUE(Baked() == baked);
}

TEST_F(ContentBuildTest, BuildingAgainMendsWhatWasChangedOrRemovedByHand) {
  Build();
  const std::string record = output + "/" + std::string(engine::kContentRecordFile);
  const std::string baked = engine::ReadFile(record).value();
  struct Case {
    std::string what;
    std::function<void()> damage;
    std::string step;  ///< the step that must run again
  };
  const std::vector<Case> cases = {
      {"a copied table changed in place", [&] { ChangeInPlace("tables/things.csv"); }, "files"},
      {"a sound removed", [&] { fs::remove(output + "/sounds/beep.wav"); }, "sounds"},
      // The model step keeps what it baked before, so it must not keep a damaged mesh.
      {"a mesh changed in place", [&] { ChangeInPlace("models/props/crate.mesh"); }, "models"},
      {"a model's tree removed", [&] { fs::remove(output + "/models/props/crate.doc"); }, "models"},
      // What stands where a baked file belongs is removed, and the file baked again.
      {"a mesh replaced by a folder",
       [&] {
         fs::remove(output + "/models/props/crate.mesh"), fs::create_directory(output + "/models/props/crate.mesh");
       },
       "models"},
      {"a model's tree replaced by a folder that holds a file",
       [&] {
         fs::remove(output + "/models/props/crate.doc");
         engine::WriteFile(output + "/models/props/crate.doc/inside", "x");
       },
       "models"},
      {"a sound replaced by a pipe",
       [&] {
         fs::remove(output + "/sounds/beep.wav");
         EXPECT_EQ(mkfifo((output + "/sounds/beep.wav").c_str(), 0600), 0);
       },
       "sounds"},
      {"a font file replaced by a folder",
       [&] { fs::remove(output + "/fonts/metrics"), fs::create_directory(output + "/fonts/metrics"); }, "fonts"},
      {"the record replaced by a folder", [&] { fs::remove(record), fs::create_directory(record); }, ""},
      {"a picture page replaced by a link",
       [&] {
         fs::remove(output + "/pictures/0.qoi");
         fs::create_symlink(output + "/pictures/1.qoi", output + "/pictures/0.qoi");
       },
       "pictures"},
      // What a link leads to is no file of the build's, and can change while nothing under the output does.
      {"a table replaced by a link to a copy outside the build",
       [&] {
         fs::copy_file(output + "/tables/things.csv", folder / "things.csv");
         fs::remove(output + "/tables/things.csv");
         fs::create_symlink(folder / "things.csv", output + "/tables/things.csv");
       },
       "files"},
      {"a model's folder replaced by a link to a copy outside the build",
       [&] {
         fs::copy(output + "/models/props", folder / "props", fs::copy_options::recursive);
         fs::remove_all(output + "/models/props");
         fs::create_symlink(folder / "props", output + "/models/props");
       },
       "models"},
      // A record made anew lists what the steps wrote, not what is there.
      {"the record removed, and a scene changed", [&] { fs::remove(record), ChangeInPlace("scenes/Main.doc"); },
       "templates"},
      {"the record changed in place", [&] { ChangeInPlace(std::string(engine::kContentRecordFile)); }, ""},
      {"what a step recorded removed, and a mesh changed",
       [&] { fs::remove(build + "/bake/models.record"), ChangeInPlace("models/props/crate.mesh"); }, "models"},
      // A link that loops is replaced as one that leads nowhere.
      {"a content folder linked to itself",
       [&] { fs::remove_all(output + "/tables"), fs::create_symlink(output + "/tables", output + "/tables"); },
       "files"},
      {"the settings linked to themselves",
       [&] {
         fs::remove(output + "/settings.json");
         fs::create_symlink(output + "/settings.json", output + "/settings.json");
       },
       "files"},
      {"the record linked to itself", [&] { fs::remove(record), fs::create_symlink(record, record); }, ""},
      // Files that their owner may not read are made again.
      {"a table that its owner may not read", [&] { fs::permissions(output + "/tables/things.csv", fs::perms::none); },
       "files"},
      {"a sound that its owner may only write",
       [&] { fs::permissions(output + "/sounds/beep.wav", fs::perms::owner_write); }, "sounds"},
      {"the record, which its owner may not read", [&] { fs::permissions(record, fs::perms::none); }, ""},
      {"what a step recorded, which its owner may not read, and a mesh changed",
       [&] {
         fs::permissions(build + "/bake/models.record", fs::perms::owner_write);
         ChangeInPlace("models/props/crate.mesh");
       },
       "models"},
      {"a step's mark of what to bake again, which its owner may not read or write",
       [&] {
         fs::permissions(marks + "/content-sounds.stale", fs::perms::none), fs::remove(output + "/sounds/beep.wav");
       },
       "sounds"},
  };
  for (const auto& [what, damage, step] : cases) {
    SCOPED_TRACE(what);
    damage();
    const std::string said = Build();
    if (!step.empty()) {
      EXPECT_THAT(said, HasSubstr("Baking " + step));
    }
    if (step != "fonts") {
      EXPECT_THAT(said, Not(HasSubstr("Baking fonts")));
    }
    ExpectATrueRecord();
    EXPECT_EQ(engine::ReadFile(record), baked);
    for (const auto& entry : fs::recursive_directory_iterator(output)) EXPECT_FALSE(entry.is_symlink()) << entry.path();
    EXPECT_THAT(Build(), Not(HasSubstr("Baking")));
  }
}

TEST_F(ContentBuildTest, BuildingAgainMendsAContentRootThatIsNoFolder) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  const std::string share = build + "/share";
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"the root a file", [&] { fs::remove_all(output), engine::WriteFile(output, "x"); }},
      {"the root a pipe",
       [&] {
         fs::remove_all(output);
         EXPECT_EQ(mkfifo(output.c_str(), 0600), 0);
       }},
      {"the root a dangling link", [&] { fs::remove_all(output), fs::create_symlink(folder / "nowhere", output); }},
      {"share a file", [&] { fs::remove_all(share), engine::WriteFile(share, "x"); }},
      {"the root linked to itself", [&] { fs::remove_all(output), fs::create_symlink(output, output); }},
      {"share linked to itself", [&] { fs::remove_all(share), fs::create_symlink(share, share); }},
  };
  for (const auto& [what, damage] : cases) {
    SCOPED_TRACE(what);
    damage();
    Build();
    ExpectATrueRecord();
    EXPECT_EQ(Baked(), baked);
  }
}

TEST_F(ContentBuildTest, AFailingBuildLeavesTheContentAsItWas) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  const std::string models = source + "/models/props.yaml";
  const std::string crate = "model props/crate portrait 25 15:\n  - box red 2 1 1\n";
  const std::string broken = "model props/broken:\n  - use nothing\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"templates/UI/Box.yaml", "name: Box\nextends: UI/Nothing\n"},
      {"sounds/interface.yaml", "beep: {loudness: -20, wobble: 1}\n"},
      // The crate is baked anew before the other model fails.
      {"models/props.yaml", crate + broken},
  };
  for (const auto& [file, text] : cases) {
    SCOPED_TRACE(file);
    const std::string path = source + "/" + file;
    const std::string before = engine::ReadFile(path).value();
    engine::WriteFile(path, text);
    for (int again = 0; again < 3; ++again) {
      Build(1);
      EXPECT_EQ(Baked(), baked) << again;
    }
    engine::WriteFile(path, before);
    Build();
    ExpectATrueRecord();
    EXPECT_EQ(Baked(), baked);
  }

  // A model baked anew by a build that failed is not taken for the one that the output still has.
  engine::WriteFile(models, crate + broken);
  Build(1);
  engine::WriteFile(models, crate);
  Build();
  ExpectATrueRecord();
  EXPECT_NE(engine::ReadFile(output + "/models/props/crate.mesh"), baked.at("models/props/crate.mesh"));
}

TEST_F(ContentBuildTest, AMistakeInTheContentFailsTheBuildWithALineThatNamesItAndChangesNothing) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  const std::string table = "tables/mechadata.csv";
  const std::string header = "level,output_gold_second,merge_exp\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      // The component is not known to the game, which the template step alone cannot tell.
      {"templates/UI/Box.yaml", "name: Box\nNoSuchComponent: {a: 1}\n"},
      {table, header + "1,7,abc\n"},
      {table, header + "1,7,1,2\n"},
      {table, header + "1,7\n"},
      // There is no quoting, so the quote stays in the cell, and the comma in it starts another.
      {table, header + "1,\"7,1\"\n"},
      {table, "level,output_gold_second,merge_xp\n1,7,1\n"},
      {table, header + "1,7,1\n2,\xFF,2\n"},
      {table, ""},
      {table, header},
      {"settings.json", "{\"developerKeys\": 1}\n"},
  };
  const std::vector<std::string> said = {
      "/templates/UI/Box.yaml:2: 'NoSuchComponent' is no key of an object and no registered component",
      "/tables/mechadata.csv:2: merge_exp: 'abc' is not a whole number",
      "/tables/mechadata.csv:2: the row has 4 cells where the header has 3",
      "/tables/mechadata.csv:2: the row has 2 cells where the header has 3",
      "/tables/mechadata.csv:2: output_gold_second: '\"7' is not a number",
      "/tables/mechadata.csv:1: the header has no column 'merge_exp', which the game reads",
      "/tables/mechadata.csv:3: the text cannot be decoded (byte 44 is not UTF-8)",
      "/tables/mechadata.csv:1: the table is empty",
      "/tables/mechadata.csv:1: there are no rows under the header",
      "/settings.json:1: the setting \"developerKeys\" must be true or false",
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [file, text] = cases[i];
    SCOPED_TRACE(said[i]);
    const std::string path = source + "/" + file;
    const std::string before = engine::ReadFile(path).value();
    engine::WriteFile(path, text);
    const std::string output = Build(1);
    EXPECT_THAT(output, HasSubstr(said[i]));
    // One line names the mistake, and nothing else names the file.
    EXPECT_EQ(output.find(file + ":"), output.rfind(file + ":")) << output;
    EXPECT_TRUE(Baked() == baked);
    engine::WriteFile(path, before);
  }
  // A picture removed while a template names it, which the pictures step would otherwise put in place first.
  const std::string box = source + "/templates/UI/Box.yaml", dot = source + "/pictures/icons/dot.svg";
  const std::string boxBefore = engine::ReadFile(box).value(), dotBefore = engine::ReadFile(dot).value();
  engine::WriteFile(box, boxBefore + "Image: {sprite: icons/dot}\n");
  Build();
  const std::map<std::string, std::string> naming = Baked();
  fs::remove(dot);
  EXPECT_THAT(Build(1), HasSubstr("icons/dot"));
  EXPECT_TRUE(Baked() == naming);
  engine::WriteFile(dot, dotBefore);
  engine::WriteFile(box, boxBefore);
  Build();
  ExpectATrueRecord();
  EXPECT_TRUE(Baked() == baked);
}

TEST_F(ContentBuildTest, AMistakeThatShowsOnlyInTheWholeContentChangesNoBakedByteNorTheRecord) {
  // The scene names a model and a clip, whose own steps cannot know that something names them.
  const std::string scene = source + "/scenes/Main.yaml";
  engine::WriteFile(scene, engine::ReadFile(scene).value() +
                               "  - {name: Crate, model: props/crate}\n"
                               "  - {SoundLibrary: {_soundsSet: [{Type: Coin, Clips: [beep]}]}}\n");
  Build();
  const std::map<std::string, std::string> baked = Baked();
  struct Case {
    std::string file;
    std::optional<std::string> text;  ///< none to remove the file
    std::string said;
    bool timeKept = false;  ///< mended by a copy that keeps the file's time from before the mistake
  };
  // The clip renamed: the sounds alone are sound.
  const std::string boop = "boop:\n  loudness: -20\n  voices:\n    - {wave: sine, pitch: 440, seconds: 0.05}\n";
  const std::vector<Case> cases = {
      {"sounds/interface.yaml", boop, "content/sounds has no clip named 'beep'"},
      {"sounds/interface.yaml", boop, "content/sounds has no clip named 'beep'", true},
      {"models/props.yaml", "model props/box portrait 25 15:\n  - box red 1 1 1\n", "props/crate"},
      // The templates, which read the models, fail before the check: the models' stage must not be judged again.
      {"models/props.yaml", "model props/box portrait 25 15:\n  - box red 1 1 1\n", "props/crate", true},
      // Without it the settings baked before would be lent to the check.
      {"settings.json", std::nullopt, "/settings.json"},
  };
  for (const auto& [file, text, said, timeKept] : cases) {
    SCOPED_TRACE(file + (timeKept ? ", mended with its time kept" : ""));
    const std::string path = source + "/" + file;
    const std::string before = engine::ReadFile(path).value();
    const fs::file_time_type time = fs::last_write_time(path);
    text ? engine::WriteFile(path, *text) : void(fs::remove(path));
    for (int again = 0; again < 2; ++again) {
      EXPECT_THAT(Build(1), HasSubstr(said)) << again;
      EXPECT_TRUE(Baked() == baked) << again;
    }
    // Mended, it builds at once, and to the same bytes.
    engine::WriteFile(path, before);
    if (timeKept) fs::last_write_time(path, time);
    Build();
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
  }
}

TEST_F(ContentBuildTest, ABuildWaitsForTheStepsThatAStoppedBuildLeftRunning) {
  // Sounds that take about a second to bake, so that a second build starts while the first still bakes them.
  std::string variants;
  for (int i = 0; i < 30; ++i) variants += fmt::format("{}{}", i ? ", " : "", 1 + i * 0.01);
  const auto recipe = [&](int seconds) {
    engine::WriteFile(source + "/sounds/interface.yaml",
                      fmt::format("beep:\n  loudness: -20\n  variants: [{}]\n  reverb: 0.3\n  voices:\n    - "
                                  "{{wave: saw, pitch: 440, seconds: {}, lowpass: 2000}}\n",
                                  variants, seconds));
  };
  recipe(6);
  Build();
  for (int seconds : {5, 4}) {
    SCOPED_TRACE(seconds);
    recipe(seconds);
    // What a build that was stopped while it baked the sounds leaves running, as Ninja starts it.
    Process left({Process::Program("rampart-bake"), "sounds", source, output, build + "/bake", marks});
    WaitUntilLocked(build + "/bake/sounds.lock");
    const std::string said = Build();
    EXPECT_THAT(said, HasSubstr("-- Waiting for another build of " + build + "/bake to finish baking sounds"));
    EXPECT_EQ(left.Wait(), 0) << left.Errors();
    ExpectATrueRecord();
    int sounds = 0;
    for (const auto& [path, bytes] : Baked()) sounds += path.starts_with("sounds/beep_");
    EXPECT_EQ(sounds, 30);
    EXPECT_THAT(Build(), Not(HasSubstr("Baking")));
  }
}

/// The processes that run a step of the content build of this build folder, or its check, with the shells that run
/// them.
std::vector<std::string> StepsRunning(const std::string& build) {
  std::vector<std::string> running;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string command;
    try {  // a process that ends while it is read
      std::ifstream file(entry.path() / "cmdline");
      command.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
      continue;
    }
    std::ranges::replace(command, '\0', ' ');
    if (command.find(build + "/") != std::string::npos &&
        (command.find("rampart-bake ") != std::string::npos || command.find("rampart-check ") != std::string::npos))
      running.push_back(command);
  }
  return running;
}

/// What stands under a folder, with the size and time of each file, for a test that nothing changes it.
std::map<std::string, std::string> Listing(const std::string& folder) {
  std::map<std::string, std::string> listed;
  std::error_code problem;
  for (fs::recursive_directory_iterator entry(folder, problem), end; !problem && entry != end;
       entry.increment(problem)) {
    std::error_code gone;
    listed[entry->path()] = fmt::format("{} {}", entry->is_regular_file(gone) ? entry->file_size(gone) : 0,
                                        entry->last_write_time(gone).time_since_epoch().count());
  }
  return listed;
}

TEST_F(ContentBuildTest, AKilledBuildLeavesNoProcessOfItsOwnAndATrueBuildAfterIt) {
  Build();
  const std::string group = folder / "group";
  // The build killed while a step bakes, and while the check runs: a build stopped with all its processes, as a
  // terminal or a test runner stops it.
  for (const std::string when : {"rampart-bake sounds ", "rampart-check --root "}) {
    SCOPED_TRACE(when);
    const std::string recipe = source + "/sounds/interface.yaml";
    engine::WriteFile(
        recipe,
        fmt::format("beep:\n  loudness: -20\n  reverb: 0.3\n  variants: [1, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07]\n"
                    "  voices:\n    - {{wave: saw, pitch: {}, seconds: 3, lowpass: 2000}}\n",
                    when.size()));
    Process killed({"setsid", "sh", "-c", "echo $$ > " + group + "; exec " RAMPART_CMAKE " --build " + build});
    const auto seen = [&] {
      return std::ranges::any_of(StepsRunning(build), [&](const std::string& command) {
        return command.find(when) != std::string::npos && !command.starts_with("/bin/sh ");
      });
    };
    for (int tries = 0; tries < 20000 && !seen(); ++tries) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(seen());
    // Once it has begun its work: the step has its lock, the check is started by a step that has.
    if (when.starts_with("rampart-bake")) WaitUntilLocked(build + "/bake/sounds.lock");
    EXPECT_EQ(kill(-std::stoi(engine::ReadFile(group).value()), SIGKILL), 0);
    killed.Wait();
    // Nothing of the build's goes on: the shells that Ninja started end with the steps that they wait for. What stands
    // is listed once they are gone, since a process killed may finish the call it is in.
    for (int tries = 0; tries < 100 && !StepsRunning(build).empty(); ++tries) std::this_thread::sleep_for(5ms);
    EXPECT_THAT(StepsRunning(build), testing::IsEmpty());
    const std::map<std::string, std::string> left = Listing(build);
    std::this_thread::sleep_for(2s);
    const std::map<std::string, std::string> later = Listing(build);
    for (const auto& [path, what] : later) EXPECT_EQ(left.contains(path) ? left.at(path) : "", what) << path;
    EXPECT_EQ(later.size(), left.size());
    EXPECT_THAT(Build(), Not(HasSubstr("may not")));
    ExpectATrueRecord();
    EXPECT_THAT(Build(), Not(HasSubstr("Baking")));
  }
}

TEST_F(ContentBuildTest, ABuildStoppedAnywhereInItsLastStepIsFinishedTrueByTheNext) {
  Build();
  const std::string table = source + "/tables/things.csv", models = source + "/models/props.yaml";
  const std::string work = build + "/bake";
  const auto run = [&](const std::string& step) {
    std::vector<std::string> command = {Process::Program("rampart-bake"), step, source, output, work, marks};
    if (step == "record") command.insert(command.end(), {"--check", Process::Program("rampart-check")});
    return command;
  };
  // Two steps' stages go in at once, as Ninja would leave them for the last step.
  const auto stage = [&](int round) {
    engine::WriteFile(table, engine::ReadFile(table).value() + fmt::format("{},more\n", 10 + round));
    engine::WriteFile(models, fmt::format("model props/crate portrait 25 15:\n  - box red 1 1 {}\n", 1 + round));
    for (const char* step : {"compare", "files", "models", "pictures", "templates"}) {
      Process baking(run(step));
      ASSERT_EQ(baking.Wait(), 0) << step << baking.Errors();
    }
  };
  stage(0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Process(run("record")).Wait(), 0);
  const auto whole = std::chrono::steady_clock::now() - start;
  for (int round = 1; round <= 12; ++round) {
    SCOPED_TRACE(round);
    stage(round);
    Process recording(run("record"));
    std::this_thread::sleep_for(whole * round / 12);
    recording.Signal(SIGKILL);
    recording.Wait();
    Build();
    ExpectATrueRecord();
    EXPECT_EQ(engine::ReadFile(output + "/tables/things.csv"), engine::ReadFile(table));
    EXPECT_THAT(Build(), Not(HasSubstr("Baking")));
  }
}

TEST_F(ContentBuildTest, AFolderThatTheBuildMayNotWriteIsNamedWithItsRightsAndLosesNoFile) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  // The game reads the content as it is, but the build must replace a table in it.
  fs::permissions(output, fs::perms::owner_read | fs::perms::owner_exec);
  ChangeInPlace("tables/things.csv");
  const std::map<std::string, std::string> changed = Baked();
  EXPECT_THAT(Build(1), HasSubstr("cannot replace " + output + "/tables: the folder " + output +
                                  " may not be written (its mode is 500); give it the rights that the build needs "
                                  "(chmod u+rwx " +
                                  output + ")"));
  EXPECT_TRUE(Baked() == changed);
  fs::permissions(output, fs::perms::owner_all);
  Build();
  ExpectATrueRecord();
  EXPECT_TRUE(Baked() == baked);

  // A folder of the content that its owner may not write, or read, is replaced whole.
  for (const fs::perms rights : {fs::perms::owner_read | fs::perms::owner_exec, fs::perms::none}) {
    fs::permissions(output + "/tables", rights);
    fs::permissions(output + "/sounds", rights);
    fs::remove(build + "/bake/files.record");
    fs::remove(build + "/bake/sounds.record");
    Build();
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
  }
}

TEST_F(ContentBuildTest, ContentThatTheBuildMayNotReadFailsItWithTheRightsAndRemovesNothing) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  const std::string moved = folder / "content.real";
  // How each case damages the content, and how it is mended.
  const auto rights = [&](const std::string& path, fs::perms damaged, fs::perms mended) {
    return std::pair<std::function<void()>, std::function<void()>>{[=] { fs::permissions(path, damaged); },
                                                                   [=] { fs::permissions(path, mended); }};
  };
  const auto instead = [&](std::function<void()> make) {
    return std::pair<std::function<void()>, std::function<void()>>{
        [=, this] { fs::rename(source, moved), make(); }, [=, this] { fs::remove(source), fs::rename(moved, source); }};
  };
  const std::vector<std::tuple<std::string, std::pair<std::function<void()>, std::function<void()>>, std::string>>
      cases = {
          {"the content at 000", rights(source, fs::perms::none, fs::perms::owner_all),
           "the content folder " + source +
               " may not be read by the build (its mode is 000); give it the rights "
               "that the build needs (chmod u+rx " +
               source + ")"},
          {"the content at 200", rights(source, fs::perms::owner_write, fs::perms::owner_all), "(its mode is 200)"},
          {"a folder of it at 000", rights(source + "/models", fs::perms::none, fs::perms::owner_all),
           "the content folder " + source + "/models may not be read"},
          {"a table at 000", rights(source + "/tables/things.csv", fs::perms::none, fs::perms::owner_read),
           "the content file " + source +
               "/tables/things.csv may not be read by the build (its mode is 000); "
               "give it the rights that the build needs (chmod u+r " +
               source + "/tables/things.csv)"},
          {"a template at 000", rights(source + "/templates/UI/Box.yaml", fs::perms::none, fs::perms::owner_read),
           "/templates/UI/Box.yaml may not be read"},
          {"the content a link that loops", instead([&] { fs::create_symlink(source, source); }),
           "the content folder " + source + " is a link that leads round in a loop"},
          {"the content a pipe", instead([&] { EXPECT_EQ(mkfifo(source.c_str(), 0600), 0); }),
           "the content folder " + source + " is a pipe"},
      };
  for (const auto& [what, change, said] : cases) {
    SCOPED_TRACE(what);
    change.first();
    EXPECT_THAT(Build(1), HasSubstr(said));
    EXPECT_TRUE(Baked() == baked);
    change.second();
    Build();
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
  }
}

TEST_F(ContentBuildTest, TheRightsOfTheContentNeverReachTheBuild) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  const fs::perms readable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  struct Case {
    std::string path;
    fs::perms rights;
    std::string remedy;  ///< what the line tells the modder to give, or none when the build passes
  };
  const std::vector<Case> cases = {
      {source, readable, ""},
      {source + "/tables", readable, ""},
      {source + "/shaders", readable, ""},
      {source + "/tables/things.csv", fs::perms::owner_read, ""},
      {source + "/tables", fs::perms::none, "u+rx"},
      {source + "/templates/UI", fs::perms::owner_read | fs::perms::owner_write, "u+rx"},
      {source + "/models", fs::perms::owner_write, "u+rx"},
  };
  for (const auto& [path, rights, remedy] : cases) {
    SCOPED_TRACE(path);
    const fs::perms before = fs::status(path).permissions();
    fs::permissions(path, rights);
    if (!remedy.empty()) {
      // The line's remedy, and no more, mends it.
      EXPECT_THAT(Build(1),
                  HasSubstr(fmt::format("give it the rights that the build needs (chmod {} {})", remedy, path)));
      EXPECT_TRUE(Baked() == baked);
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::add);
    }
    // It builds, and so does every build after it that bakes what is in that folder again.
    const std::string settings = source + "/settings.json", theme = source + "/theme.yaml";
    Build();
    const std::string themed = engine::ReadFile(theme).value();
    engine::WriteFile(settings, "{\"developerKeys\": true}\n");
    engine::WriteFile(theme, "ink: \"#221a4b\"\n");
    Build();
    fs::permissions(path, before);
    engine::WriteFile(settings, "{}\n");
    engine::WriteFile(theme, themed);
    Build();
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
    for (const auto& entry : fs::recursive_directory_iterator(output)) {
      EXPECT_TRUE((entry.status().permissions() & fs::perms::owner_write) != fs::perms::none) << entry.path();
    }
  }
}

TEST_F(ContentBuildTest, DamageToTheBuildsWorkFolderIsMendedOrNamedWithItsRemedy) {
  Build();
  const std::map<std::string, std::string> baked = Baked();
  const std::string work = build + "/bake";
  // What stands where the work folder belongs is no work, and goes.
  const std::vector<std::pair<std::string, std::function<void()>>> mended = {
      {"a file", [&] { fs::remove_all(work), engine::WriteFile(work, "x"); }},
      {"a pipe",
       [&] {
         fs::remove_all(work);
         EXPECT_EQ(mkfifo(work.c_str(), 0600), 0);
       }},
      {"a dangling link", [&] { fs::remove_all(work), fs::create_symlink(folder / "nowhere", work); }},
      {"a link that loops", [&] { fs::remove_all(work), fs::create_symlink(work, work); }},
      // What the steps keep from one build for the next is made again when it is not as they left it.
      {"the portraits removed", [&] { fs::remove_all(work + "/thumbs"); }},
      {"the portraits a pipe",
       [&] {
         fs::remove_all(work + "/thumbs");
         EXPECT_EQ(mkfifo((work + "/thumbs").c_str(), 0600), 0);
       }},
      {"a portrait changed in place",
       [&] {
         const std::string portrait = work + "/thumbs/props/crate.png";
         engine::WriteFile(portrait, engine::ReadFile(portrait).value() + "x");
       }},
      {"a portrait a link to itself",
       [&] {
         fs::remove(work + "/thumbs/props/crate.png");
         fs::create_symlink(work + "/thumbs/props/crate.png", work + "/thumbs/props/crate.png");
       }},
      {"the models' cache a file", [&] { fs::remove_all(work + "/models"), engine::WriteFile(work + "/models", "x"); }},
      {"the models' cache a link to a copy",
       [&] {
         fs::copy(work + "/models", folder / "cache", fs::copy_options::recursive);
         fs::remove_all(work + "/models"), fs::create_symlink(folder / "cache", work + "/models");
       }},
      {"the pictures' cache a file",
       [&] { fs::remove_all(work + "/pictures"), engine::WriteFile(work + "/pictures", "x"); }},
      {"what a step read removed", [&] { fs::remove(work + "/models.inputs"); }},
      {"what a step recorded a pipe",
       [&] {
         fs::remove(work + "/sounds.record");
         EXPECT_EQ(mkfifo((work + "/sounds.record").c_str(), 0600), 0);
       }},
      // A stage that a stopped step left, which its owner may not even read, outlives no build.
      {"a stage left behind",
       [&] {
         engine::WriteFile(work + "/models.new/models/props/huge.mesh", "x");
         fs::permissions(work + "/models.new/models", fs::perms::none);
       }},
      {"the build's marks removed",
       [&] {
         fs::remove_all(marks + "/content.dir");
         for (const auto& mark : fs::directory_iterator(marks)) {
           if (mark.path().filename().string().starts_with("content-")) fs::remove(mark.path());
         }
       }},
      {"a step's mark a pipe",
       [&] {
         fs::remove(marks + "/content-models.done");
         EXPECT_EQ(mkfifo((marks + "/content-models.done").c_str(), 0600), 0);
       }},
  };
  const std::string models = source + "/models/props.yaml";
  const std::string crate = engine::ReadFile(models).value();
  for (const auto& [what, damage] : mended) {
    SCOPED_TRACE(what);
    damage();
    Build();
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
    // A model added and removed again bakes what a fresh build does, the crate's portrait among the pictures.
    engine::WriteFile(models, crate + "model props/ball portrait 25 15:\n  - ball red 1\n");
    Build();
    engine::WriteFile(models, crate);
    Build();
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
    EXPECT_FALSE(fs::exists(work + "/models.new"));
  }
  // Rights that its owner took away are named, with what gives them back.
  for (const std::string& closed : {work, work + "/models"}) {
    SCOPED_TRACE(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    engine::WriteFile(source + "/models/props.yaml", engine::ReadFile(source + "/models/props.yaml").value() + "\n");
    EXPECT_THAT(Build(1), HasSubstr(closed +
                                    " of the content build's work may not be read and written (its mode is "
                                    "500); give it the rights that the build needs (chmod u+rwx " +
                                    closed + ")"));
    EXPECT_TRUE(Baked() == baked);
    fs::permissions(closed, fs::perms::owner_all);
    Build();
    ExpectATrueRecord();
    EXPECT_TRUE(Baked() == baked);
  }
}

}  // namespace
}  // namespace bake
