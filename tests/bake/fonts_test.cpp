#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "bake/steps.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "support/temp_folder.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

/// What the fonts step says of the real fonts.yaml with its first `from` replaced by `to`, in which "$FOLDER" stands
/// for a folder that holds an empty file `empty.otf` and a folder `fonts`. That folder is left out of the line.
std::string BakeChangedFonts(const std::string& from, std::string to) {
  const support::TempFolder folder;
  std::string recipe = engine::ReadFile(RAMPART_SOURCE_FOLDER "/content/fonts.yaml").value();
  const size_t at = recipe.find(from);
  if (at == recipe.npos) return from + " is not in fonts.yaml";
  if (const size_t mark = to.find("$FOLDER"); mark != to.npos) to.replace(mark, 7, folder.Path());
  engine::WriteFile(folder / "content/fonts.yaml", recipe.replace(at, from.size(), to));
  engine::WriteFile(folder / "empty.otf", "");
  fs::create_directories(folder / "fonts");
  try {
    BakeFonts({folder / "content", folder / "out", folder / "work"});
    return "it baked";
  } catch (const engine::Error& error) {
    std::string said = error.what();
    if (const size_t place = said.find(folder.Path()); place != said.npos) said.erase(place, folder.Path().size());
    return said;
  }
}

const std::string kTitle = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf";

// A path names what stands there, and a device is not read, however long it would go on.
TEST(FontMistakes, APathSaysWhatStandsThereInsteadOfAFont) {
  const auto started = std::chrono::steady_clock::now();
  for (const auto& [path, line] : std::map<std::string, std::string>{
           {"/usr/share/fonts", "content/fonts.yaml:2: this is a folder; name a font file"},
           {"$FOLDER/fonts", "content/fonts.yaml:2: this is a folder; name a font file"},
           {"/dev/zero", "content/fonts.yaml:2: this is a device, a pipe or a socket, and no file"},
           {"/dev/null", "content/fonts.yaml:2: this is a device, a pipe or a socket, and no file"},
           {"$FOLDER/empty.otf", "content/fonts.yaml:2: this file is empty"},
           {"/usr/share/fonts/None.otf", "content/fonts.yaml:2: this font is not installed"},
       }) {
    EXPECT_THAT(BakeChangedFonts(kTitle, path), StartsWith(line)) << path;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// However often a character is listed, the step looks at each listing once, and names the second.
TEST(FontMistakes, ACharacterListedTwiceIsNamedAtOnceAtItsLine) {
  const auto started = std::chrono::steady_clock::now();
  for (const auto& [characters, line] : std::map<std::string, std::string>{
           {"€€", "content/fonts.yaml:4: '€' (U+20AC) is listed twice"},
           {std::string(600'000, '!'), "content/fonts.yaml:4: '!' (U+0021) is listed twice, since all printable"},
           {[] {
              std::string many;
              for (int i = 0; i < 200'000; ++i) many += "£";
              return many;
            }(),
            "content/fonts.yaml:4: '£' (U+00A3) is listed twice"},
       }) {
    EXPECT_THAT(BakeChangedFonts("characters: \"", "characters: \"" + characters), StartsWith(line));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

}  // namespace
}  // namespace bake
