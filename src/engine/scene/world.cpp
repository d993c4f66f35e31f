/*
 * Holds the object trees under parentless holder objects and carries their components through
 * creation, running and destruction. A new tree comes in through Introduce, which indexes its
 * components by class, calls OnLoaded and then lets the active flags decide what is created and
 * enabled. A component that starts running first waits for RunFirstFrames, and then stands in the
 * lists that RunFrames and RunLateFrames walk. DestroyLater only notes what is to go, and
 * DestroyDoomed carries it out. The lists hold Refs that turn empty once their target is freed, so
 * stale entries are skipped or dropped later.
 */
#include "engine/scene/world.h"

#include "engine/base/static.h"

namespace engine {
namespace {

using Components = std::vector<Ref<Component>>;

/// The scene components of one class, so that a search tests each class once instead of each component.
struct ClassMembers {
  struct Member {
    Ref<Component> component;
    uint64_t serial;
  };
  const ClassInfo* type;
  std::vector<Member> members;

  void DropDead() {
    std::erase_if(members, [](const Member& member) { return !member.component; });
  }
};

struct Doom {
  Ref<Object> object;
  double due;
};

struct State {
  std::unique_ptr<Object> templates, kept;
  std::vector<std::unique_ptr<Object>> scenes;
  Ref<Object> activeScene;

  std::vector<ClassMembers> classes;
  uint64_t nextSerial = 0;

  Components awaitingFirstFrame;
  std::array<Components, 3> frames;  // by FrameOrder
  Components lateFrames;

  std::vector<Doom> doomedObjects;
  Components doomedComponents;
};

Static<State> world;

Components ComponentsOf(Object& root) {
  Components all;
  root.ForEachInTree([&](const Object& object) {
    for (const auto& component : object.Components()) all.emplace_back(component.get());
  });
  return all;
}

void Index(Component& component) {
  auto entry = std::ranges::find(world->classes, &component.Class(), &ClassMembers::type);
  if (entry == world->classes.end()) entry = world->classes.insert(entry, {&component.Class()});
  // Dead entries are swept only when the vector is full, which spreads the cost over many
  // additions: with 8 slots and 3 dead, 5 stay and no growth is needed.
  if (entry->members.size() == entry->members.capacity()) entry->DropDead();
  entry->members.push_back({component, world->nextSerial++});
}

Components ActiveComponents() {
  return World::FindComponents([](const Component&) { return true; }, Search::ActiveOnly);
}

}  // namespace

std::unique_ptr<Object> World::NewHolder(bool active) {
  std::unique_ptr<Object> holder(new Object(""));
  holder->_activeSelf = holder->_active = active;
  return holder;
}

// This holder is inactive, so whatever hangs below it counts as inactive and gets neither OnCreate
// nor OnEnable.
Object& World::TemplateHolder() { return *(world->templates ? world->templates : world->templates = NewHolder(false)); }

Object& World::KeptHolder() { return *(world->kept ? world->kept : world->kept = NewHolder(true)); }

// The Ref empties when its scene is removed; the first remaining scene then takes over, or a new
// one is made, so the caller gets a holder in either case.
Object& World::ActiveSceneHolder() {
  if (!world->activeScene) world->activeScene = world->scenes.empty() ? NewSceneHolder() : *world->scenes.front();
  return *world->activeScene;
}

Object& World::NewSceneHolder() { return *world->scenes.emplace_back(NewHolder(true)); }

void World::SetActiveSceneHolder(Object& holder) { world->activeScene = holder; }

// Frees the tree at once, so it must not be called from within RunList, which dereferences its
// entries unchecked.
void World::RemoveSceneHolder(Object& holder) {
  TearDown(holder);
  std::erase_if(world->scenes, [&](const auto& scene) { return scene.get() == &holder; });
}

std::vector<Object*> World::LiveHolders() {
  std::vector<Object*> holders;
  for (const auto& scene : world->scenes) holders.push_back(scene.get());
  holders.push_back(&KeptHolder());
  return holders;
}

// The whole tree is indexed before the first OnLoaded, so that such a callback can already find
// the others with IncludeInactive. Templates stay out of the index, and so out of searches and
// broadcasts.
void World::Introduce(Object& root) {
  if (!root.IsTemplate()) {
    for (const Ref<Component>& component : ComponentsOf(root)) Index(*component);
  }
  NotifyLoaded(root);
  RefreshActivity(root);
}

void World::Introduce(Component& component) {
  if (!component._object->IsTemplate()) Index(component);
  Guarded(component, "OnLoaded", [&] { component.OnLoaded(); });
  RefreshRunning(component);
}

void World::NotifyLoaded(Object& root) {
  for (const Ref<Component>& component : ComponentsOf(root)) {
    Guarded(*component, "OnLoaded", [&] { component->OnLoaded(); });
  }
}

void World::NotifyParentChanged(Object& object, Keep keep) {
  for (const Ref<Component>& component : object.GetComponents<Component>()) {
    Guarded(*component, "OnParentChanged", [&] { component->OnParentChanged(keep); });
  }
}

void World::RefreshActivity(Object& root) {
  // Flags first, callbacks after: a callback may switch objects again, and each step re-reads the flags.
  Components affected;
  UpdateActiveFlags(root, affected);
  // Two loops, so that OnCreate has run across the affected objects before this refresh enables
  // the first of them.
  for (const Ref<Component>& component : affected) Create(*component);
  for (const Ref<Component>& component : affected) RefreshRunning(*component);
}

void World::UpdateActiveFlags(Object& object, Components& affected) {
  const bool active = object._activeSelf && !object._dying && (!object._parent || object._parent->_active);
  // An unchanged flag ends the walk, since the flags below depend on nothing further up. A
  // parentless object is walked regardless: a new holder has its flag set from the start, while
  // its children may not.
  if (active == object._active && object._parent) return;
  object._active = active;
  for (const auto& component : object._components) {
    if (!active) component->StopAllRoutines();
    affected.emplace_back(component.get());
  }
  for (const auto& child : object._children) UpdateActiveFlags(*child, affected);
}

// Needs only an active object, so a component that is itself disabled gets OnCreate too. The flag
// goes up before the callback, which keeps a nested refresh from calling it again.
void World::Create(Component& component) {
  if (component._created || component._dying || !component._object->_active) return;
  component._created = true;
  Guarded(component, "OnCreate", [&] { component.OnCreate(); });
}

void World::RefreshRunning(Component& component) {
  Create(component);
  const bool running = component.IsActiveAndEnabled() && !component._dying;
  // The new state is stored before the callbacks, so a refresh from within OnEnable or OnDisable
  // sees it and doesn't repeat the call.
  if (std::exchange(component._running, running) == running) return;
  if (!running) {
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    return;
  }
  if (component._started) {
    Subscribe(component);
  } else {
    world->awaitingFirstFrame.emplace_back(component);
  }
  Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::Subscribe(Component& component) {
  const auto join = [&](Components& list, Component::Subscription& subscription) {
    // `listed` stays set until RunList clears it, so a component switched off and on between two
    // walks isn't entered twice.
    if (subscription.wanted && !std::exchange(subscription.listed, true)) list.emplace_back(component);
  };
  join(world->frames[static_cast<size_t>(component._class->order)], component._frame);
  join(world->lateFrames, component._lateFrame);
}

void World::RunFirstFrames() {
  Components& waiting = world->awaitingFirstFrame;
  for (size_t i = 0; i < waiting.size(); ++i) {
    Component* component = waiting[i].Get();
    // One that was switched off again keeps `_started` unset and queues anew when it next runs;
    // one queued twice is started once. The loop also reaches those that callbacks append.
    if (!component || !component->_running || std::exchange(component->_started, true)) continue;
    Subscribe(*component);
    Guarded(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
  }
  waiting.clear();
}

void World::RunFrames() {
  for (Components& list : world->frames) RunList(list, &Component::_frame, &Component::OnFrame, "OnFrame");
}

void World::RunLateFrames() {
  RunList(world->lateFrames, &Component::_lateFrame, &Component::OnLateFrame, "OnLateFrame");
}

void World::RunList(Components& list, Component::Subscription Component::*subscription, void (Component::*callback)(),
                    const char* what) {
  // Components leave the list only here, and clearing `listed` lets Subscribe add them again
  // later.
  std::erase_if(list, [&](const Ref<Component>& entry) {
    Component* component = entry.Get();
    if (!component) return true;
    Component::Subscription& state = component->*subscription;
    state.listed = state.wanted && component->_running;
    return !state.listed;
  });
  // Components are freed only at the end of the frame, so those listed now stay alive through the walk.
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    // The count was fixed up front, so those that join during the walk wait for the next one.
    Component& component = *list[i];
    if (component._running) Guarded(component, what, [&] { (component.*callback)(); });
  }
}

void World::DestroyLater(Object& object, float delay) { world->doomedObjects.push_back({object, Time::Now() + delay}); }

void World::DestroyLater(Component& component) { world->doomedComponents.emplace_back(component); }

void World::DestroyDoomed() {
  // Callbacks may doom more, so go round until a pass finds nothing.
  for (bool destroyed = true; std::exchange(destroyed, false);) {
    // The list is swapped for an empty one, so what a callback dooms is kept for the next pass. A
    // component doomed twice is empty the second time.
    for (const Ref<Component>& component : std::exchange(world->doomedComponents, {})) {
      if (!component) continue;
      Retire(*component);
      std::erase_if(component->_object->_components, [dead = component.Get()](auto& own) { return own.get() == dead; });
      destroyed = true;
    }
    for (size_t i = 0; i < world->doomedObjects.size(); ++i) {
      // Copied, because a callback may add to the vector and move its entries. A delay of 2 asked
      // at time 10 is due at 12, and the entry is passed over until then.
      const Doom doom = world->doomedObjects[i];
      if (!doom.object || doom.due > Time::Now()) continue;
      TearDown(*doom.object);
      doom.object->Detach();
      destroyed = true;
    }
    std::erase_if(world->doomedObjects, [](const Doom& doom) { return !doom.object; });
  }
}

// Marking the root as dying turns the whole tree inactive, so its OnDisable calls come before the
// first OnDestroy made here.
void World::TearDown(Object& root) {
  root._dying = true;
  RefreshActivity(root);
  for (const Ref<Component>& component : ComponentsOf(root)) Retire(*component);
}

// For a component destroyed on its own, the refresh brings OnDisable; in a tree torn down that has
// already happened. One that never got OnCreate gets no OnDestroy.
void World::Retire(Component& component) {
  if (std::exchange(component._dying, true)) return;
  RefreshRunning(component);
  if (component._created) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
}

Components World::FindComponents(bool (*matches)(const Component&), Search search) {
  std::vector<ClassMembers::Member> found;
  for (ClassMembers& entry : world->classes) {
    while (!entry.members.empty() && !entry.members.back().component) entry.members.pop_back();
    // The last member is alive after the trimming above, and stands for its whole class in the
    // test.
    if (entry.members.empty() || !matches(*entry.members.back().component)) continue;
    for (const auto& member : entry.members) {
      if (!member.component || member.component->_dying) continue;
      if (search == Search::IncludeInactive || member.component->_object->_active) found.push_back(member);
    }
  }
  // Members were gathered class by class: serials 0, 3 of one and 1, 2 of another come out as 0,
  // 1, 2, 3.
  std::ranges::sort(found, {}, &ClassMembers::Member::serial);
  Components components;
  for (const auto& member : found) components.push_back(member.component);
  return components;
}

void World::BroadcastPause(bool paused) {
  for (const Ref<Component>& component : ActiveComponents()) {
    Guarded(*component, "OnPause", [&] { component->OnPause(paused); });
  }
}

void World::BroadcastQuit() {
  for (const Ref<Component>& component : ActiveComponents()) {
    Guarded(*component, "OnQuit", [&] { component->OnQuit(); });
  }
}

void World::DestroyEverything() {
  // Every holder stays, inactive, until the statics are reset: what a last callback makes there never comes to life.
  ActiveSceneHolder();
  // The kept objects come last, so they outlast those of the scenes.
  for (Object* holder : LiveHolders()) TearDown(*holder);
}

}  // namespace engine
