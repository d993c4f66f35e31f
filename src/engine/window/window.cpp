/*
 * Wraps SDL's window, OpenGL ES context and event queue. The constructor sets hints, starts the
 * video system and creates window and context in that order, and Native undoes it in reverse. Poll
 * turns SDL's events into the engine's own, and Present paces the frames. Letterbox is the shared
 * rule for where the picture lies, used for drawing and pointer alike.
 */
#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <algorithm>
#include <thread>

#include "engine/base/log.h"

namespace engine {
namespace {

using Kind = WindowEvent::Kind;

constexpr std::chrono::nanoseconds kFrameTime{1'000'000'000 / 60};
constexpr int kLongestSleepMs = 250;
/// Leaves room for the title bar.
constexpr float kLargestShareOfDisplay = 0.94f;
constexpr PixelSize kSmallestWindow{135, 240};

// Call it straight after the SDL call that failed, before another one replaces the error text.
[[noreturn]] void Fail(const std::string& what) { throw Error("{} ({})", what, SDL_GetError()); }

/// A software renderer frees its buffers every frame; handing them back to the system doubles frame times at random.
void KeepFreedMemory() {
#ifdef __GLIBC__
  // Blocks below 32 MB come from the heap instead of a mapping of their own, and the heap keeps up
  // to 512 MB of free memory at its top.
  constexpr int kMegabyte = 1 << 20;
  mallopt(M_TRIM_THRESHOLD, 512 * kMegabyte);
  mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
#endif
}

// Keeps the wanted size if it fits or the display's bounds are unknown. Otherwise it shrinks in
// proportion: 540 by 960 on a usable height of 800 becomes about 423 by 752.
PixelSize FitToDisplay(PixelSize wanted) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
  if (wanted.width <= usable.w && wanted.height <= usable.h) return wanted;
  return Letterbox({usable.w, static_cast<int>(usable.h * kLargestShareOfDisplay)}, wanted).Size();
}

/// SDL falls back on these when it finds no display, and the game would run unseen.
bool IsInvisibleDriver(std::string_view name) { return name == "offscreen" || name == "dummy"; }

}  // namespace

// The tighter side sets the scale: a 540 by 960 picture in a 1080 by 960 window keeps its size and
// starts at x 270. Neither side falls below 1, as ToPicture divides by them.
PixelRect Letterbox(PixelSize window, PixelSize picture) {
  const double scale = std::min(1.0 * window.width / picture.width, 1.0 * window.height / picture.height);
  const int width = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
  return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

// Also cleans up when the constructor throws halfway, since whatever wasn't created is still null.
struct Window::Native {
  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

Window::Window(const Options& options) : _options(options) {
  KeepFreedMemory();
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // With its handlers on, SDL turns SIGINT and SIGTERM into a quit event; offscreen, the signals
  // keep their usual effect.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.offscreen ? "1" : "0");
  if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
#if defined(__linux__) && !defined(__ANDROID__)
  // Trying Wayland where there is none makes its library print a complaint of its own.
  if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display to open a window on");
  // Made only once the video system has started, so that its destructor ends exactly what was
  // begun.
  _native = std::make_unique<Native>();
  // An invisible driver that was asked for through the hint is let through.
  if (!options.offscreen && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    throw Error("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)");
  }

  // SDL reads these attributes when it creates the window and context, so they must be set before.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const PixelSize size = options.offscreen ? options.size : FitToDisplay(options.size);
  _native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_native->window) _native->context = SDL_GL_CreateContext(_native->window);
  // The context stays null if the window failed too, so one check covers both.
  if (!_native->context) Fail("OpenGL ES 3 is not available; install a graphics driver or libgl1-mesa-dri");
  if (options.offscreen) return;
  SDL_SetWindowMinimumSize(_native->window, kSmallestWindow.width, kSmallestWindow.height);
  SDL_GL_SetSwapInterval(1);
  SDL_StopTextInput();
}

// Defined here because the unique_ptr needs the complete Native to delete it.
Window::~Window() = default;

// A `break` in the switch skips an event and goes on to the next, so nullopt means that the queue
// is empty.
std::optional<WindowEvent> Window::Poll() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    switch (event.type) {
      case SDL_QUIT:
        return WindowEvent{Kind::Quit};
      // SDL reports the first finger on a touch screen as the mouse.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        return WindowEvent{event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                           ToPicture(event.button.x, event.button.y)};
      case SDL_MOUSEMOTION:
        return WindowEvent{Kind::PointerMove, ToPicture(event.motion.x, event.motion.y)};
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (event.key.repeat) break;
        return WindowEvent{
            event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {}, SDL_GetKeyName(event.key.keysym.sym)};
      case SDL_WINDOWEVENT: {
        const auto change = event.window.event;
        const bool back = change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED;
        // While minimised only a return counts, otherwise only minimising, so Pause and Resume
        // strictly alternate.
        if (_minimised ? !back : change != SDL_WINDOWEVENT_MINIMIZED) break;
        _minimised = !_minimised;
        return WindowEvent{_minimised ? Kind::Pause : Kind::Resume};
      }
    }
  }
  return std::nullopt;
}

// Passing null leaves the event in the queue for Poll to fetch.
void Window::AwaitEvent() { SDL_WaitEventTimeout(nullptr, kLongestSleepMs); }

PixelSize Window::Size() const {
  if (_options.offscreen) return _options.size;
  // Follows the player's resizing from frame to frame.
  PixelSize drawable;
  SDL_GL_GetDrawableSize(_native->window, &drawable.width, &drawable.height);
  return drawable;
}

Vec2 Window::ToPicture(int x, int y) const {
  // Pointer events come in the desktop's points, of which a high-DPI screen has fewer than pixels.
  PixelSize points;
  SDL_GetWindowSize(_native->window, &points.width, &points.height);
  const PixelRect picture = Letterbox(points, _options.shape);
  // SDL counts y from the top, the picture from the bottom: with the picture filling 540 by 960
  // points, (135, 240) becomes (0.25, 0.75).
  return {static_cast<float>(x - picture.x) / picture.width, 1 - static_cast<float>(y - picture.y) / picture.height};
}

void Window::Present() {
  SDL_GL_SwapWindow(_native->window);
  // Frames on time keep an even rhythm. After a late one the rhythm restarts from now, so no burst
  // of short frames follows to catch up.
  _nextFrame = std::max(_nextFrame + kFrameTime, std::chrono::steady_clock::now());
  std::this_thread::sleep_until(_nextFrame);
}

void Window::SetIcon(const Bitmap& icon) {
  // The surface borrows the icon's pixels. SDL copies them for the window, so the surface can be
  // freed at once.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32,
                                         icon.width * Bitmap::kChannels, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(_native->window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace engine
