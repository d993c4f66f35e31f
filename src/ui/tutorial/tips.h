#pragma once

#include "tools/prelude.h"
#include "ui/forms/form_base.h"

namespace engine {
class Text;
}

namespace game {

/// Shows its object only while the saved guide step is its own. The first one enabled for a step is the one switched.
class GuideControl : public Component {
 public:
  static void Describe(Schema<GuideControl>& schema) { schema.Field("currentID", &GuideControl::currentID); }

 private:
  void OnEnable() override;
  void OnDestroy() override;

  int currentID = 0;
};

/// Each time it is enabled, shows its note for a few seconds of real time and then takes it away, so that a pointer
/// that waits for a tap leaves only its arrow over the field.
class BriefNote : public Component {
 public:
  static void Describe(Schema<BriefNote>& schema) {
    schema.Field("note", &BriefNote::note).Field("seconds", &BriefNote::seconds);
  }

 private:
  void OnEnable() override { StartRoutine(ShowAWhile()); }
  Routine ShowAWhile();

  Ref<Object> note;
  float seconds = 4;
};

/// A line of advice that is shown and hidden.
class TutorialTip : public Component {
 public:
  static void Describe(Schema<TutorialTip>& schema);

  virtual void show() { root->SetActive(true); }
  virtual void hide() { root->SetActive(false); }
  bool isShow() const { return root->IsActiveSelf(); }
  void setText(const std::string& text);

 private:
  Ref<Object> root;
  Ref<engine::Text> _text;
};

/// The tip of the first steps, which stays until it is hidden.
class BeginnerTip : public TutorialTip {
 public:
  static inline Ref<BeginnerTip> Instance;

 private:
  void OnFirstFrame() override { Instance = this; }
};

/// A tip that any press hides.
class BeginnerTip2 : public TutorialTip {
 public:
  static inline Ref<BeginnerTip2> Instance;

  void hide() override;

  /// Runs once, at the next hiding.
  std::function<void()> hideCallBack;

 private:
  void OnFirstFrame() override { Instance = this; }
  void OnFrame() override;
};

/// The tip about the first boss. A press, or some seconds of it, completes that step of the tutorial; so its own
/// object is best its `root`, or any press at any time would.
class BeginnerBossShow : public TutorialTip {
 public:
  static inline Ref<BeginnerBossShow> Instance;

  static void Describe(Schema<BeginnerBossShow>& schema);

  void show() override;
  static void ok();

 private:
  void OnFirstFrame() override { Instance = this; }
  void OnFrame() override;

  bool forBossShow = false;
};

/// The overlay that explains casting a skill.
class FormSkillGuide : public FormBase {};

/// Marks an object that waits for the tutorial.
class WaitShowForGuidence : public Component {};

/// The gauge that fills and reddens as a charged turret is dragged towards its casting distance.
class SkillGuide : public Component {
 public:
  static constexpr float kFullSpeed = 1000;

  static void Describe(Schema<SkillGuide>& schema);

  float speed = 1;

 private:
  void OnEnable() override;
  void OnLateFrame() override;

  Ref<Object> target;
  Ref<Object> ring;
};

}  // namespace game
