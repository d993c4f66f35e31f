#pragma once

#include "core/framework/quill_behaviour_sync.h"

namespace game {

/// From any thread: has `owner` make the call on the main thread, after those posted before it and never inside this
/// one. A fault in it is logged as an error, like that of any other callback.
inline void PostToMainThread(QuillBehaviourSync& owner, const char* name, std::function<void()> call) {
  const auto guarded = [&owner, name, call = std::move(call)](SyncHandlerManager&, const SyncEventArgs&) {
    engine::Guarded(owner, name, call);
  };
  owner.SyncHandlers().AddCallHandler(std::make_shared<SyncHandler>(guarded, SyncEventArgs{}, 0, name));
}

}  // namespace game
