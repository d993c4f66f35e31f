#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/assets/content_record.h"
#include "engine/base/files.h"
#include "support/process.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using support::Process;
using testing::HasSubstr;
using testing::Not;

/// A small stand-in for content/ that every step of the bake has something of, and a build folder of the content
/// build alone, which bakes it with this build's baker.
class ContentBuildTest : public testing::Test {
 protected:
  ContentBuildTest() {
    fs::copy(RAMPART_SOURCE_FOLDER "/tests/bake/content_build/content", source, fs::copy_options::recursive);
    Process configure({RAMPART_CMAKE, "-S", RAMPART_SOURCE_FOLDER "/tests/bake/content_build", "-B", build, "-G",
                       "Ninja", "-DCONTENT_SOURCE=" + source, "-DRAMPART_BAKE=" + Process::Program("rampart-bake"),
                       "-DRAMPART_CHECK=" + Process::Program("rampart-check")});
    EXPECT_EQ(configure.Wait(), 0) << configure.Output() << configure.Errors();
  }

  /// What the build said it did, when it ends as `status` says.
  std::string Build(int status = 0) {
    Process build({RAMPART_CMAKE, "--build", this->build, "--parallel", "4"});
    EXPECT_EQ(build.Wait(), status) << build.Output() << build.Errors();
    return build.Output();
  }

  /// Every regular file under the output, with its bytes.
  std::map<std::string, std::string> Baked() const {
    std::map<std::string, std::string> files;
    for (const auto& file : fs::recursive_directory_iterator(output)) {
      if (file.is_regular_file())
        files[file.path().lexically_relative(output).generic_string()] = engine::ReadFile(file.path()).value();
    }
    return files;
  }

  /// The record lists every baked file, and each as it is.
  void ExpectATrueRecord() {
    const std::vector<engine::RecordedFile> recorded =
        engine::ParseContentRecord(engine::ReadFile(output + "/" + std::string(engine::kContentRecordFile)).value());
    std::vector<std::string> paths, present;
    for (const auto& file : recorded) paths.push_back(file.path);
    for (const auto& file : fs::recursive_directory_iterator(output)) {
      const std::string path = file.path().lexically_relative(output).generic_string();
      if (file.is_regular_file() && path != engine::kContentRecordFile) present.push_back(path);
    }
    std::ranges::sort(present);
    EXPECT_EQ(paths, present);
    const auto fault = engine::FindContentFault(output, recorded);
    EXPECT_FALSE(fault) << fault->file->path;
  }

  /// Flips a bit in the middle of a baked file and gives it back its time, as a copy or an editor might leave it.
  void ChangeInPlace(const std::string& file) {
    const std::string path = output + "/" + file;
    const fs::file_time_type time = fs::last_write_time(path);
    std::string bytes = engine::ReadFile(path).value();
    bytes[bytes.size() / 2] ^= 1;
    engine::WriteFile(path, bytes);
    fs::last_write_time(path, time);
  }

  support::TempFolder folder;
  const std::string source = folder / "content";
  const std::string build = folder / "build";
  const std::string output = folder / "build/share/rivet-rampart";
};

TEST_F(ContentBuildTest, TheRecordStaysTrueThroughIncrementalBuilds) {
  const std::string first = Build();
  for (const char* step : {"files", "models", "sounds", "fonts", "pictures", "templates"}) {
    EXPECT_THAT(first, HasSubstr(fmt::format("Baking {}", step)));
  }
  EXPECT_THAT(first, HasSubstr("Recording the baked content"));
  ExpectATrueRecord();
  // Nothing changed, nothing to bake or record.
  EXPECT_THAT(Build(), Not(HasSubstr("Baking"))) << "once";
  EXPECT_THAT(Build(), Not(HasSubstr("Recording"))) << "twice";

  const fs::path table = source + "/tables/things.csv";
  fs::last_write_time(table, fs::last_write_time(table) + std::chrono::seconds(1));
  EXPECT_THAT(Build(), HasSubstr("Recording the baked content"));
  ExpectATrueRecord();

  // The table is baked anew, so the record must be made anew with it.
  engine::WriteFile(table, engine::ReadFile(table).value() + "2,two\n");
  EXPECT_THAT(Build(), HasSubstr("Recording the baked content"));
  ExpectATrueRecord();
  EXPECT_EQ(engine::ReadFile(output + "/tables/things.csv"), engine::ReadFile(table));

  fs::remove(source + "/tables/spare.csv");
  Build();
  ExpectATrueRecord();
  EXPECT_FALSE(fs::exists(output + "/tables/spare.csv"));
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
      // A record made anew lists what the steps wrote, not what is there.
      {"the record removed, and a scene changed", [&] { fs::remove(record), ChangeInPlace("scenes/Main.doc"); },
       "templates"},
      {"the record changed in place", [&] { ChangeInPlace(std::string(engine::kContentRecordFile)); }, ""},
      {"what a step recorded removed, and a mesh changed",
       [&] { fs::remove(build + "/bake/models.record"), ChangeInPlace("models/props/crate.mesh"); }, "models"},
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

}  // namespace
}  // namespace bake
