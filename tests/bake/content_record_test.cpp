#include "engine/assets/content_record.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <xxhash.h>

#include <filesystem>
#include <functional>
#include <random>

#include "engine/base/files.h"
#include "support/rights_held.h"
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
    for (const char* path : {"models/robots/01.mesh", "pictures/large.qoi", "tables/a.csv", "tables/empty.csv"}) {
      files.push_back({path, DigestFile(folder / path).value()});
    }
  }

  void LayOut() {
    fs::remove_all(folder.Path());
    WriteFile(folder / "pictures/large.qoi", large);
    WriteFile(folder / "tables/a.csv", "a,b\n1,2\n");
    WriteFile(folder / "tables/empty.csv", "");
    WriteFile(folder / "models/robots/01.mesh", "mesh");
  }

  support::TempFolder folder;
  std::string large;
  std::vector<RecordedFile> files;
};

TEST_F(ContentRecordTest, DigestsAsOneHashWouldAndReadsBackAsWritten) {
  // Read in pieces, a file hashes as its bytes do in one.
  EXPECT_EQ(files[1].digest, (FileDigest{large.size(), XXH3_64bits(large.data(), large.size())}));
  EXPECT_EQ(files[1].digest, DigestBytes(large));
  EXPECT_EQ(files[3].digest, DigestBytes(""));

  const std::vector<RecordedFile> read = ParseContentRecord(FormatContentRecord(files));
  ASSERT_EQ(read.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(read[i].path, files[i].path);
    EXPECT_EQ(read[i].digest, files[i].digest);
  }
  EXPECT_FALSE(FindContentFault(folder.Path(), read));
  EXPECT_TRUE(FindContentFaults(folder.Path(), read).empty());
}

TEST_F(ContentRecordTest, NamesTheFirstRecordedFileThatIsNotAsItWasWritten) {
  struct Case {
    std::string what;
    std::function<void()> damage;
    std::string file;  ///< none when nothing is wrong
    ContentFault::Kind kind;
    uint64_t size;
  };
  const auto replace = [&](const std::string& file, const std::function<void(const std::string&)>& make) {
    return [&, file, make] {
      fs::remove(folder / file);
      make(folder / file);
    };
  };
  const std::vector<Case> cases = {
      {"removed", [&] { fs::remove(folder / "tables/a.csv"); }, "tables/a.csv", ContentFault::Missing, 0},
      {"a folder", replace("tables/empty.csv", [](const std::string& path) { fs::create_directory(path); }),
       "tables/empty.csv", ContentFault::NotAFile, 0},
      // Opening a named pipe would wait for a writer for ever.
      {"a pipe", replace("tables/a.csv", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }),
       "tables/a.csv", ContentFault::NotAFile, 0},
      {"a device", replace("tables/a.csv", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }),
       "tables/a.csv", ContentFault::NotAFile, 0},
      {"a link to a good copy",
       replace("tables/a.csv",
               [&](const std::string& path) {
                 WriteFile(folder / "elsewhere.csv", "a,b\n1,2\n");
                 fs::create_symlink(folder / "elsewhere.csv", path);
               }),
       "", ContentFault::Missing, 0},
      {"cut", [&] { WriteFile(folder / "pictures/large.qoi", large.substr(0, large.size() / 2)); },
       "pictures/large.qoi", ContentFault::Resized, large.size() / 2},
      {"changed", [&] { WriteFile(folder / "tables/a.csv", "a,b\n1,3\n"); }, "tables/a.csv", ContentFault::Changed, 8},
      {"changed in the second piece read",
       [&] {
         std::string spoilt = large;
         spoilt[1'500'000] ^= 1;
         WriteFile(folder / "pictures/large.qoi", spoilt);
       },
       "pictures/large.qoi", ContentFault::Changed, large.size()},
      // Of two, the first in the record's order, whichever is read first.
      {"two", [&] { fs::remove(folder / "tables/empty.csv"), WriteFile(folder / "models/robots/01.mesh", "MESH"); },
       "models/robots/01.mesh", ContentFault::Changed, 4},
      // Files that the build did not write are no fault.
      {"an extra file", [&] { WriteFile(folder / "tables/notes.txt", "mine"); }, "", ContentFault::Missing, 0},
  };
  for (const auto& [what, damage, file, kind, size] : cases) {
    SCOPED_TRACE(what);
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

TEST_F(ContentRecordTest, AFileOfAnotherSizeIsNotRead) {
  // Four gigabytes that take no room, in place of a file of four bytes, and that may not even be read: a check that
  // read them would take seconds, and then find it cannot.
  constexpr uint64_t kHuge = uint64_t(4) << 30;
  const fs::path mesh = folder / "models/robots/01.mesh";
  fs::resize_file(mesh, kHuge);
  fs::permissions(mesh, fs::perms::none);
  std::optional<ContentFault> fault;
  {
    const support::RightsHeld held;
    fault = FindContentFault(folder.Path(), files);
  }
  fs::permissions(mesh, fs::perms::owner_all);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind, ContentFault::Resized);
  EXPECT_EQ(fault->size, kHuge);
  EXPECT_FALSE(DigestFile(folder / "tables"));
}

/// Gives the text the hash of its lines, as a record carries it.
std::string Sealed(const std::string& lines) {
  return fmt::format("{}record {:016x}\n", lines, XXH3_64bits(lines.data(), lines.size()));
}

TEST(ContentRecord, ARecordThatIsNotWholeIsRefusedWithWhatIsWrong) {
  const std::string hash = "00000000000000ff";
  const std::string lines = "# about\nfiles 2\n" + hash + " 4 tables/a.csv\n" + hash + " 0 tables/b.csv\n";
  const std::string good = Sealed(lines);
  EXPECT_EQ(ParseContentRecord(good).at(0).digest, (FileDigest{4, 255}));
  const std::pair<std::string, std::string> cases[] = {
      {"", "it is empty"},
      {good.substr(0, good.size() - 1), "its last line is cut short"},
      {good.substr(0, good.size() / 2), "its last line is cut short"},
      {lines, "it does not end in the hash of its lines"},
      {good.substr(0, good.find(hash, 20)) + good.substr(good.find("record")),
       "its lines are not those it was written"},
      {good + hash + " 1 tables/c.csv\n", "it does not end in the hash"},
      // Upper-case digits are the same hash, but not what was written.
      {lines + "record 00000000000000FF\n", "it does not end in the hash"},
      {Sealed("# about\n"), "it lists no files"},
      {Sealed(lines.substr(0, lines.rfind(hash))), "it ends after 1 of the 2 files"},
      {Sealed(lines + hash + " 1 tables/c.csv\n"), "line 5 is one file more than the 2"},
      {Sealed("files two\n"), "line 1 should give the number of files"},
      {Sealed(hash + " 4 tables/a.csv\n"), "line 1 should give the number"},
      {Sealed("files 1\n0xff 4 tables/a.csv\n"), "line 2 is not"},
      {Sealed("files 1\n00000000000000fg 4 tables/a.csv\n"), "line 2 is not"},
      {Sealed("files 1\n" + hash + " -4 tables/a.csv\n"), "line 2 is not"},
      {Sealed("files 1\n" + hash + " 4\n"), "line 2 is not"},
      {Sealed("files 1\n" + hash + " 4 \n"), "line 2 is not"},
      // Even a record that hashes true must not send the check outside the content.
      {Sealed("files 1\n" + hash + " 4 /etc/passwd\n"), "line 2 is not"},
      {Sealed("files 1\n" + hash + " 4 tables/../../../etc/passwd\n"), "line 2 is not"},
  };
  for (const auto& [text, complaint] : cases) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { ParseContentRecord(text); }, testing::ThrowsMessage<Error>(HasSubstr(complaint)));
  }
}

TEST(ContentRecord, EveryBitFlippedAnywhereInTheRecordIsKnown) {
  const std::string good = FormatContentRecord({{"tables/a.csv", {4, 0x1234}}, {"sounds/b.wav", {17000, 99}}});
  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string spoilt = good;
      spoilt[at] = char(spoilt[at] ^ (1 << bit));
      EXPECT_THROW(ParseContentRecord(spoilt), Error) << "byte " << at << ", bit " << bit;
    }
  }
}

TEST(ContentRecord, ControlCharactersAreMaskedForTheTerminal) {
  const std::pair<std::string, std::string> cases[] = {
      {"tables/a.csv", "tables/a.csv"},
      {"tables/a.csv\rthe rest", "tables/a.csv?the rest"},
      {"a\nb\tc\x1b[2Jd\x7f", "a?b?c?[2Jd?"},
      {"e\xc2\x9b"
       "1m",
       "e?1m"},                                          // the one-byte escape of the second set, as UTF-8
      {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},  // letters and spaces beyond ASCII stay
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Printable(text), shown);
}

}  // namespace
}  // namespace engine
