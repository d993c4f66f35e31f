#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <mutex>

#include "engine/engine.h"
#include "engine/scene/component.h"

namespace bake {
class TemplateExpander;
}

namespace support {

/// Collects the warnings and errors logged while it lives, and fails the test on any error that was not taken.
class LogWatch {
 public:
  LogWatch();
  ~LogWatch();

  std::vector<std::string> TakeErrors();
  std::vector<std::string> TakeWarnings();
  std::vector<std::string> TakeInfos();

 private:
  std::vector<std::string> Take(engine::LogLevel level);

  std::mutex _mutex;
  std::map<engine::LogLevel, std::vector<std::string>> _lines;
  engine::LogSink _sink;
};

/// A running engine with an empty scene, at 60 frames a second on a simulated clock that starts at `kStart`.
class EngineTest : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static inline const engine::DateTime kStart{2030, 1, 15, 12};

  EngineTest();
  ~EngineTest() override;

  void Step(int frames = 1);
  /// Runs that much real time.
  void Wait(double seconds);

  /// A new object with one component.
  template <class T>
  T& Make(std::string name = "Object") {
    return engine::Object::Create(std::move(name)).AddComponent<T>();
  }
  /// These take YAML as it would stand in content/, and may extend the game's templates and each other. The classes
  /// it names must be registered: `engine::Register<Mine>()`.
  void AddTemplate(const std::string& path, const std::string& yaml);
  /// Returns its build index.
  int AddScene(const std::string& name, const std::string& yaml);
  void AddAnimations(const std::string& path, const std::string& yaml);
  engine::Object& Spawn(const std::string& yaml, engine::Ref<engine::Object> parent = {});

  LogWatch log;
  engine::Engine runtime{{.seed = 1, .simulatedNow = kStart}};

 private:
  std::unique_ptr<bake::TemplateExpander> _expander;
  std::vector<std::string> _scenes;
  int _spawned = 0;
};

}  // namespace support
