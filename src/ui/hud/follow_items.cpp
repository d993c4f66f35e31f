/*
 * Ties a listener to the end of a watched object's life, and unties it again.
 */
#include "ui/hud/follow_items.h"

#include "battle/enemies/damageable.h"

namespace game {

// Without a `Damageable` nothing is subscribed and `onGone` never runs. It is tied to three
// events, so it must bear being called more than once.
void WatchForDeath(const Object& watched, const Component& listener, const std::function<void()>& onGone) {
  const Ref<Damageable> health = watched.GetComponent<Damageable>();
  if (!health) return;
  health->Died.Subscribe(&listener, [onGone](Damageable&) { onGone(); });
  health->Destroyed.Subscribe(&listener, [onGone](Damageable&) { onGone(); });
  health->Hidden.Subscribe(&listener, onGone);
}

// Also drops the listener's `HardSet`, `Damaged` and `Healed` subscriptions, which `WatchForDeath`
// does not make.
void StopWatching(const Object& watched, const Component& listener) {
  const Ref<Damageable> health = watched.GetComponent<Damageable>();
  if (!health) return;
  for (auto* event : {&health->Died, &health->Destroyed, &health->HardSet}) event->Unsubscribe(&listener);
  for (auto* event : {&health->Damaged, &health->Healed}) event->Unsubscribe(&listener);
  health->Hidden.Unsubscribe(&listener);
}

}  // namespace game
