#include <arpa/inet.h>

#include <csignal>
#include <thread>

#include "engine/base/bytes.h"
#include "engine/base/files.h"
#include "support/process.h"
#include "tests/play/long_play_test.h"

namespace play {
namespace {

using engine::Bitmap;
using support::Process;

/// Polls in real time, with patience enough for a slow machine under the sanitizers.
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

/// An X server with no monitor, and a hand to work it.
class VirtualDesktop {
 public:
  std::vector<std::string> On(std::vector<std::string> command) const {
    command.insert(command.begin(), {"env", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                     "DISPLAY=:" + std::to_string(std::stoi(_server.Output()))});
    return command;
  }

  bool IsUp() const { return _server.Output().ends_with('\n'); }

  /// Runs xdotool with those words, and gives what it printed.
  std::string Do(const std::string& words) const {
    Process hand(On({"xdotool", "-"}), words + "\n");
    hand.Wait();
    return hand.Output();
  }

  /// The mean difference, 0 to 255, between the picture and the screen's top left corner.
  double DifferenceFrom(const Bitmap& picture) const {
    // The server keeps its screen in an XWD file: a header of big-endian words, a palette, then BGRX pixels.
    constexpr int kHeaderBytes = 0, kLineBytes = 12, kPaletteEntries = 19, kPaletteEntryBytes = 12;
    const std::string file = engine::ReadFile(_screen / "Xvfb_screen0").value();
    const auto header = engine::ByteReader(file).Read<std::array<uint32_t, 25>>();
    const size_t pixels = ntohl(header[kHeaderBytes]) + ntohl(header[kPaletteEntries]) * kPaletteEntryBytes;
    double sum = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        for (int channel = 0; channel < 3; ++channel) {
          const uint8_t shown = file.at(pixels + y * ntohl(header[kLineBytes]) + x * 4 + 2 - channel);
          sum += std::abs(shown - picture.At(x, y)[channel]);
        }
      }
    }
    return sum / (3 * picture.width * picture.height);
  }

 private:
  support::TempFolder _screen;
  Process _server{{"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "640x800x24", "-fbdir", _screen.Path()}};
};

using WindowTest = LongPlayTest;

TEST_F(WindowTest, AFirstLaunchShowsTheDriversPictureMergesOnARealDragAndSavesWhenToldToEnd) {
  // A rehearsal, to learn what will be where.
  constexpr const char* kBuy = "BuyTurretButton.OnClicked";
  options.game.size = {270, 480};
  Start();
  ASSERT_TRUE(autoplay::Autoplayer(*game, 1).PlayUntil([] { return drive::FindButton(kBuy).has_value(); }, 60));
  game->Wait(10);
  const Bitmap expected = game->Capture();
  const glm::ivec2 buy = game->Pixels().ToPixels(drive::FindButton(kBuy)->point);
  const glm::ivec2 from = game->Pixels().ToPixels(drive::Slots().at(0).point);
  const glm::ivec2 to = game->Pixels().ToPixels(drive::Slots().at(1).point);
  SeedEra(Era::New);

  const VirtualDesktop desktop;
  ASSERT_TRUE(Eventually([&] { return desktop.IsUp(); }));
  Process real(desktop.On({Process::Program("rivet-rampart"), "--data-dir", folder.Path(), "--size", "270x480"}));
  ASSERT_TRUE(Eventually([&] {
    desktop.Do("search --onlyvisible --name 'Rivet Rampart' windowmove 0 0");
    // Clicks turn the comic's pages, and afterwards fall on the empty road.
    desktop.Do("mousemove 135 180 mousedown 1 sleep 0.1 mouseup 1");
    constexpr double kIdleMotion = 3;
    return desktop.DifferenceFrom(expected) < kIdleMotion;
  })) << desktop.DifferenceFrom(expected)
      << " off the driver's picture\n"
      << real.Errors();

  for (int robot = 0; robot < 2; ++robot) {
    desktop.Do(fmt::format("sleep 1 mousemove {} {} sleep 0.2 mousedown 1 sleep 0.5 mouseup 1", buy.x, buy.y));
  }
  desktop.Do(
      fmt::format("sleep 1 mousemove {} {} sleep 0.2 mousedown 1 sleep 0.5 mousemove {} {} sleep 1.5 mouseup 1 sleep 2",
                  from.x, from.y, to.x, to.y));
  real.Signal(SIGTERM);
  EXPECT_EQ(real.Wait(), 0) << real.Errors();
  EXPECT_THAT(engine::ReadFile(folder / "rivet-rampart.log").value(), testing::Not(testing::HasSubstr("\nerror: ")));

  Start();
  EXPECT_EQ(drive::Progress()["hasWatchedCartoon"].AsInt(), 1);
  EXPECT_EQ(drive::Slots()[0].level, 0);
  EXPECT_EQ(drive::Slots()[1].level, 2);
}

}  // namespace
}  // namespace play
