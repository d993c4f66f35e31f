#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/prelude.h"

namespace game {

/// One enemy of a wave: which model, and how much life.
struct EnemyInfo {
  static void Describe(Schema<EnemyInfo>& schema);

  int meshIndex = 0;
  float life = 0;
};
using BossInfo = EnemyInfo;

struct WaveEnemyInfo {
  static void Describe(Schema<WaveEnemyInfo>& schema);

  std::vector<EnemyInfo> enemyInfos;
  std::vector<BossInfo> bossInfos;
};

/// The wave table: five entries to a level.
struct RuntimeData {
  static void Describe(Schema<RuntimeData>& schema);

  /// Still the built-in placeholder. The first wave waits until this is false.
  bool isDefult = false;
  std::vector<WaveEnemyInfo> datas;
};

/// Holds the wave table, and reads it from content/streaming/mytxt.txt.
class WaveConfig {
 public:
  static constexpr int kWavesPerLevel = 5;
  /// The packaged wave table, under the content folder.
  static std::string ContentFile();
  /// The table that the text holds. Throws an `Error` naming `file` and the line of the first fault: the text is
  /// empty, is not the table's JSON, or has a number outside what its field declares.
  static RuntimeData Read(const std::string& text, std::string_view file);
  /// The same fault as a line, or none.
  static std::optional<std::string> FindMistake(const std::string& text, std::string_view file);

  /// None until `Instance` is first used; it outlasts the scene.
  static inline Static<std::optional<RuntimeData>> wavesConfig;

  static WaveConfig& Instance();
  static bool IsLoaded() { return *wavesConfig && !(*wavesConfig)->isDefult; }

  /// Brings the placeholder back.
  void reinit();
  /// Loads the file in a routine of that component. A bad file is logged, and the placeholder then counts as loaded.
  void read(Component& component);
  /// Takes that text as the table, by the same rule.
  void Parse(const std::string& text);
  /// Writes the table to the data folder.
  void save() const;

  static void WriteIntoTxt(const std::string& path, const std::string& message);
  /// Empty when there is no such file.
  static std::string readTxt(const std::string& path);
};

/// Says what a wave holds.
class IScheme {
 public:
  virtual ~IScheme() = default;
  /// Both count from 1; none outside the table.
  virtual const WaveEnemyInfo* getWaveInfo(int level, int wave) const = 0;
};

/// Answers from the wave table.
class TextDataScheme : public IScheme {
 public:
  const WaveEnemyInfo* getWaveInfo(int level, int wave) const override;
};

/// Hands out the scheme in use.
class SchemeManager : public Component {
 public:
  static inline Ref<SchemeManager> Instance;

  const IScheme& getChooseScheme() const { return _choose; }

 private:
  void OnFirstFrame() override { Instance = this; }

  TextDataScheme _choose;
};

}  // namespace game
