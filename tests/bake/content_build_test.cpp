#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "engine/assets/content_record.h"
#include "engine/base/files.h"
#include "support/process.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using support::Process;
using testing::HasSubstr;
using testing::Not;

/// A copy of content/ and a build folder of the content build alone, which bakes it with this build's baker.
class ContentBuildTest : public testing::Test {
 protected:
  ContentBuildTest() {
    fs::copy(RAMPART_SOURCE_FOLDER "/content", source, fs::copy_options::recursive);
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
    for (const auto& file : engine::RecordFolder(output)) present.push_back(file.path);
    EXPECT_EQ(paths, present);
    const auto fault = engine::FindContentFault(output, recorded);
    EXPECT_FALSE(fault) << fault->file->path;
  }

  support::TempFolder folder;
  const std::string source = folder / "content";
  const std::string build = folder / "build";
  const std::string output = folder / "build/share/rivet-rampart";
};

TEST_F(ContentBuildTest, TheRecordStaysTrueThroughIncrementalBuilds) {
  EXPECT_THAT(Build(), HasSubstr("Recording the baked content"));
  ExpectATrueRecord();

  const fs::path table = source + "/tables/SpinData.csv";
  fs::last_write_time(table, fs::last_write_time(table) + std::chrono::seconds(1));
  EXPECT_THAT(Build(), HasSubstr("Recording the baked content"));
  ExpectATrueRecord();

  // The table is baked anew, so the record must be made anew with it.
  engine::WriteFile(table, engine::ReadFile(table).value() + "8,1,0|1|0|0,1\n");
  EXPECT_THAT(Build(), HasSubstr("Recording the baked content"));
  ExpectATrueRecord();

  fs::remove(source + "/tables/offlinereward.csv");
  Build();
  ExpectATrueRecord();
  EXPECT_FALSE(fs::exists(output + "/tables/offlinereward.csv"));

  // Nothing changed, nothing to record; a record gone is made again.
  EXPECT_THAT(Build(), Not(HasSubstr("Recording")));
  fs::remove(output + "/" + std::string(engine::kContentRecordFile));
  EXPECT_THAT(Build(), HasSubstr("Recording the baked content"));
  ExpectATrueRecord();
}

}  // namespace
}  // namespace bake
