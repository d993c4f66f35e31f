#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <random>

#include "engine/base/files.h"
#include "support/process.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using support::Process;
using testing::HasSubstr;

/// A copy of the installed game whose content is linked to the real one, part by part, so that a case can take one
/// part away or spoil it without touching the build.
class BrokenInstallTest : public testing::Test {
 protected:
  BrokenInstallTest() {
    fs::create_directories(folder / "bin");
    fs::copy_file(Process::Program("rampart-drive"), program);
  }

  /// Links every part of the real content, except that `breakIt` may then change the copy.
  void Install(const std::function<void()>& breakIt) {
    fs::remove_all(content);
    fs::create_directories(content);
    for (const auto& part : fs::directory_iterator(engine::ContentRoot())) {
      fs::create_directory_symlink(part.path(), content / part.path().filename());
    }
    breakIt();
  }

  /// A folder of the copy that holds links to the real one's files, so that single files can be changed.
  fs::path OwnFolder(const std::string& name) {
    const fs::path own = content / name;
    fs::remove(own);
    fs::create_directory(own);
    for (const auto& file : fs::directory_iterator(engine::ContentRoot() + "/" + name)) {
      fs::create_symlink(file.path(), own / file.path().filename());
    }
    return own;
  }

  /// Makes every folder on the way to a file of the copy its own, and takes the file's link away.
  fs::path OwnFile(const std::string& file) {
    fs::path folderOnTheWay;
    for (const fs::path& part : fs::path(file).parent_path()) {
      folderOnTheWay /= part;
      if (fs::is_symlink(content / folderOnTheWay)) OwnFolder(folderOnTheWay);
    }
    fs::remove(content / file);
    return content / file;
  }

  /// Runs the game on the copy, beside a damaged save, and expects it to stop with one line that says `naming` and
  /// names the remedy, before it has touched the data folder.
  void ExpectAStopBeforeTheSave(const std::string& naming) {
    // A damaged save is moved aside as soon as it is read, so it shows whether the start got that far.
    const std::string damaged(2000, '?');
    fs::remove_all(data);
    engine::WriteFile(data + "/prefs.db", damaged);
    Process game({program, "--data-dir", data}, "wait 1\nquit\n");
    EXPECT_EQ(game.Wait(), 1);
    const std::string errors = game.Errors();
    EXPECT_THAT(errors, HasSubstr(naming));
    EXPECT_THAT(errors, HasSubstr("build the content"));
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), 1);
    EXPECT_EQ(engine::ReadFile(data + "/prefs.db"), damaged);
  }

  support::TempFolder folder;
  const std::string program = folder / "bin/rampart-drive";
  const fs::path content = folder / "share/rivet-rampart";
  const std::string data = folder / "data";
};

TEST_F(BrokenInstallTest, AMissingOrUnreadablePartStopsTheStartBeforeTheSaveIsRead) {
  struct Case {
    std::string naming;
    std::function<void()> breakIt;
  };
  const auto without = [&](const char* part) { return [this, part] { fs::remove(content / part); }; };
  const auto replaced = [&](const char* file, std::string bytes) {
    return [this, file, bytes] {
      const fs::path path = content / file;
      OwnFolder(path.parent_path().filename());
      fs::remove(path);
      engine::WriteFile(path, bytes);
    };
  };
  const std::vector<Case> cases = {
      {"the tables are missing", without("tables")},
      {"the scenes are missing", without("scenes")},
      {"the sounds are missing", without("sounds")},
      {"the pictures are missing", without("pictures")},
      {"the templates are missing", without("templates")},
      {"the models are missing", without("models")},
      {"the animations are missing", without("animations")},
      {"the fonts are missing", without("fonts")},
      {"the shaders are missing", without("shaders")},
      {"the wave table", without("streaming")},
      {"the sounds are missing", [&] { fs::remove(content / "sounds"), engine::WriteFile(content / "sounds", "x"); }},
      {"the templates are missing",
       [&] { fs::remove(content / "templates"), fs::create_directory(content / "templates"); }},
      {"scenes/Main.doc", [&] { fs::rename(OwnFolder("scenes") / "Main.doc", content / "scenes/Other.doc"); }},
      {"the font file", [&] { fs::remove(OwnFolder("fonts") / "sheet"); }},
      {"tables/leveldata.csv is missing", [&] { fs::remove(OwnFolder("tables") / "leveldata.csv"); }},
      {"tables/ContentGuide.csv is missing or cannot be read",
       [&] {
         const fs::path table = OwnFolder("tables") / "ContentGuide.csv";
         fs::remove(table);
         fs::create_directory(table);
       }},
      {"tables/mechadata.csv cannot be decoded", replaced("tables/mechadata.csv", "\xFF\xFElevel,merge_exp")},
      {"tables/TaskData.csv has no rows", replaced("tables/TaskData.csv", "id,type\n")},
  };
  for (const auto& [naming, breakIt] : cases) {
    SCOPED_TRACE(naming);
    Install(breakIt);
    ExpectAStopBeforeTheSave(naming);
  }

  Install([] {});
  Process game({program, "--data-dir", data}, "wait 1\nquit\n");
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
  EXPECT_TRUE(fs::exists(data + "/prefs.db.damaged-1"));
}

TEST_F(BrokenInstallTest, AFileThatIsNotWhatTheBuildWroteStopsTheStartBeforeTheSaveIsRead) {
  // Each of these reads well enough to play on, wrongly, when nothing compares it with what the build wrote.
  enum Damage { Missing, CutInHalf, RandomText, OneByteChanged };
  struct Case {
    std::string file;
    Damage damage;
  };
  const std::vector<Case> cases = {
      {"tables/SpinData.csv", CutInHalf},    // the wheel showed 4 of its 8 sectors
      {"tables/stagedata.csv", RandomText},  // garbage rows with as many bytes
      {"tables/mechadata.csv", OneByteChanged},
      {"templates/UI/FormShop.doc", OneByteChanged},
      {"scenes/Main.doc", CutInHalf},
      {"sounds/arc_1.wav", Missing},
      {"animations/robot.doc", Missing},
      {"pictures/1.qoi", CutInHalf},
      {"models/robots/01.mesh", OneByteChanged},
      {"shaders/glossy.frag", RandomText},
      {"fonts/metrics", OneByteChanged},
      {"content.record", Missing},
      {"content.record", CutInHalf},
  };
  std::mt19937 random(7);
  for (const auto& [file, damage] : cases) {
    SCOPED_TRACE(file);
    const std::string bytes = engine::ReadContent(file).value();
    Install([&] {
      const fs::path path = OwnFile(file);
      std::string spoilt = bytes;
      if (damage == CutInHalf) spoilt.resize(bytes.size() / 2);
      if (damage == OneByteChanged) spoilt[bytes.size() / 2] ^= 1;
      if (damage == RandomText) {
        constexpr std::string_view kText = "0123456789,,,,abcdef|\n";
        for (char& next : spoilt) next = kText[random() % kText.size()];
      }
      if (damage != Missing) engine::WriteFile(path, spoilt);
    });
    const std::string named = (content / file).string();
    if (file == "content.record") {
      ExpectAStopBeforeTheSave(named + (damage == Missing ? " is missing or cannot be read" : " is damaged"));
    } else if (damage == Missing) {
      ExpectAStopBeforeTheSave(named + " is missing or cannot be read");
    } else if (damage == CutInHalf) {
      ExpectAStopBeforeTheSave(fmt::format("{} is damaged (it has {} bytes where the build wrote {})", named,
                                           bytes.size() / 2, bytes.size()));
    } else {
      ExpectAStopBeforeTheSave(named + " is damaged (its contents are not what the build wrote)");
    }
  }

  // A file that the build did not write is no fault.
  Install([&] { engine::WriteFile(OwnFile("tables/notes.txt"), "mine"); });
  Process game({program, "--data-dir", data}, "wait 1\nquit\n");
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

}  // namespace
}  // namespace app
