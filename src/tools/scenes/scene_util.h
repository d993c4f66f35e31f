#pragma once

#include "engine/canvas/sprite.h"
#include "engine/routines/promise.h"
#include "engine/scene/scenes.h"
#include "tools/prelude.h"

namespace tools {

/// Loads, awaits and unloads scenes by their build index.
namespace SceneUtil {

inline Static<bool> IsPlaying{true};

inline bool IsSceneLoaded(int sceneIndex) { return engine::Scenes::IsLoaded(sceneIndex); }
/// Knows only of the loads started here.
bool IsSceneLoading(int sceneIndex);
inline std::vector<int> GetActiveScenesInHierarchy() { return engine::Scenes::Loaded(); }

// True when a load was started or is under way; false for a loaded scene. No load blocks its caller, `loadAsync` or
// not: the engine carries them all out at the end of the frame.
bool TryLoadSceneSingle(int sceneIndex, bool loadAsync);
bool TryLoadSceneAdditive(int sceneIndex, bool loadAsync);

// These reject after `timeout` seconds of real time.
engine::Promise<> WaitForScene(int sceneIndex, float timeout);
engine::Promise<> WaitForActiveScene(int sceneIndex, float timeout);
engine::Promise<> WaitForActiveScene(std::vector<int> scenesIndex, float timeout);

/// Resolves at once when all are loaded already.
engine::Promise<> EnsureScenesLoadAdditive(const std::vector<int>& sceneIndexesToEnsureLoaded);
void EnsureScenesLoadAdditiveBeforeAction(std::function<void()> action,
                                          const std::vector<int>& sceneIndexesToEnsureLoaded);

Routine UnloadAllScenes(std::vector<int> scenesToKeep);
/// One after another.
Routine UnloadScenes(std::vector<int> scenesToUnload);

}  // namespace SceneUtil

/// Brings another scene in beside its own. The active scene stays the same.
class LoadSceneAdditiveIfNotLoaded : public Component {
 public:
  static void Describe(Schema<LoadSceneAdditiveIfNotLoaded>& schema);

 private:
  static constexpr int kNoScene = -1;

  void OnCreate() override;

  int _sceneToLoad = kNoScene;
};

/// The backdrops of the army screens; each is empty when the content has no such picture.
namespace LoadBackgroundUtil {

engine::Sprite LoadArmoryBackground();
engine::Sprite LoadMonstryBackground();
engine::Sprite LoadArmySelectionBackground();
engine::Sprite LoadMonsterSelectionBackground();

}  // namespace LoadBackgroundUtil
}  // namespace tools
