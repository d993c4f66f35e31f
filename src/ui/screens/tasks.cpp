/*
 * Turns one table row into a snapshot of a task. The constructor reads the condition and copies
 * the matching counter, and the const methods work from that copy, so a Task made earlier doesn't
 * see later progress. Texts and rewards are looked up in the table on each call. PayReward itself
 * neither asks CanClaim nor changes `claimed`.
 */
#include "ui/screens/tasks.h"

#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/progress/merge_progress.h"
#include "tools/format/string_util.h"

namespace game {
namespace {

Common::slipdata Cell(int id, std::string_view column) { return {CSVData::taskdata().getString(id, column), '|'}; }

}  // namespace

Task::Task(int id)
    : id(id), kind(CSVData::taskdata().getInt(id, "type")), claimed(MergeProgress::Instance().taskdb().at(id) > 0) {
  constexpr int kHighestCountedLevel = 30;
  MergeProgress& progress = MergeProgress::Instance();
  const Common::slipdata condition = Cell(id, "condition");
  goal = condition.Integer(0);
  needed = condition.Integer(1);
  // A goal that matches none of these cases leaves `done` empty, which Progress reports as 0.
  if (goal == kAlways) done = 1;
  if (goal == kMerges) done = progress.tdMergeTimes;
  if (goal == kWaves) done = progress.tdWinTimes;
  if (goal == kVideos) done = progress.tdADS;
  if (goal == kStage) done = progress.getVirtual60Level();
  // Here the second number is the robots' level and the third is the count, so the exchange moves
  // them into place: "5|12|3" first sets needed to 12, then gives robotLevel 12 and needed 3. A
  // level outside 1 to 30 leaves `done` empty.
  if (goal == kRobots && condition.count() >= 3) {
    robotLevel = std::exchange(needed, condition.Integer(2));
    if (robotLevel >= 1 && robotLevel <= kHighestCountedLevel) done = progress.mechadb()[robotLevel];
  }
}

int Task::LastId() { return CSVData::taskdata().count() - 1; }

float Task::Progress() const {
  if (claimed || !done) return 0;
  // Testing for completion first returns exactly 1, which CanClaim compares with, and keeps a
  // needed of 0 with a count of 0 away from the division. 3 of 12 gives 0.25.
  return goal == kAlways || *done >= needed ? 1 : static_cast<float>(*done) / static_cast<float>(needed);
}

std::string Task::Description() const {
  using tools::StringUtil::Replace;
  const std::string text = Replace(CSVData::taskdata().getString(id, "desc"), "XXX", std::to_string(needed));
  return Replace(text, "YYY", std::to_string(robotLevel));
}

int Task::RewardType() const { return Cell(id, "rewards").Integer(0); }

float Task::RewardAmount() const {
  const int value = Cell(id, "rewards").Integer(1);
  // Only a negative coin amount goes on to the dynamic price, which is halved unless CM_UseBuilder
  // is set.
  if (RewardType() != Common::kCoins || value >= 0) return static_cast<float>(value);
  return Common::getDynamicPrice(value) / (Common::CM_UseBuilder ? 1.0f : 2.0f);
}

void Task::PayReward() const {
  // A third number is how many turrets, or the seconds of a boost.
  const Common::slipdata reward = Cell(id, "rewards");
  Common::AddCurrency(RewardType(), RewardAmount(), true, reward.count() > 2 ? reward.Number(2) : 1);
}

}  // namespace game
