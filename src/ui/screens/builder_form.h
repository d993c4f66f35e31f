#pragma once

#include "ui/forms/form_base.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CItem;

/// The workshop, where materials buy better robots, more pads and stronger skills.
class FormBuilder : public FormBase {
 public:
  static void Describe(Schema<FormBuilder>& schema);

  void builderRefresh();
  /// Opens and closes the detail view of one material.
  void OpenBuilderObj(int itemid);
  void CloseBuilder();
  /// `type` is an item id, or -1 for the one in the detail view.
  void UpgradeBuilder(int type);

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::string dataname = "formBuilder";
  std::vector<Ref<CItem>> Builders;
  Ref<CItem> BuilderObj;
  Ref<engine::ParticleSystem> levelup;
};

}  // namespace game
