/*
 * Turns lines of text into actions on a `Driver` and answers each line it reads with one JSON
 * value. A `Words` takes the line apart from the left, `Parse` picks the command by the first word
 * and returns a closure that holds its arguments, and `RunCommand` runs that closure once nothing
 * is left of the line. A standard exception on this path becomes an answer with `ok` false, so the
 * loop in `RunCommands` goes on to the next line.
 */
#include "drive/commands.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "engine/time/time.h"
#include "sdk/desktop/desktop.h"

namespace drive {
namespace {

using engine::Error;
using engine::Value;
using engine::Vec2;

/// The words of one line, taken from the left.
class Words {
 public:
  // Keeps only a view, so the line must outlive this object.
  explicit Words(std::string_view line) : _rest(Trimmed(line)) {}

  std::string Next() {
    if (_rest.empty()) throw Error("a word is missing");
    const std::string_view word = _rest.substr(0, _rest.find_first_of(kSpace));
    // For "tap 3 4" this gives "tap" and leaves "3 4". The last word has no space after it, so it
    // is taken whole and the rest becomes empty.
    _rest = Trimmed(_rest.substr(word.size()));
    return std::string(word);
  }

  /// The rest of the line, which may hold spaces.
  std::string Rest() {
    if (_rest.empty()) throw Error("a name is missing");
    return std::string(std::exchange(_rest, {}));
  }

  double Number() {
    constexpr double kLargest = 1e12;
    const std::string word = Next();
    const char* end = word.data() + word.size();
    double number = 0;
    // `from_chars` takes no leading plus, so it is stepped over. It does read "inf" and "nan": the
    // range test is negated because a comparison with NaN is false, and `stop != end` turns away
    // "12px".
    const auto [stop, error] = std::from_chars(word.data() + word.starts_with('+'), end, number);
    if (error != std::errc() || stop != end || !(std::abs(number) <= kLargest)) {
      throw Error("'{}' is not a usable number", word);
    }
    return number;
  }

  Vec2 Point(const PixelSpace& pixels) {
    const double x = Number();
    return pixels.ToScreen({x, Number()});
  }

  template <class T>
  T Choice(const std::map<std::string, T>& choices) {
    const std::string word = Next();
    if (!choices.contains(word)) throw Error("'{}' is not one of this command's choices", word);
    return choices.at(word);
  }

  void ExpectEnd() const {
    if (!_rest.empty()) throw Error("'{}' is too much for this command", _rest);
  }

 private:
  // `getline` leaves the carriage return of a CRLF line in place; without it here, "pause\r" would
  // be no known command.
  static constexpr std::string_view kSpace = " \t\r";

  static std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kSpace);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
  }

  std::string_view _rest;
};

Value TakeCalls() {
  Value::List calls;
  for (const sdk::Call& call : sdk::Desktop().calls.Take()) {
    calls.push_back(Value::Map{{"service", call.service}, {"call", call.call}, {"args", call.args}});
  }
  return calls;
}

Value TakeSounds(Driver& driver) {
  Value::List clips;
  for (const auto& sound : driver.Sounds().Take()) clips.push_back(sound.clip);
  return clips;
}

/// Reads a whole command before anything is done, so that a faulty one has no effect.
std::function<void()> Parse(Driver& driver, Words& words, Value& answer) {
  using sdk::AdBehaviour;
  using sdk::StoreBehaviour;
  // The closures run after this function has returned, so arguments are captured by value, while
  // `driver` and `answer` refer to the caller's objects. An argument in a capture is read when the
  // closure is made, not when it runs.
  const std::string command = words.Next();
  const PixelSpace& pixels = driver.Pixels();

  if (command == "wait") {
    const double seconds = words.Number();
    if (seconds < 0) throw Error("cannot wait a negative time");
    return [&, seconds] { driver.Wait(seconds); };
  }
  if (command == "press") return [&, point = words.Point(pixels)] { driver.Press(point); };
  if (command == "move") return [&, point = words.Point(pixels)] { driver.Move(point); };
  if (command == "release") return [&] { driver.Release(); };
  if (command == "tap") return [&, point = words.Point(pixels)] { driver.Tap(point); };
  if (command == "drag") {
    const Vec2 from = words.Point(pixels);
    // "drag 10 20 30 40" goes from pixel (10, 20) to pixel (30, 40).
    return [&, from, to = words.Point(pixels)] { driver.Drag(from, to); };
  }
  if (command == "button") return [&, name = words.Rest()] { driver.TapButton(name); };
  if (command == "key") return [&, name = words.Rest()] { driver.PressKey(name); };
  if (command == "pause") return [&] { driver.SetPaused(true); };
  if (command == "resume") return [&] { driver.SetPaused(false); };
  if (command == "clock") return [seconds = words.Number()] { engine::Time::JumpWallClock(seconds); };
  if (command == "ads") {
    const auto behaviour = words.Choice<AdBehaviour>({{"ready", AdBehaviour::Ready},
                                                      {"none", AdBehaviour::None},
                                                      {"skip", AdBehaviour::Skip},
                                                      {"fail", AdBehaviour::Fail}});
    return [behaviour] { sdk::Desktop().ads.SetBehaviour(behaviour); };
  }
  if (command == "billing") {
    const auto behaviour = words.Choice<StoreBehaviour>({{"buy", StoreBehaviour::Buy},
                                                         {"cancel", StoreBehaviour::Cancel},
                                                         {"fail", StoreBehaviour::Fail},
                                                         {"ask", StoreBehaviour::Ask}});
    return [behaviour] { sdk::Desktop().store.SetBehaviour(behaviour); };
  }
  if (command == "open") return [&, name = words.Rest()] { driver.OpenForm(name); };
  if (command == "shot") return [&, file = words.Rest()] { driver.Screenshot(file); };
  if (command == "state") {
    return [&] {
      // Described when the action runs, and set key by key beside `ok`, not under one key as calls
      // and sounds are.
      const Value state = DescribeState(driver.Pixels(), driver.ErrorCount());
      for (const auto& [key, value] : state.AsMap()) answer.Set(key, value);
    };
  }
  if (command == "calls") return [&] { answer.Set("calls", TakeCalls()); };
  if (command == "sounds") return [&] { answer.Set("sounds", TakeSounds(driver)); };
  if (command == "quit") return [&] { driver.Quit(); };
  throw Error("there is no command '{}'", command);
}

}  // namespace

// `answer` is made before the action, which may fill it. If the action throws, what it had filled
// in is dropped for the error. A blank line fails too, with "a word is missing".
Value RunCommand(Driver& driver, const std::string& line) {
  try {
    Value answer = Value::Map{{"ok", true}};
    Words words(line);
    const auto action = Parse(driver, words, answer);
    words.ExpectEnd();
    action();
    return answer;
  } catch (const std::exception& error) {
    return Value::Map{{"ok", false}, {"error", error.what()}};
  }
}

void RunCommands(Driver& driver, std::istream& input, std::ostream& output) {
  // `HasQuit` is asked before `getline`, so no further line is waited for after a quit.
  for (std::string line; output && !driver.HasQuit() && std::getline(input, line);) {
    // `endl` flushes, so a caller that waits for the answer before it sends its next line is not
    // left hanging.
    output << engine::ToJson(RunCommand(driver, line)) << std::endl;
  }
  // The end of the input or a failed output quits the driver as well.
  driver.Quit();
}

}  // namespace drive
