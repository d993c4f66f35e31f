#pragma once

#include "tools/prelude.h"

namespace game {

/// Words its object's label for the platform.
class MultiplatformText : public Component {
 public:
  static void Describe(Schema<MultiplatformText>& schema);

 private:
  void OnFirstFrame() override;

  /// Also stands for every platform other than Android.
  std::string _iosText;
  std::string _androidText;
};

/// On Android, fires the trigger "Android" of its object's animator.
class MultiplatformUIState : public Component {
 public:
  static void Describe(Schema<MultiplatformUIState>& schema);

 private:
  void OnEnable() override;
};

/// Makes its object's button open a web address.
class LinkButton : public Component {
 public:
  static void Describe(Schema<LinkButton>& schema);

  void OnClick();

 private:
  void OnFirstFrame() override;

  std::string _link;
};

/// Tags a list item with a number, and names the parts that its screen refreshes.
class intValue : public Component {
 public:
  static void Describe(Schema<intValue>& schema);

  int value = 0;
  Ref<Object> TextTrans;
  Ref<Object> tips;
  Ref<Object> battle;
  Ref<Object> level;
};

}  // namespace game
