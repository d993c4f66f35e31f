#pragma once

#include "engine/canvas/sprite.h"
#include "ui/screens/purse_display.h"

namespace engine {
class Image;
}

namespace game {

class FormTask;
struct Task;

/// The row of a task that is claimed once for good.
class NormalTaskCell : public Component {
 public:
  static void Describe(Schema<NormalTaskCell>& schema);

  virtual void Show(FormTask& list, const Task& task);
  void OnButtonClick();

 private:
  Ref<FormTask> parent;
  int taskid = 0;

  Ref<engine::Text> taskDesc, progressDesc, rewardCount;
  Ref<engine::Image> progressImg, rewardIcon;
  /// By reward code.
  std::vector<engine::Sprite> rewardImg;
  /// Both show once the task is done.
  Ref<Object> flare, rewardButton;
};

/// The row of a task that comes back every day; it also pictures the goal.
class DailyTaskCell : public NormalTaskCell {
 public:
  static void Describe(Schema<DailyTaskCell>& schema);

  void Show(FormTask& list, const Task& task) override;

 private:
  Ref<engine::Image> typeIcon;
  std::vector<engine::Sprite> typesImg;
};

/// The list of open tasks. It closes by itself shortly after a claim.
class FormTask : public PurseDisplay {
 public:
  static void Describe(Schema<FormTask>& schema);

  void updateData();
  void cleanCells();
  /// Submits it: pays a finished task, once.
  void SumitTask(int id);
  void OnClose();

 private:
  void OnEnable() override;
  void OnFirstFrame() override { updateData(); }
  void OnDisable() override;
  void AddSection(const Object& title, const NormalTaskCell& row, const std::vector<Task>& tasks);

  Ref<Object> taskNode;
  Ref<DailyTaskCell> taskcellDaily;
  Ref<NormalTaskCell> taskcellNormal;
  Ref<Object> titleDaily, titleNormal;
  Ref<Object> _allDone;
};

/// The HUD's button for the list, marked while a task can be claimed.
class TaskCell : public Component {
 public:
  static inline Ref<TaskCell> instance;

  static void Describe(Schema<TaskCell>& schema);
  /// The task's progress, from 0 to 1.
  static float chkTaskCondition(int id);
  static bool hasTaskCanGet();

  void OnButtonClick();

 private:
  void OnCreate() override { instance = this; }
  void OnFrame() override { free->SetActive(hasTaskCanGet()); }

  Ref<Object> free;
};

}  // namespace game
