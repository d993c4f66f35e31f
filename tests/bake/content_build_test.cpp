#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <functional>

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
                       "Ninja", "-DCONTENT_SOURCE=" + source, "-DRAMPART_BAKE=" + Process::Program("rampart-bake")});
    EXPECT_EQ(configure.Wait(), 0) << configure.Output() << configure.Errors();
  }

  /// What the build said it did.
  std::string Build() {
    Process build({RAMPART_CMAKE, "--build", this->build, "--parallel", "4"});
    EXPECT_EQ(build.Wait(), 0) << build.Output() << build.Errors();
    return build.Output();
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
    EXPECT_THAT(said, Not(HasSubstr("Baking fonts")));
    ExpectATrueRecord();
    EXPECT_EQ(engine::ReadFile(record), baked);
    EXPECT_THAT(Build(), Not(HasSubstr("Baking")));
  }
}

}  // namespace
}  // namespace bake
