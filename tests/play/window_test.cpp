#include <arpa/inet.h>

#include <csignal>
#include <thread>

#include "core/progress/merge_progress.h"
#include "drive/commands.h"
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

/// Runs a line as a script would, and gives the answer.
engine::Value Command(drive::Driver& game, const std::string& line) {
  const engine::Value answer = drive::RunCommand(game, line);
  EXPECT_TRUE(answer["ok"].AsBool()) << line << ": " << engine::ToJson(answer);
  return answer;
}

/// The point of a button, by its handler or the end of its path, in the window's pixels as `state` gives it.
glm::ivec2 ButtonPixel(drive::Driver& game, const std::string& name) {
  const engine::Value state = Command(game, "state");
  for (const engine::Value& button : state["buttons"].AsList()) {
    const std::string handlers = engine::ToJson(button["handlers"]);
    if (button["path"].AsString().ends_with(name) || handlers.find('"' + name + '"') != std::string::npos) {
      return {button["x"].AsInt(), button["y"].AsInt()};
    }
  }
  ADD_FAILURE() << "no button " << name;
  return {};
}

using WideWindowTest = PlayTest;

TEST_F(WideWindowTest, TapsAndDragsLandOnWhatIsDrawnUnderThemAndTheBarsBesideThePictureReachNothing) {
  options.game.size = {1280, 800};
  StartPlaying();
  const Bitmap shot = game->Capture();
  ASSERT_EQ(shot.Size(), options.game.size);
  const auto color = [&](glm::ivec2 pixel) {
    const uint8_t* rgba = shot.At(pixel.x, pixel.y);
    return std::array<uint8_t, 3>{rgba[0], rgba[1], rgba[2]};
  };
  // The picture keeps the canvas's shape, as tall as the window and centred.
  constexpr int kLeftBar = 415, kRightBar = 865;
  for (const int y : {0, 400, 799}) {
    EXPECT_EQ(color({0, y}), color({kLeftBar - 1, y}));
    EXPECT_EQ(color({0, y}), color({kRightBar, y}));
    EXPECT_EQ(color({0, y}), color({1279, y}));
  }

  const glm::ivec2 buy = ButtonPixel(*game, "BuyTurretButton.OnClicked");
  EXPECT_NE(color(buy), color({0, buy.y})) << "the buy button is drawn where a tap reaches it";

  // On the bars: beside the buy button, and where a stretched picture would show the settings button.
  const float gold = game::MergeProgress::Instance().Gold();
  const glm::ivec2 bars[] = {{100, buy.y}, {1190, 29}, {1190, 770}};
  for (const glm::ivec2 bar : bars) Command(*game, fmt::format("tap {} {}", bar.x, bar.y));
  game->Wait(1);
  EXPECT_EQ(game::MergeProgress::Instance().Gold(), gold);
  EXPECT_FALSE(Shows("Vibration"));

  for (int robot = 0; robot < 2; ++robot) Command(*game, fmt::format("tap {} {}", buy.x, buy.y));
  ASSERT_EQ(drive::Slots()[1].level, 1);
  const engine::Value::List slots = Command(*game, "state")["slots"].AsList();
  Command(*game, fmt::format("drag {} {} {} {}", slots[0]["x"].AsInt(), slots[0]["y"].AsInt(), slots[1]["x"].AsInt(),
                             slots[1]["y"].AsInt()));
  game->Wait(1);
  EXPECT_EQ(drive::Slots()[0].level, 0);
  EXPECT_EQ(drive::Slots()[1].level, 2);

  // The new level's skill choice stays up through taps on the bars.
  ASSERT_TRUE(Shows("Tap the skill"));
  for (const glm::ivec2 bar : bars) Command(*game, fmt::format("tap {} {}", bar.x, bar.y));
  game->Wait(1);
  EXPECT_TRUE(Shows("Tap the skill"));
}

}  // namespace
}  // namespace play
