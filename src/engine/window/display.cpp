/*
 * Runs the frame loop and draws each frame. Run queues the waiting input, steps the engine by the
 * measured time, draws into an off-screen target and copies that to the window. The captures reuse
 * the same drawing but read the pixels back instead of showing them. A pointer to the living
 * display lets the free functions at the end reach it.
 */
#include "engine/window/display.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/sprite.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/scene_view.h"
#include "engine/render/world_painter.h"
#include "engine/window/pace_keeper.h"

namespace engine {
namespace {

using Stopwatch = std::chrono::steady_clock;

Display* current = nullptr;

// Reuses the target until the size or the sample count differs. This is how a change of the
// anti-aliasing setting reaches the next frame. Replacing it destroys the old target, so
// references to its parts must not be kept.
gl::RenderTarget& Fit(std::optional<gl::RenderTarget>& target, PixelSize size) {
  const int samples = Quality().antiAliasing;
  if (!target || target->Size() != size || target->Samples() != samples) target.emplace(size, samples);
  return *target;
}

void QueueInput(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  const Vec2 position = event.position * kScreenSize;
  if (event.kind == Kind::PointerDown) Input::QueuePointerPress(position);
  // A release also queues a move first, so that it happens where the pointer was lifted.
  if (event.kind == Kind::PointerMove || event.kind == Kind::PointerUp) Input::QueuePointerMove(position);
  if (event.kind == Kind::PointerUp) Input::QueuePointerRelease();
  if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) Input::QueueKey(event.key, event.kind == Kind::KeyDown);
}

/// What fills the window around the picture.
Color Backdrop() {
  const Ref<Camera> camera = Camera::Main();
  return (camera ? camera->backdrop : kBlack).WithAlpha(1);
}

/// The picture as the window shows it, centred at `area` of a window of `size` on the backdrop.
Bitmap Framed(Bitmap picture, PixelSize size, PixelRect area) {
  if (size == picture.Size()) return picture;
  const Color color = Backdrop();
  const auto byte = [](float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255));
  };
  const uint8_t backdrop[Bitmap::kChannels] = {byte(color.r), byte(color.g), byte(color.b), 255};
  Bitmap window(size);
  for (size_t i = 0; i < window.rgba.size(); i += Bitmap::kChannels) {
    std::copy_n(backdrop, Bitmap::kChannels, &window.rgba[i]);
  }
  // Copies row by row, so `area` must lie inside the window and be as large as the picture.
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.At(0, y), picture.width * Bitmap::kChannels, window.At(area.x, area.y + y));
  }
  return window;
}

// Divides the colours by alpha: 64 at alpha 128 becomes 127. Alpha 0 is left alone, as there is
// nothing to divide by, and colours brighter than their alpha stop at 255.
void Unpremultiply(Bitmap& bitmap) {
  for (size_t i = 0; i < bitmap.rgba.size(); i += Bitmap::kChannels) {
    const int alpha = bitmap.rgba[i + 3];
    for (size_t channel = i; channel < i + 3 && alpha > 0; ++channel) {
      bitmap.rgba[channel] = static_cast<uint8_t>(std::min(255, bitmap.rgba[channel] * 255 / alpha));
    }
  }
}

}  // namespace

struct Display::Painters {
  WorldPainter world;
  CanvasRenderer canvas;
  std::optional<gl::RenderTarget> screen;
  std::map<const Camera*, std::optional<gl::RenderTarget>> cameraTargets;
};

Display::Display(const Window::Options& options) : _window(options), _painters(std::make_unique<Painters>()) {
  current = this;
}

Display::~Display() { current = nullptr; }

void Display::Run(Engine& engine) {
  bool paused = false;
  PaceKeeper pace;
  for (auto lastFrame = Stopwatch::now();;) {
    while (const std::optional<WindowEvent> event = _window.Poll()) {
      if (event->kind == WindowEvent::Kind::Quit) return engine.Quit();
      if (event->kind == WindowEvent::Kind::Pause || event->kind == WindowEvent::Kind::Resume) {
        paused = event->kind == WindowEvent::Kind::Pause;
        engine.SetPaused(paused);
      }
      QueueInput(*event);
    }
    // Nothing is stepped or drawn during a pause, but the loop keeps polling, so Resume and Quit
    // still get through.
    if (paused) {
      _window.AwaitEvent();
      continue;
    }
    const auto now = Stopwatch::now();
    // Measures from the start of the last frame to the start of this one, so drawing and the wait
    // in Present count too.
    const double seconds = std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count();
    pace.Note(seconds);
    engine.Step(seconds);
    DrawFrame();
    Show();
  }
}

void Display::DrawCameraTextures() {
  const float pixelsPerUnit = _window.Picture().height / kScreenSize.y;
  // Takes all targets out of the map. Each enabled camera with a texture size fetches its own
  // back, and what remains in `unused` is freed on return.
  auto unused = std::exchange(_painters->cameraTargets, {});
  Camera::Enabled().ForEach([&](const Camera& camera) {
    // Scales canvas units to real pixels: if 1000 units are shown on 500 pixels, a 200-unit
    // texture gets 100.
    const PixelSize size{ToInt(camera.textureSize.x * pixelsPerUnit), ToInt(camera.textureSize.y * pixelsPerUnit)};
    if (size.width <= 0 || size.height <= 0) return;
    // For a new camera extract gives an empty node, whose insertion does nothing; the lookup below
    // then creates an empty slot for Fit to fill.
    _painters->cameraTargets.insert(unused.extract(&camera));
    _painters->world.Draw(CollectView(camera), Fit(_painters->cameraTargets[&camera], size));
  });
}

void Display::DrawFrame() {
  DrawCameraTextures();
  const gl::RenderTarget& screen = Fit(_painters->screen, _window.Picture().Size());
  Painter canvas;
  // The canvases are gathered before the world is drawn, because one that covers the screen makes
  // drawing the world needless.
  PaintCanvases(canvas);
  if (canvas.CoversScreen()) {
    screen.BeginFinal();
  } else {
    const Ref<Camera> camera = Camera::Main();
    DrawList view = camera ? CollectView(*camera) : DrawList{.background = kBlack};
    view.background.a = 1;
    _painters->world.Draw(view, screen);
  }
  _painters->canvas.Draw(canvas, {0, 0, screen.Size().width, screen.Size().height});
}

// Needs a DrawFrame before it, which creates the screen target. The clear fills the whole window,
// so the bars beside the picture get the backdrop.
void Display::Show() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const Color backdrop = Backdrop();
  glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  _painters->screen->CopyToWindow(_window.Picture());
  _window.Present();
}

void Display::Draw() {
  DrawFrame();
  glFinish();
}

Bitmap Display::Capture() {
  DrawFrame();
  return Framed(_painters->screen->Read(), _window.Size(), _window.Picture());
}

// Draws into a target of its own and leaves the screen's alone. Unlike in DrawFrame the background
// keeps its alpha, so the result can be transparent.
Bitmap Display::Capture(const Camera& camera) {
  const gl::RenderTarget target(_window.Picture().Size(), Quality().antiAliasing);
  _painters->world.Draw(CollectView(camera), target);
  Bitmap picture = target.Read();
  Unpremultiply(picture);
  return picture;
}

void Display::SetIcon(const Sprite& icon) {
  const SpriteInfo& info = icon.Info();
  const Bitmap page = LoadPicturePage(info.page);
  const Vec2 pageSize(page.width, page.height);
  // The corners may be swapped on either axis, hence min and abs: 0.75 and 0.25 on a 256-pixel
  // page give corner 64 and size 128.
  const Vec2 corner = glm::min(info.uvBottomLeft, info.uvTopRight) * pageSize;
  const Vec2 size = glm::abs(info.uvTopRight - info.uvBottomLeft) * pageSize;
  Bitmap picture = page.Cropped({ToInt(corner.x), ToInt(corner.y), ToInt(size.x), ToInt(size.y)});
  Unpremultiply(picture);
  _window.SetIcon(picture);
}

int Display::TriangleCount() const { return _painters->world.TriangleCount(); }

// Null without a display, or when the camera got no target in the last drawing. Don't keep the
// pointer: a later frame may replace or free the target.
const gl::Texture* CameraTexture(const Camera& camera) {
  if (!current) return nullptr;
  const auto& targets = current->_painters->cameraTargets;
  const auto found = targets.find(&camera);
  return found == targets.end() ? nullptr : &found->second->Color();
}

std::optional<Bitmap> CaptureScreen() { return current ? std::optional(current->Capture()) : std::nullopt; }

std::optional<Bitmap> CaptureCamera(const Camera& camera) {
  return current ? std::optional(current->Capture(camera)) : std::nullopt;
}

}  // namespace engine
