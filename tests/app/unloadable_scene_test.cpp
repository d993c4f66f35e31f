#include <gmock/gmock.h>

#include <filesystem>

#include "engine/assets/content_record.h"
#include "engine/assets/documents.h"
#include "engine/base/files.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using support::Process;
using testing::HasSubstr;

/// An installed copy of the game whose scene is the build's own but for one change, recorded as if the build had
/// written it, as a build from before the scenes were checked could have.
class UnloadableSceneTest : public testing::Test {
 protected:
  UnloadableSceneTest() {
    fs::create_directories(folder / "bin");
    fs::copy_file(Process::Program("rampart-drive"), program);
    fs::create_directories(content / "scenes");
    for (const auto& part : fs::directory_iterator(engine::ContentRoot())) {
      const std::string name = part.path().filename();
      if (name != "scenes" && name != engine::kContentRecordFile) fs::create_symlink(part.path(), content / name);
    }
  }

  /// Gives the copy a first scene with these objects, and a record that says the build wrote it.
  void InstallScene(const engine::Value& children) {
    engine::Value scene = engine::LoadDocument("scenes/Main").value();
    scene.Set("children", children);
    const std::string bytes = engine::Pack(scene);
    engine::WriteFile(content / "scenes/Main.doc", bytes);
    std::vector<engine::RecordedFile> files =
        engine::ParseContentRecord(engine::ReadContent(std::string(engine::kContentRecordFile)).value());
    for (engine::RecordedFile& file : files) {
      if (file.path == "scenes/Main.doc") file.digest = engine::DigestBytes(bytes);
    }
    fs::remove(content / engine::kContentRecordFile);
    engine::WriteFile(content / engine::kContentRecordFile, engine::FormatContentRecord(files));
  }

  support::TempFolder folder;
  const std::string program = folder / "bin/rampart-drive";
  const fs::path content = folder / "share/rivet-rampart";
  const std::string data = folder / "data";
};

TEST_F(UnloadableSceneTest, AFirstSceneThatCannotLoadStopsTheStartWithOneLineBeforeTheSaveIsRead) {
  const engine::Value scene = engine::LoadDocument("scenes/Main").value();
  const auto with = [&](const engine::Value& extra) {
    engine::Value children = scene["children"];
    children.AsList().push_back(extra);
    return children;
  };
  const auto parse = [](std::string_view json) { return engine::ParseJson(json).value(); };
  struct Case {
    std::string naming;
    engine::Value children;
  };
  // Each of these started, logged that it could not load scene 0 and left the window on nothing.
  const std::vector<Case> cases = {
      {"'NoSuchPart' is no key of an object", with(parse(R"({"name": "Extra", "NoSuchPart": {}})"))},
      {"there is no object 'Nowhere'", with(parse(R"({"name": "Extra", "ScrollView": {"content": "Nowhere"}})"))},
      {"'size' has 1e+308, beyond what the game can use",
       with(parse(R"({"name": "Extra", "RectTransform": {"size": [1e308, 10]}})"))},
      {"the scene 'Main' has no objects", engine::Value::List()},
  };
  for (const auto& [naming, children] : cases) {
    SCOPED_TRACE(naming);
    InstallScene(children);
    // A save that is damaged is moved aside as soon as it is read, so it shows whether the start got that far.
    const std::string damaged(2000, '?');
    fs::remove_all(data);
    engine::WriteFile(data + "/prefs.db", damaged);
    Process game({"timeout", "60", program, "--data-dir", data}, "wait 1\nstate\nquit\n");
    EXPECT_EQ(game.Wait(), 1);
    const std::string errors = game.Errors();
    EXPECT_THAT(errors, HasSubstr("the scene Main in " + content.string() + " cannot load: "));
    EXPECT_THAT(errors, HasSubstr(naming));
    EXPECT_THAT(errors, HasSubstr("install the game again"));
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    EXPECT_EQ(engine::ReadFile(data + "/prefs.db"), damaged);
    EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), 1);
  }

  InstallScene(scene["children"]);
  Process game({"timeout", "60", program, "--data-dir", data}, "wait 1\nquit\n");
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

}  // namespace
}  // namespace app
