/*
 * Lists the unclaimed tasks and pays those that are finished. FormTask rebuilds its rows from
 * fresh Task values, and each row remembers its list and task id so that a click comes back as
 * SumitTask. A claim pays, marks the task in taskdb, rebuilds the list and schedules the form's
 * closing. TaskCell opens the form and scans the same tasks to decide whether to show its mark.
 */
#include "ui/screens/task_list.h"

#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/economy/economy_utils.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "services/audio/sound_player.h"
#include "ui/forms/form_base.h"
#include "ui/screens/tasks.h"

namespace game {
namespace {

void Report(const char* name) { ApplicationManager::GameEvent(name, "none"); }

/// A code without a picture keeps the template's.
void ShowPicture(engine::Image& image, const std::vector<engine::Sprite>& pictures, int code) {
  if (code >= 0 && code < std::ssize(pictures)) image.SetSprite(pictures[code]);
}

std::vector<Task> Unclaimed(Task::Kind kind) {
  std::vector<Task> tasks;
  // Ids start at 1 and LastId is itself a valid id.
  for (int id = 1; id <= Task::LastId(); ++id) {
    if (const Task task(id); task.kind == kind && !task.claimed) tasks.push_back(task);
  }
  return tasks;
}

/// The few that are furthest along, the earlier rows first among equals.
std::vector<Task> MostAdvanced(std::vector<Task> tasks) {
  constexpr int kShown = 5;
  // Full progress is worth 10240 points and each id costs one, so a hundredth of progress
  // outweighs about 102 ids. Task 3 at 0.5 weighs 1021 + 5120 = 6141 and comes after task 7 at
  // 0.6, with 1017 + 6144 = 7161. A very small lead in progress can still lose to a much lower id.
  const auto weight = [](const Task& task) { return 1024 - task.id + engine::ToInt(task.Progress() * 10240); };
  std::ranges::stable_sort(tasks, std::greater(), weight);
  if (tasks.size() > kShown) tasks.erase(tasks.begin() + kShown, tasks.end());
  return tasks;
}

}  // namespace

void NormalTaskCell::Describe(Schema<NormalTaskCell>& schema) {
  using Self = NormalTaskCell;
  schema.Field("rewardImg", &Self::rewardImg)
      .Field("taskDesc", &Self::taskDesc)
      .Field("progressImg", &Self::progressImg)
      .Field("progressDesc", &Self::progressDesc)
      .Field("rewardIcon", &Self::rewardIcon)
      .Field("flare", &Self::flare)
      .Field("rewardButton", &Self::rewardButton)
      .Field("rewardCount", &Self::rewardCount)
      .Handler("OnButtonClick", &Self::OnButtonClick);
}

void NormalTaskCell::Show(FormTask& list, const Task& task) {
  parent = &list;
  taskid = task.id;
  taskDesc->SetText(task.Description());
  // Progress beyond the goal is capped, so 12 of 10 reads 10/10. A task without a count keeps the
  // template's text.
  if (task.done) progressDesc->SetText(fmt::format("{}/{}", std::min(*task.done, task.needed), task.needed));
  progressImg->SetFillAmount(task.Progress());
  ShowPicture(*rewardIcon, rewardImg, task.RewardType());
  rewardCount->SetText("+" + EconomyUtils::BigNumberToString(task.RewardAmount()));
  // This reflects the moment the row was filled; SumitTask checks the claim again on the click.
  rewardButton->SetActive(task.CanClaim());
  flare->SetActive(task.CanClaim());
}

void NormalTaskCell::OnButtonClick() { parent->SumitTask(taskid); }

void DailyTaskCell::Describe(Schema<DailyTaskCell>& schema) {
  schema.Base<NormalTaskCell>().Field("typesImg", &DailyTaskCell::typesImg).Field("typeIcon", &DailyTaskCell::typeIcon);
}

void DailyTaskCell::Show(FormTask& list, const Task& task) {
  NormalTaskCell::Show(list, task);
  ShowPicture(*typeIcon, typesImg, task.goal);
}

void FormTask::Describe(Schema<FormTask>& schema) {
  using Self = FormTask;
  schema.Base<PurseDisplay>()
      .Field("taskNode", &Self::taskNode)
      .Field("taskcellDaily", &Self::taskcellDaily)
      .Field("taskcellNormal", &Self::taskcellNormal)
      .Field("titleDaily", &Self::titleDaily)
      .Field("titleNormal", &Self::titleNormal)
      .Field("_allDone", &Self::_allDone)
      .Handler("OnClose", &Self::OnClose);
}

void FormTask::OnEnable() {
  Report("task_show");
  Report("game_task_show");
}

void FormTask::OnDisable() { Report("task_close"); }

void FormTask::updateData() {
  // The old rows go first, or each rebuild would append a second list below them.
  cleanCells();
  const std::vector<Task> daily = Unclaimed(Task::kDaily);
  // Only the normal tasks are cut to the most advanced; the daily ones are all listed.
  const std::vector<Task> normal = MostAdvanced(Unclaimed(Task::kNormal));
  AddSection(*titleDaily, *taskcellDaily, daily);
  AddSection(*titleNormal, *taskcellNormal, normal);
  _allDone->SetActive(daily.empty() && normal.empty());
}

void FormTask::AddSection(const Object& title, const NormalTaskCell& row, const std::vector<Task>& tasks) {
  // An empty section gets no title either.
  if (!tasks.empty()) engine::Instantiate(title, taskNode);
  // Show is virtual, so this one loop serves both kinds of row.
  for (const Task& task : tasks) engine::Instantiate(row, taskNode).Show(*this, task);
}

void FormTask::cleanCells() {
  for (const Ref<Object>& cell : taskNode->Children()) cell->Destroy();
}

void FormTask::SumitTask(int id) {
  constexpr float kCloseDelay = 2;
  // Built anew from the id, so the decision rests on the task's present state and not on what the
  // row showed.
  const Task task(id);
  if (!task.CanClaim()) return;
  task.PayReward();
  // Must precede updateData, which leaves out claimed tasks; otherwise the paid row would be
  // listed again.
  MergeProgress::Instance().taskdb()[id] = 1;
  SoundPlayer::Play(SoundType::Purchase);
  // Destroys the row whose click led here, so its OnButtonClick must not touch the row after this
  // call.
  updateData();
  CallAfter(kCloseDelay, [this] { OnClose(); });
  Report("task_getreward");
  ApplicationManager::GameEvent("game_task_rewardget", std::to_string(id));
}

void FormTask::OnClose() {
  Common::InterstitialAdChance(Common::kTasksClosed);
  // Destroyed and not just hidden: the rows are filled in OnFirstFrame, so a newly created form
  // starts with a current list.
  GetObject().Destroy();
}

void TaskCell::Describe(Schema<TaskCell>& schema) {
  schema.Field("free", &TaskCell::free).Handler("OnButtonClick", &TaskCell::OnButtonClick);
}

float TaskCell::chkTaskCondition(int id) { return Task(id).Progress(); }

bool TaskCell::hasTaskCanGet() {
  // OnFrame calls this every frame, and a Task is built for each id until one is complete, so
  // constructing a Task has to stay cheap.
  for (int id = 1; id <= Task::LastId(); ++id) {
    if (chkTaskCondition(id) == 1) return true;
  }
  return false;
}

void TaskCell::OnButtonClick() {
  Report("task_click");
  FormBase::ShowForm("FormTask");
}

}  // namespace game
