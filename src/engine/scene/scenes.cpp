/*
 * Tracks which scenes are loaded, by their index in the build list, and which one is active. Load
 * and Unload only queue a request; ApplyPending carries the queue out in order. A load reads the
 * scene's document, builds its objects under a new holder from World, introduces them and then
 * raises the events. The searches at the end do not use the list of loaded scenes: they walk the
 * live holders, so they also see objects that belong to no loaded scene.
 */
#include "engine/scene/scenes.h"

#include "engine/assets/documents.h"
#include "engine/assets/object_builder.h"
#include "engine/base/static.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct LoadedScene {
  int index;
  Ref<Object> holder;
};

struct Request {
  int index;
  std::optional<LoadMode> load;  // none unloads
};

struct State {
  std::vector<std::string> buildList;
  std::vector<LoadedScene> loaded;
  std::vector<Request> pending;
  int active = -1;
};

Static<State> scenes;

auto FindLoaded(int index) { return std::ranges::find(scenes->loaded, index, &LoadedScene::index); }

void UnloadNow(int index) {
  if (!Scenes::IsLoaded(index)) return;
  World::RemoveSceneHolder(*FindLoaded(index)->holder);
  scenes->loaded.erase(FindLoaded(index));
  Scenes::SceneUnloaded.RaiseGuarded(index);
  // The scene loaded longest takes over. After the last one `active` keeps its old number, and
  // Active() gives -1 because that scene is no longer loaded.
  if (scenes->active == index && !scenes->loaded.empty()) Scenes::SetActive(scenes->loaded.front().index);
}

Value SceneDocument(int index) {
  auto document = LoadDocument("scenes/" + Scenes::Name(index));
  if (!document) throw Error("there is no scene '{}' in content/scenes", Scenes::Name(index));
  return std::move(*document);
}

void LoadNow(int index, LoadMode mode) {
  // Read before anything is unloaded, so a missing scene leaves the running ones in place.
  const Value document = SceneDocument(index);

  if (mode == LoadMode::Single) {
    // Loaded() returns a copy, so UnloadNow can erase from the real list meanwhile.
    for (const int loaded : Scenes::Loaded()) UnloadNow(loaded);
    // What was made while no scene was loaded goes too.
    for (Object* holder : World::LiveHolders()) {
      if (holder != &World::KeptHolder()) World::RemoveSceneHolder(*holder);
    }
  }
  Object& holder = World::NewSceneHolder();
  scenes->loaded.push_back({index, holder});
  const bool becomesActive = scenes->loaded.size() == 1;
  const int previous = becomesActive ? std::exchange(scenes->active, index) : -1;
  // Done before the tree is introduced, so that what its callbacks create at the top level lands
  // in this scene.
  if (becomesActive) World::SetActiveSceneHolder(holder);

  ObjectBuilder builder;
  for (const Value& node : document["children"].AsList()) builder.Add(node, holder);
  // Waits until all nodes are in the tree, so that a field can refer to an object further down.
  builder.ReadFields();
  World::Introduce(holder);

  // Reloading the only scene raises this with the same index twice, as in (3, 3).
  if (becomesActive) Scenes::ActiveSceneChanged.RaiseGuarded(previous, index);
  Scenes::SceneLoaded.RaiseGuarded(index, mode);
}

template <class Predicate>
std::vector<Ref<Object>> ActiveObjectsWhere(Predicate matches) {
  std::vector<Ref<Object>> found;
  for (const Ref<Object>& root : Scenes::Roots()) {
    root->ForEachInTree(
        [&](Object& object) {
          // ForEachInTree visits the root even if it is switched off, so each object is asked for
          // its real activity.
          if (object.IsActive() && matches(object)) found.emplace_back(object);
        },
        Search::ActiveOnly);
  }
  return found;
}

}  // namespace

void Scenes::SetBuildList(std::vector<std::string> names) { scenes->buildList = std::move(names); }

int Scenes::Count() { return static_cast<int>(scenes->buildList.size()); }

const std::string& Scenes::Name(int index) {
  if (index < 0 || index >= Count()) throw Error("there is no scene with build index {}", index);
  return scenes->buildList[index];
}

void Scenes::Load(int index, LoadMode mode) {
  // Called for its throw: a bad index fails here, at the caller, and not later in ApplyPending.
  Name(index);
  scenes->pending.push_back({index, mode});
}

void Scenes::Unload(int index) { scenes->pending.push_back({index, std::nullopt}); }

void Scenes::CheckLoads(int index) {
  const Value document = SceneDocument(index);
  if (document["children"].AsList().empty()) throw Error("the scene '{}' has no objects", Name(index));
  // In a holder of its own, where its references find what they would find in the loaded scene.
  Object& holder = World::NewSceneHolder();
  try {
    ObjectBuilder builder;
    for (const Value& node : document["children"].AsList()) builder.Add(node, holder);
    builder.ReadFields();
    World::RemoveSceneHolder(holder);
  } catch (const Error& error) {
    World::RemoveSceneHolder(holder);
    // The first fault is where it went wrong; the others follow from it often enough.
    const std::string_view faults = error.what();
    // Passed as an argument and not as the format, so braces in the message stay text. Without a
    // line break the whole message is kept.
    throw Error("{}", faults.substr(0, faults.find('\n')));
  }
}

void Scenes::ApplyPending() {
  // The queue is emptied first, so what a callback requests during a load waits for the next call.
  for (const Request& request : std::exchange(scenes->pending, {})) {
    try {
      request.load ? LoadNow(request.index, *request.load) : UnloadNow(request.index);
    } catch (const std::exception& error) {
      LogError("cannot load scene {}: {}", request.index, error.what());
    }
  }
}

bool Scenes::IsLoaded(int index) { return FindLoaded(index) != scenes->loaded.end(); }

std::vector<int> Scenes::Loaded() {
  std::vector<int> indexes;
  for (const LoadedScene& scene : scenes->loaded) indexes.push_back(scene.index);
  return indexes;
}

int Scenes::Active() { return IsLoaded(scenes->active) ? scenes->active : -1; }

void Scenes::SetActive(int index) {
  if (!IsLoaded(index)) throw Error("scene {} must be loaded before it can be the active one", index);
  World::SetActiveSceneHolder(*FindLoaded(index)->holder);
  if (const int previous = std::exchange(scenes->active, index); previous != index) {
    ActiveSceneChanged.RaiseGuarded(previous, index);
  }
}

std::vector<Ref<Object>> Scenes::Roots() {
  std::vector<Ref<Object>> roots;
  for (const Object* holder : World::LiveHolders()) {
    for (const Ref<Object>& root : holder->Children()) roots.push_back(root);
  }
  return roots;
}

int Scenes::ObjectCount() {
  int count = 0;
  for (const Ref<Object>& root : Roots()) root->ForEachInTree([&](const Object&) { ++count; });
  return count;
}

Ref<Object> FindObject(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  for (const Ref<Object>& start : ActiveObjectsWhere([name](const Object& object) { return object.Name() == name; })) {
    // Tries each active object of the first name until one has the rest of the path; only that
    // starting object must be active.
    if (const Ref<Object> found = slash == path.npos ? start : start->Find(path.substr(slash + 1))) return found;
  }
  return {};
}

std::vector<Ref<Object>> FindObjectsWithTag(std::string_view tag) {
  return ActiveObjectsWhere([tag](const Object& object) { return object.Tag() == tag; });
}

std::vector<Ref<Component>> FindComponents(bool (*matches)(const Component&), Search search) {
  return World::FindComponents(matches, search);
}

}  // namespace engine
