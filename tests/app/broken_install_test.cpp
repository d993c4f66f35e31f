#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

#include "app/content_check.h"
#include "engine/assets/content_record.h"
#include "engine/base/files.h"
#include "support/process.h"
#include "support/rights_held.h"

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

  /// Gives the copy a record of its own, in which `file` has these bytes, as if the build had written them.
  void Rerecord(const std::string& file, const std::string& bytes) {
    std::vector<engine::RecordedFile> files = engine::ParseContentRecord(engine::ReadContent(kRecord).value());
    for (engine::RecordedFile& recorded : files) {
      if (recorded.path == file) recorded.digest = engine::DigestBytes(bytes);
    }
    fs::remove(content / kRecord);
    engine::WriteFile(content / kRecord, engine::FormatContentRecord(files));
  }

  /// Runs the game on the copy, beside a damaged save, and expects it to stop with one line that says `naming` and
  /// names the remedy, before it has touched the data folder.
  void ExpectAStopBeforeTheSave(const std::string& naming) {
    // A damaged save is moved aside as soon as it is read, so it shows whether the start got that far.
    const std::string damaged(2000, '?');
    fs::remove_all(data);
    engine::WriteFile(data + "/prefs.db", damaged);
    // A start that waits for ever fails here instead of holding up the tests.
    Process game({"timeout", "60", program, "--data-dir", data}, "wait 1\nquit\n");
    EXPECT_EQ(game.Wait(), 1);
    const std::string errors = game.Errors();
    EXPECT_THAT(errors, HasSubstr(naming));
    EXPECT_THAT(errors, HasSubstr("install the game again (cmake --install build --prefix " + folder.Path() + ")"));
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    EXPECT_FALSE(std::ranges::any_of(errors, [](char c) { return c == '\r' || c == '\x1b'; })) << errors;
    EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), 1);
    EXPECT_EQ(engine::ReadFile(data + "/prefs.db"), damaged);
  }

  static constexpr std::string_view kRecord = engine::kContentRecordFile;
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
      Rerecord(file, bytes);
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
      {"streaming/mytxt.txt is missing", without("streaming")},
      {"the sounds are missing", [&] { fs::remove(content / "sounds"), engine::WriteFile(content / "sounds", "x"); }},
      {"the templates are missing",
       [&] { fs::remove(content / "templates"), fs::create_directory(content / "templates"); }},
      {"scenes/Main.doc", [&] { fs::rename(OwnFolder("scenes") / "Main.doc", content / "scenes/Other.doc"); }},
      {"fonts/sheet is missing or cannot be read", [&] { fs::remove(OwnFolder("fonts") / "sheet"); }},
      {"tables/leveldata.csv is missing", [&] { fs::remove(OwnFolder("tables") / "leveldata.csv"); }},
      {"tables/ContentGuide.csv is not a regular file",
       [&] {
         const fs::path table = OwnFolder("tables") / "ContentGuide.csv";
         fs::remove(table);
         fs::create_directory(table);
       }},
      // Tables that the build itself wrote wrongly.
      {"tables/mechadata.csv has a mistake on line 1: the text cannot be decoded",
       replaced("tables/mechadata.csv", "\xFF\xFElevel,merge_exp")},
      {"tables/TaskData.csv has a mistake on line 1: there are no rows under the header; mend "
       "content/tables/TaskData.csv",
       replaced("tables/TaskData.csv", "id,type\n")},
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
  enum Damage { Missing, CutInHalf, RandomText, OneByteChanged, Pipe, Device, Folder, Huge };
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
      // None of these may be opened or read: a pipe waits for a writer, a device never ends.
      {"sounds/arc_1.wav", Pipe},
      {"sounds/arc_2.wav", Device},
      {"models/robots/02.mesh", Folder},
      {"sounds/arc_3.wav", Huge},
      {"content.record", Missing},
      {"content.record", CutInHalf},
      {"content.record", OneByteChanged},
      {"content.record", Pipe},
      {"content.record", Huge},
  };
  constexpr uint64_t kHuge = uint64_t(4) << 30;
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
      if (damage == Pipe) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
      }
      if (damage == Device) fs::create_symlink("/dev/zero", path);
      if (damage == Folder) fs::create_directory(path);
      if (damage == Huge) engine::WriteFile(path, ""), fs::resize_file(path, kHuge);
      if (damage != Missing && damage < Pipe) engine::WriteFile(path, spoilt);
    });
    const std::string named = (content / file).string();
    if (file == "content.record") {
      const char* says = damage == Missing ? " is missing or cannot be read"
                         : damage == Pipe  ? " is not a regular file"
                                           : " is damaged";
      ExpectAStopBeforeTheSave("the record of the content " + named + says);
    } else if (damage == Pipe || damage == Device || damage == Folder) {
      ExpectAStopBeforeTheSave(named + " is not a regular file");
    } else if (damage == Huge) {
      ExpectAStopBeforeTheSave(fmt::format("{} is damaged (it has {} bytes where", named, kHuge));
    } else if (damage == Missing) {
      ExpectAStopBeforeTheSave(named + " is missing or cannot be read");
    } else if (damage == CutInHalf) {
      ExpectAStopBeforeTheSave(fmt::format("{} is damaged (it has {} bytes where the build wrote {})", named,
                                           bytes.size() / 2, bytes.size()));
    } else {
      ExpectAStopBeforeTheSave(named + " is damaged (its contents are not what the build wrote)");
    }
  }

  // A bit flipped anywhere in the record names the record, not a content file.
  const std::string record = engine::ReadContent(std::string(kRecord)).value();
  for (int flip = 0; flip < 6; ++flip) {
    const size_t at = random() % record.size();
    SCOPED_TRACE(at);
    Install([&] {
      std::string spoilt = record;
      spoilt[at] = char(spoilt[at] ^ (1 << (random() % 8)));
      engine::WriteFile(OwnFile(std::string(kRecord)), spoilt);
    });
    ExpectAStopBeforeTheSave("the record of the content " + (content / kRecord).string() + " is damaged");
  }

  // A path with a carriage return would let the rest of the line overwrite it on the terminal.
  Install([&] {
    std::vector<engine::RecordedFile> files = engine::ParseContentRecord(record);
    files.front().path += "\rall is well";
    fs::remove(content / kRecord);
    engine::WriteFile(content / kRecord, engine::FormatContentRecord(files));
  });
  ExpectAStopBeforeTheSave("?all is well is missing or cannot be read");

  // A file that the build did not write is no fault.
  Install([&] { engine::WriteFile(OwnFile("tables/notes.txt"), "mine"); });
  Process game({program, "--data-dir", data}, "wait 1\nquit\n");
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

TEST_F(BrokenInstallTest, AFolderThatMayNotBeReadIsNamedWithTheRightsItLacks) {
  // Installing again cannot mend these: the line says what the folder lacks, and not to install again. In a build
  // folder it asks for the rights that the build needs as well.
  struct Case {
    std::string folder;  ///< under the prefix
    fs::perms rights;
    std::string says;
    bool theirs = false;    ///< whether it belongs to another user
    bool building = false;  ///< whether the prefix is a build folder
  };
  const std::string root = "share/rivet-rampart";
  const std::vector<Case> cases = {
      {root, fs::perms::none,
       "content folder {} may not be read or searched (its mode is 000); give it those rights "
       "(chmod u+rx "},
      {root + "/sounds", fs::perms::none,
       "content folder {} may not be read or searched (its mode is 000); give it those rights (chmod u+rx "},
      {root + "/sounds", fs::perms::owner_write | fs::perms::owner_exec,
       "content folder {} may not be read (its mode is 300); give it those rights (chmod u+r "},
      {root + "/sounds", fs::perms::owner_read | fs::perms::owner_write,
       "content folder {} may not be searched (its mode is 600); give it those rights (chmod u+x "},
      {root + "/animations/gaits", fs::perms::none, "content folder {} may not be read or searched (its mode is 000)"},
      {root + "/sounds", fs::perms::owner_all,
       "content folder {} may not be read or searched (its mode is 700); its owner can give it", true},
      // The folder on the way need only be searched.
      {"share", fs::perms::none, "folder {} may not be searched (its mode is 000); give it those rights (chmod u+x "},
      {"share", fs::perms::owner_read | fs::perms::owner_write,
       "folder {} may not be searched (its mode is 600); give it those rights (chmod u+x "},
      {"share", fs::perms::owner_read | fs::perms::owner_write,
       "folder {0} may not be searched (its mode is 600); give it the rights that the build needs (chmod u+rwx {0})",
       false, true},
      {root + "/tables", fs::perms::none,
       "content folder {0} may not be read or searched (its mode is 000); give it the rights that the build needs "
       "(chmod u+rwx {0})",
       false, true},
  };
  const std::string real = engine::ContentRoot();
  for (const auto& [name, rights, says, theirs, building] : cases) {
    SCOPED_TRACE(name);
    Install([&] {
      fs::path folderOnTheWay;
      for (const fs::path& part : fs::path(name).lexically_relative(root)) {
        if (part != ".." && part != ".") OwnFolder(folderOnTheWay /= part);
      }
    });
    fs::remove(folder / "CMakeCache.txt");
    if (building) engine::WriteFile(folder / "CMakeCache.txt", "");
    const fs::path denied = folder / name;
    fs::permissions(denied, rights);
    if (theirs) {
      EXPECT_EQ(chown(denied.c_str(), 4321, 4321), 0);
    }
    engine::SetContentRoot(content);
    std::string line;
    {
      const support::RightsHeld held;
      try {
        CheckContent();
      } catch (const engine::Error& error) {
        line = error.what();
      }
    }
    engine::SetContentRoot(real);
    fs::permissions(denied, fs::perms::owner_all);
    EXPECT_THAT(line, HasSubstr("the " + fmt::format(fmt::runtime(says), denied.string())));
    EXPECT_THAT(line, testing::Not(HasSubstr("again")));
  }
  fs::remove(folder / "CMakeCache.txt");
}

TEST(ContentCheck, TheRemedyFitsWhereTheGameRuns) {
  const support::TempFolder prefix;
  const std::string root = prefix / "share/rivet-rampart";
  EXPECT_EQ(ContentRemedy(root), "install the game again (cmake --install build --prefix " + prefix.Path() + ")");
  engine::WriteFile(prefix / "CMakeCache.txt", "");
  EXPECT_EQ(ContentRemedy(root), "build the content again (cmake --build " + prefix.Path() + ")");
  EXPECT_THAT(ContentRemedy("/a\rb/share/rivet-rampart"), HasSubstr("/a?b)"));
}

TEST(ContentCheck, AFolderFoundWholeIsCheckedOncePerProcess) {
  const std::string real = engine::ContentRoot();
  const support::TempFolder first, second;
  for (const support::TempFolder* copy : {&first, &second}) {
    for (const auto& part : fs::directory_iterator(real)) {
      fs::create_directory_symlink(part.path(), fs::path(copy->Path()) / part.path().filename());
    }
    fs::remove(fs::path(copy->Path()) / "sounds");
    fs::create_directory(fs::path(copy->Path()) / "sounds");
    for (const auto& sound : fs::directory_iterator(real + "/sounds")) {
      fs::create_symlink(sound.path(), fs::path(copy->Path()) / "sounds" / sound.path().filename());
    }
  }
  engine::SetContentRoot(first.Path());
  EXPECT_NO_THROW(CheckContent());
  fs::remove(first / "sounds/arc_1.wav");
  EXPECT_NO_THROW(CheckContent());
  engine::SetContentRoot(second.Path());
  fs::remove(second / "sounds/arc_1.wav");
  EXPECT_THAT([] { CheckContent(); }, testing::ThrowsMessage<engine::Error>(HasSubstr("sounds/arc_1.wav is missing")));
  engine::SetContentRoot(real);
}

/// Flips a bit in the middle of a file and gives it back its time, so that only its contents show the change.
void ChangeInPlace(const fs::path& path) {
  const fs::file_time_type time = fs::last_write_time(path);
  std::string bytes = engine::ReadFile(path).value();
  bytes[bytes.size() / 2] ^= 1;
  engine::WriteFile(path, bytes);
  fs::last_write_time(path, time);
}

TEST(InstallTest, InstallingAgainMendsADamagedCopy) {
  const support::TempFolder prefix;
  const std::string build = fs::path(Process::Program("rampart-drive")).parent_path().parent_path();
  const auto install = [&] {
    Process installing({"cmake", "--install", build, "--prefix", prefix.Path()});
    EXPECT_EQ(installing.Wait(), 0) << installing.Output() << installing.Errors();
  };
  const auto start = [&] {
    Process game({"timeout", "60", prefix / "bin/rampart-drive", "--data-dir", prefix / "data"}, "quit\n");
    const int status = game.Wait();
    return std::pair(status, game.Errors());
  };
  install();
  // The driver is not installed; beside the game it finds the installed content as the game does.
  fs::copy_file(Process::Program("rampart-drive"), prefix / "bin/rampart-drive");
  ASSERT_EQ(start().first, 0) << start().second;

  const fs::path content = prefix / "share/rivet-rampart";
  const support::TempFolder elsewhere;
  engine::WriteFile(elsewhere / "mine.wav", "not for the game");
  const std::vector<std::function<void()>> damages = {
      [&] { ChangeInPlace(content / "tables/SpinData.csv"); },
      [&] { ChangeInPlace(content / "models/robots/01.mesh"); },
      [&] { ChangeInPlace(content / engine::kContentRecordFile); },
      [&] {
        fs::remove(content / "sounds/arc_1.wav"),
            fs::create_symlink(elsewhere / "mine.wav", content / "sounds/arc_1.wav");
      },
      [&] {
        fs::remove(content / "sounds/arc_2.wav");
        EXPECT_EQ(mkfifo((content / "sounds/arc_2.wav").c_str(), 0600), 0);
      },
      [&] {
        fs::remove_all(content / "animations"), fs::create_directory_symlink(elsewhere.Path(), content / "animations");
      },
      // What stands in the place of the content's own folders.
      [&] { fs::remove_all(content), engine::WriteFile(content, "x"); },
      [&] {
        fs::remove_all(content);
        EXPECT_EQ(mkfifo(content.c_str(), 0600), 0);
      },
      [&] { fs::remove_all(prefix / "share"), fs::create_symlink(elsewhere / "gone", prefix / "share"); },
  };
  for (size_t i = 0; i < damages.size(); ++i) {
    SCOPED_TRACE(i);
    damages[i]();
    const auto [status, errors] = start();
    EXPECT_EQ(status, 1);
    EXPECT_THAT(errors, HasSubstr("install the game again (cmake --install build --prefix " + prefix.Path() + ")"));
    install();
    EXPECT_EQ(start().first, 0) << errors;
  }
  // What the links pointed to is left as it was.
  EXPECT_EQ(engine::ReadFile(elsewhere / "mine.wav"), "not for the game");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.Path()), {}), 1);
  EXPECT_FALSE(fs::is_symlink(content / "sounds/arc_1.wav"));
}

}  // namespace
}  // namespace app
