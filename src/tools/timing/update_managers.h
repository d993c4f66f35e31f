#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace tools {

/// Raises its event every frame, before ordinary components have theirs.
class PreUpdateManager : public Component {
 public:
  static void Describe(Schema<PreUpdateManager>& schema) { schema.Runs(engine::FrameOrder::Early); }

  Event<> OnPreUpdate;

 private:
  void OnFrame() override { OnPreUpdate.Raise(); }
};

/// Raises its event every frame, after ordinary components have had theirs.
class PostUpdateManager : public Component {
 public:
  static void Describe(Schema<PostUpdateManager>& schema) { schema.Runs(engine::FrameOrder::Late); }

  Event<> OnPostUpdate;

 private:
  void OnFrame() override { OnPostUpdate.Raise(); }
};

/// Passes on the event of the `PreUpdateManager` beside it to the whole scene.
class UpdateManager : public QuillSingleton<UpdateManager> {
 public:
  void Cleanup() { OnPreUpdate.Clear(); }

  Event<> OnPreUpdate;

 private:
  void InternalInit() override {
    GetObject().GetOrAddComponent<PreUpdateManager>().OnPreUpdate.Subscribe(this, [this] { OnPreUpdate.Raise(); });
  }
  void InternalOnDestroy() override { Cleanup(); }
};

}  // namespace tools
