/*
 * Loads, awaits and unloads scenes by index. A load that starts here is noted in a shared set
 * until the scene is loaded or the wait for it times out, which keeps a second request from
 * loading it again and lets EnsureScenesLoadAdditive wait for several at once. A component that
 * loads its scene on creation and lookups of background sprites complete it.
 */
#include "tools/scenes/scene_util.h"

#include <set>

#include "tools/behaviour/quill_helper.h"
#include "tools/routines/promise_utils.h"

namespace tools {
namespace SceneUtil {
namespace {

using engine::Promise;
using engine::Scenes;

// Also the longest that a scene counts as loading: after that its index leaves the set, loaded or
// not.
constexpr float kLoadTimeoutSeconds = 5;

Static<std::set<int>> sceneLoading;

// False means that the scene is loaded already, true that it is under way. A request for one under
// way starts nothing, even if it asks for another mode.
bool InternalTryLoadScene(int sceneIndex, engine::LoadMode mode) {
  if (IsSceneLoaded(sceneIndex)) return false;
  if (IsSceneLoading(sceneIndex)) return true;
  Scenes::Load(sceneIndex, mode);
  // Noted before the wait is set up, as the entry must be there by the time the continuation
  // removes it.
  sceneLoading->insert(sceneIndex);

  const Promise<> loaded = WaitForScene(sceneIndex, kLoadTimeoutSeconds);
  // The empty Catch takes up a time-out, so that the index is removed in that case too.
  loaded.Catch([](const std::string&) {}).Then([sceneIndex] { sceneLoading->erase(sceneIndex); });
  loaded.Done();
  return true;
}

Routine ResolveWhenNoneIsLoading(Promise<> promise, std::vector<int> indexes) {
  while (std::ranges::any_of(indexes, IsSceneLoading)) co_await engine::NextFrame();
  promise.Resolve();
}

}  // namespace

// Knows of loads started through this code, not of direct calls to Scenes::Load.
bool IsSceneLoading(int sceneIndex) { return sceneLoading->contains(sceneIndex); }

bool TryLoadSceneSingle(int sceneIndex, bool) { return InternalTryLoadScene(sceneIndex, engine::LoadMode::Single); }

bool TryLoadSceneAdditive(int sceneIndex, bool) { return InternalTryLoadScene(sceneIndex, engine::LoadMode::Additive); }

Promise<> WaitForScene(int sceneIndex, float timeout) {
  return PromiseUtils::WaitForCondition([sceneIndex] { return IsSceneLoaded(sceneIndex); }, timeout, true);
}

Promise<> WaitForActiveScene(int sceneIndex, float timeout) {
  return WaitForActiveScene(std::vector{sceneIndex}, timeout);
}

Promise<> WaitForActiveScene(std::vector<int> scenesIndex, float timeout) {
  // One active scene of the list is enough; an empty list can never match and runs into the
  // time-out.
  const auto oneIsActive = [scenesIndex] { return std::ranges::count(scenesIndex, Scenes::Active()) > 0; };
  return PromiseUtils::WaitForCondition(oneIsActive, timeout, true);
}

Promise<> EnsureScenesLoadAdditive(const std::vector<int>& sceneIndexesToEnsureLoaded) {
  std::vector<int> underWay;
  for (const int index : sceneIndexesToEnsureLoaded) {
    // If 2 is loaded, 3 is loading and 4 is neither, then 4 starts to load, and 3 and 4 are waited
    // for.
    if (TryLoadSceneAdditive(index, false)) underWay.push_back(index);
  }
  const Promise<> promise;
  // Runs on the helper object, so the wait does not depend on a component of the caller. The
  // promise resolves once none of these counts as loading, which includes a load that timed out.
  QKQuillHelper::HelperObject().StartRoutine(ResolveWhenNoneIsLoading(promise, std::move(underWay)));
  return promise;
}

void EnsureScenesLoadAdditiveBeforeAction(std::function<void()> action,
                                          const std::vector<int>& sceneIndexesToEnsureLoaded) {
  const Promise<> loaded = EnsureScenesLoadAdditive(sceneIndexesToEnsureLoaded);
  // Without an action the scenes are loaded all the same.
  if (action) loaded.Then(std::move(action)).Done();
}

Routine UnloadAllScenes(std::vector<int> scenesToKeep) {
  // A snapshot: scenes that get loaded during the unloading are left alone.
  std::vector<int> others = Scenes::Loaded();
  std::erase_if(others, [&](int index) { return std::ranges::count(scenesToKeep, index) > 0; });
  co_await UnloadScenes(others);
}

Routine UnloadScenes(std::vector<int> scenesToUnload) {
  // One after the other, each gone before the next is begun. An index that is not loaded, or is
  // listed twice, is passed over.
  for (const int index : scenesToUnload) {
    if (IsSceneLoaded(index)) Scenes::Unload(index);
    while (IsSceneLoaded(index)) co_await engine::NextFrame();
  }
}

}  // namespace SceneUtil

void LoadSceneAdditiveIfNotLoaded::Describe(Schema<LoadSceneAdditiveIfNotLoaded>& schema) {
  schema.Field("_sceneToLoad", &LoadSceneAdditiveIfNotLoaded::_sceneToLoad);
}

void LoadSceneAdditiveIfNotLoaded::OnCreate() {
  if (_sceneToLoad == kNoScene) return engine::LogError("No scene selected");
  SceneUtil::TryLoadSceneAdditive(_sceneToLoad, false);
}

namespace LoadBackgroundUtil {
namespace {

engine::Sprite Load(std::string_view path) {
  // Tested first, so that a missing picture gives an empty sprite.
  return engine::Sprite::Exists(path) ? engine::Sprite(path) : engine::Sprite();
}

}  // namespace

engine::Sprite LoadArmoryBackground() { return Load("UI/Textures/Backgrounds/Armory"); }
engine::Sprite LoadMonstryBackground() { return Load("UI/Textures/Backgrounds/Monstery"); }
engine::Sprite LoadArmySelectionBackground() { return Load("UI/Textures/Backgrounds/Selection Screen Army"); }
engine::Sprite LoadMonsterSelectionBackground() { return Load("UI/Textures/Backgrounds/Selection Screen Monsters"); }

}  // namespace LoadBackgroundUtil
}  // namespace tools
