/*
 * Turns queued events into a state of the pointer and the keys that holds for a whole frame. The
 * Queue functions only append to the shared state; BeginFrame, which Engine::Step calls before the
 * components run, takes events out and works out what is held, pressed and released. The queries
 * read that result without changing it.
 */
#include "engine/input/input.h"

#include <cctype>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/static.h"

namespace engine {
namespace {

struct PointerEvent {
  enum class Kind { Move, Press, Release } kind;
  Vec2 position{0};
};

struct State {
  std::deque<PointerEvent> pointerEvents;
  Vec2 position{0};
  bool held = false, pressed = false, released = false;

  std::vector<std::pair<std::string, bool>> keyEvents;
  std::set<std::string> keysHeld, keysPressed, keysReleased;
};

Static<State> input;

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string Lowered(std::string_view name) {
  std::string lowered(name);
  for (char& letter : lowered) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return lowered;
}

bool Has(const std::set<std::string>& keys, std::string_view name) {
  return !keys.empty() && keys.contains(Lowered(name));
}

}  // namespace

Vec2 Input::PointerPosition() { return input->position; }
bool Input::PointerHeld() { return input->held; }
bool Input::PointerPressed() { return input->pressed; }
bool Input::PointerReleased() { return input->released; }

bool Input::KeyHeld(std::string_view name) { return Has(input->keysHeld, name); }
bool Input::KeyPressed(std::string_view name) { return Has(input->keysPressed, name); }
bool Input::KeyReleased(std::string_view name) { return Has(input->keysReleased, name); }

void Input::QueuePointerMove(Vec2 position) { input->pointerEvents.push_back({PointerEvent::Kind::Move, position}); }
void Input::QueuePointerPress(Vec2 position) {
  // The backdrop around the picture holds nothing to press, though the world may go on beyond the screen's edge.
  const bool onScreen =
      glm::all(glm::greaterThanEqual(position, Vec2(0))) && glm::all(glm::lessThanEqual(position, kScreenSize));
  input->pointerEvents.push_back({onScreen ? PointerEvent::Kind::Press : PointerEvent::Kind::Move, position});
}
void Input::QueuePointerRelease() { input->pointerEvents.push_back({PointerEvent::Kind::Release}); }
void Input::QueueKey(std::string_view name, bool down) { input->keyEvents.emplace_back(Lowered(name), down); }

void Input::BeginFrame() {
  input->pressed = input->released = false;
  // A queued Move, Press and Release take two frames: the first stops after the press, the second
  // sees the release. The event that ends the loop is popped before the condition is tested, so it
  // is not read twice.
  for (auto& events = input->pointerEvents; !events.empty() && !input->pressed && !input->released;
       events.pop_front()) {
    const PointerEvent& event = events.front();
    if (event.kind == PointerEvent::Kind::Release) {
      // A release with nothing held, as after a press off the screen, does not count, and the loop
      // goes on.
      input->released = std::exchange(input->held, false);
      continue;
    }
    input->position = event.position;
    if (event.kind == PointerEvent::Kind::Press) input->pressed = !std::exchange(input->held, true);
  }

  input->keysPressed.clear();
  input->keysReleased.clear();
  // Unlike pointer events, key events are all taken at once, so a key that goes down and up within
  // a frame counts as pressed and released but not as held.
  for (const auto& [name, down] : std::exchange(input->keyEvents, {})) {
    // A repeated down event finds the key already held and is no new press.
    if (down && input->keysHeld.insert(name).second) input->keysPressed.insert(name);
    if (!down && input->keysHeld.erase(name) > 0) input->keysReleased.insert(name);
  }
}

}  // namespace engine
