#include "tools/behaviour/quill_helper.h"

#include "engine/scene/scenes.h"
#include "tools/routines/threaded_task.h"

namespace tools {
namespace {

engine::Ref<QKQuillHelperConcrete> sharedHelper;

}  // namespace

void QKQuillHelperConcrete::BriskAwake() {
  engine::Scenes::ActiveSceneChanged.Subscribe(this, [this](int, int) { LevelWasLoaded.Raise(); });
}

void QKQuillHelperConcrete::BriskUpdate() {
  ThreadUtil::RunQueuedActions();
  OnUpdateFrame.Raise();
}

void QKQuillHelperConcrete::CleanUp() {
  for (auto* event : {&LevelWasLoaded, &ApplicationQuit, &OnUpdateFrame, &Destroyed}) event->Clear();
  ApplicationPause.Clear();
  StopAllRoutines();
}

QKQuillHelperConcrete& QKQuillHelper::HelperObject() {
  if (!sharedHelper) SetupQuillHelper();
  return *sharedHelper;
}

void QKQuillHelper::SetHelperObject(engine::Ref<QKQuillHelperConcrete> helper) { sharedHelper = helper; }

void QKQuillHelper::SetupQuillHelper() {
  engine::Object& host = engine::Object::Create("Brisk Quill Helper");
  host.KeepAcrossScenes();
  Setup(host);
}

void QKQuillHelper::Setup(engine::Ref<engine::Object> host) {
  if (!host) return SetupQuillHelper();
  sharedHelper = host->GetOrAddComponent<QKQuillHelperConcrete>();
}

}  // namespace tools
