#pragma once

#include "tools/prelude.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// Shows a long text as a column of rows.
class LogTextShow : public Component {
 public:
  static constexpr size_t kRowCharacters = 1000;

  static void Describe(Schema<LogTextShow>& schema);
  static std::vector<std::string> split(std::string_view text, size_t rowCharacters);
  /// That many digits, counting 0 to 9 over and over.
  static std::string getStringByCharCount(int count);

  /// Replaces what is shown.
  void push(const std::string& allText);
  /// Whether the row template's own text is too high for it.
  bool isOutOfRange() const;

 private:
  Ref<engine::Text> textPrefab;
  Ref<engine::RectTransform> list;
  std::vector<Ref<Object>> append;
};

/// The front of the in-game log console, which is switched off in this build: it discards lines and shows nothing.
namespace LogConsole {

inline void log(std::string_view /*log*/) {}
inline void readAllLog2UIText(Ref<LogTextShow> /*text*/, const std::function<void()>& /*callback*/) {}

}  // namespace LogConsole

/// Appends to a log file in the data folder, and reads it back into a view.
class LogManager : public Component {
 public:
  static constexpr const char* LOG_FILE_NAME = "Log.txt";

  static LogManager& Instance();
  /// The file as a URL.
  static std::string getPath();
  /// Adds no line break.
  static void WriteLog2File(std::string_view log);

  /// Does nothing while an earlier read is under way. With no log to show, the view stays as it is.
  void readAllLog2UIText(Ref<LogTextShow> text, std::function<void()> callback);

 private:
  Routine Read(Ref<LogTextShow> text, std::function<void()> callback);

  engine::RoutineHandle _reading;
};

/// Opens and closes the console's panel, holding game time in between.
class LogOpen : public Component {
 public:
  static void Describe(Schema<LogOpen>& schema);

  /// The panel opens once `LogConsole` has read the log.
  void openPanel();
  void closePanel();

  Ref<Object> panel;
  Ref<LogTextShow> text;

 private:
  std::optional<float> oldScale;
};

}  // namespace game
