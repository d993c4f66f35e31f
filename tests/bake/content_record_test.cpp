#include "engine/assets/content_record.h"

#include <gmock/gmock.h>
#include <xxhash.h>

#include <filesystem>
#include <functional>
#include <random>

#include "engine/base/files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A few files as a bake leaves them, one of them larger than the buffer they are read through.
class ContentRecordTest : public testing::Test {
 protected:
  ContentRecordTest() {
    std::mt19937 random(3);
    large.resize(2'500'000);
    for (char& byte : large) byte = char(random());
    LayOut();
  }

  void LayOut() {
    fs::remove_all(folder.Path());
    WriteFile(folder / "pictures/large.qoi", large);
    WriteFile(folder / "tables/a.csv", "a,b\n1,2\n");
    WriteFile(folder / "tables/empty.csv", "");
    WriteFile(folder / "models/robots/01.mesh", "mesh");
    WriteFile(folder / std::string(kContentRecordFile), "an old record");
  }

  support::TempFolder folder;
  std::string large;
};

TEST_F(ContentRecordTest, ListsEveryFileButItselfAndReadsBackAsWritten) {
  const std::vector<RecordedFile> files = RecordFolder(folder.Path());
  std::vector<std::string> paths;
  for (const RecordedFile& file : files) paths.push_back(file.path);
  EXPECT_THAT(paths,
              testing::ElementsAre("models/robots/01.mesh", "pictures/large.qoi", "tables/a.csv", "tables/empty.csv"));
  // Read in pieces, it hashes as it would in one.
  EXPECT_EQ(files[1].digest, (FileDigest{large.size(), XXH3_64bits(large.data(), large.size())}));
  EXPECT_EQ(files[3].digest, (FileDigest{0, XXH3_64bits("", 0)}));

  const std::vector<RecordedFile> read = ParseContentRecord(FormatContentRecord(files));
  ASSERT_EQ(read.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(read[i].path, files[i].path);
    EXPECT_EQ(read[i].digest, files[i].digest);
  }
  EXPECT_FALSE(FindContentFault(folder.Path(), read));
}

TEST_F(ContentRecordTest, NamesTheFirstRecordedFileThatIsNotAsItWasWritten) {
  const std::vector<RecordedFile> files = RecordFolder(folder.Path());
  struct Case {
    std::function<void()> damage;
    std::string file;  ///< none when nothing is wrong
    ContentFault::Kind kind;
    uint64_t size;
  };
  const std::vector<Case> cases = {
      {[&] { fs::remove(folder / "tables/a.csv"); }, "tables/a.csv", ContentFault::Missing, 0},
      {[&] { fs::remove(folder / "tables/empty.csv"), fs::create_directory(folder / "tables/empty.csv"); },
       "tables/empty.csv", ContentFault::Missing, 0},
      {[&] { WriteFile(folder / "pictures/large.qoi", large.substr(0, large.size() / 2)); }, "pictures/large.qoi",
       ContentFault::Resized, large.size() / 2},
      {[&] { WriteFile(folder / "tables/a.csv", "a,b\n1,3\n"); }, "tables/a.csv", ContentFault::Changed, 8},
      {[&] {
         std::string spoilt = large;
         spoilt[1'500'000] ^= 1;  // in the second piece read
         WriteFile(folder / "pictures/large.qoi", spoilt);
       },
       "pictures/large.qoi", ContentFault::Changed, large.size()},
      // Of two, the first in the record's order, whichever is read first.
      {[&] { fs::remove(folder / "tables/empty.csv"), WriteFile(folder / "models/robots/01.mesh", "MESH"); },
       "models/robots/01.mesh", ContentFault::Changed, 4},
      // Files that the build did not write, the record among them, are no fault.
      {[&] { WriteFile(folder / "tables/notes.txt", "mine"), fs::remove(folder / std::string(kContentRecordFile)); },
       "", ContentFault::Missing, 0},
  };
  for (const auto& [damage, file, kind, size] : cases) {
    SCOPED_TRACE(file);
    LayOut();
    damage();
    const std::optional<ContentFault> fault = FindContentFault(folder.Path(), files);
    if (file.empty()) {
      EXPECT_FALSE(fault);
      continue;
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->file->path, file);
    EXPECT_EQ(fault->kind, kind);
    EXPECT_EQ(fault->size, size);
  }
}

TEST(ContentRecord, ARecordThatIsNotWholeIsRefusedWithTheLineAtFault) {
  const std::string hash = "00000000000000ff";
  const std::string good = "# about\nfiles 2\n" + hash + " 4 tables/a.csv\n" + hash + " 0 tables/b.csv\n";
  EXPECT_EQ(ParseContentRecord(good).at(0).digest, (FileDigest{4, 255}));
  const std::pair<std::string, std::string> cases[] = {
      {"", "it lists no files"},
      {"# about\n", "it lists no files"},
      {good.substr(0, good.size() / 2), "line 3 is cut short"},
      {good.substr(0, good.size() - 1), "line 4 is cut short"},
      {good.substr(0, good.find("tables/b")), "line 4 is cut short"},
      {good.substr(0, good.find("tables/b")) + "\n", "line 4 is not a hash, a size and a path"},
      {good.substr(0, good.rfind(hash)), "it ends after 1 of the 2 files"},
      {good + hash + " 1 tables/c.csv\n", "line 5 is one file more than the 2"},
      {"files two\n", "line 1 should give the number of files"},
      {hash + " 4 tables/a.csv\n", "line 1 should give the number"},
      {"files 1\n0xff 4 tables/a.csv\n", "line 2 is not"},
      {"files 1\n00000000000000fg 4 tables/a.csv\n", "line 2 is not"},
      {"files 1\n" + hash + " -4 tables/a.csv\n", "line 2 is not"},
      {"files 1\n" + hash + " 4\n", "line 2 is not"},
      {"files 1\n" + hash + " 4 \n", "line 2 is not"},
      // A damaged record must not send the check outside the content.
      {"files 1\n" + hash + " 4 /etc/passwd\n", "line 2 is not"},
      {"files 1\n" + hash + " 4 tables/../../../etc/passwd\n", "line 2 is not"},
  };
  for (const auto& [text, complaint] : cases) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { ParseContentRecord(text); }, testing::ThrowsMessage<Error>(HasSubstr(complaint)));
  }
}

}  // namespace
}  // namespace engine
