/*
 * Holds the parts of MergeProgress that follow the calendar, with the task and merge counters.
 * SetDbTime compares the stored day with today's local date and, when they differ, stores the new
 * day, counts it and puts the daily counters back. Several getters repair the stored value before
 * returning it, so reading can change the progress.
 */
#include <cstdio>

#include "core/boot/application_manager.h"
#include "core/data/csv_data.h"
#include "core/progress/merge_progress.h"

namespace game {
namespace {

constexpr int kSignInCycle = 7;
constexpr int kTaskSlots = 500;
constexpr int kMergeCountSlots = 50;
constexpr int kDailyTask = 0;

/// "09/03/1984 01:05:09 PM", month first, whatever the device's language.
std::string DayText(DateTime time) {
  return time.Format("MM/dd/yyyy hh:mm:ss") + (time.Split().hour < 12 ? " AM" : " PM");
}

std::optional<DateTime> ParseDay(const std::string& text) {
  int month = 0, day = 0, year = 0;
  // Reads the date and ignores the time after it: "09/03/1984 00:00:00 AM" gives month 9, day 3,
  // year 1984.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d", &month, &day, &year) != 3) return std::nullopt;
  return DateTime::FromParts({year, month, day});
}

const char* RetentionEvent(int days) {
  switch (days) {
    case 2:
      return "mobile_2nd_retention";
    case 3:
      return "mobile_3nd_retention";
    case 7:
      return "mobile_7nd_retention";
    default:
      return nullptr;
  }
}

}  // namespace

int MergeProgress::signdays() {
  // After the seventh claim, 7 stands for the rest of that day, as Signed() is still true; the
  // next day it becomes 0.
  if (_signdays < 0 || (_signdays >= kSignInCycle && !Signed())) _signdays = 0;
  return std::min(_signdays, kSignInCycle);
}

// 7 is kept and 8 becomes 0. A negative number passes here and is put right by signdays().
void MergeProgress::SetSigndays(int days) { _signdays = days <= kSignInCycle ? days : 0; }

bool MergeProgress::Signed() const { return signInTime.Date() == Time::LocalNow().Date(); }

bool MergeProgress::canSignIn() const { return Time::LocalNow() - signInTime >= DateTime::kSecondsPerDay; }

void MergeProgress::SetNewer(int days) {
  _newer = days;
  // Days other than 2, 3 and 7 have no event name and send nothing.
  if (const char* event = RetentionEvent(days)) {
    ApplicationManager::CustomEventEx(ApplicationManager::CUSTOM_EVENT_PREFIX_FACEBOOK, event, "", "");
  }
}

std::optional<DateTime> MergeProgress::dbTime() {
  if (!_dbTime || _dbTime->empty()) _dbTime = kFirstResetDay;
  return ParseDay(*_dbTime);
}

void MergeProgress::SetDbTime(DateTime now) {
  // An unreadable day equals no date, so the reset runs and writes a readable one. Any other date
  // counts, even a later one after the clock was set back.
  if (dbTime() == Time::LocalNow().Date()) return;
  _dbTime = DayText(now);
  SetNewer(tools::SaturatingAdd(_newer, 1));
  rvcount = passcount = failCount = reviveCount = 0;
  tdWinTimes = tdMergeTimes = tdADS = 0;
  spintimes = kDailySpins;
  addtimes = kDailyExtraBoxes;

  const CSV& tasks = CSVData::taskdata();
  for (int row = 1; row < std::min(tasks.count(), kTaskSlots); ++row) {
    // Tasks of other types keep their claimed mark across days.
    if (tasks.getInt(row, "type") == kDailyTask) taskdb()[row] = 0;
  }
}

std::vector<int>& MergeProgress::taskdb() {
  if (std::ssize(_taskdb) < kTaskSlots) _taskdb.resize(kTaskSlots);
  return _taskdb;
}

void MergeProgress::SetTaskdb(std::vector<int> claimed) {
  // A list that is too short is ignored as a whole, and the old marks stay.
  if (std::ssize(claimed) >= kTaskSlots) _taskdb = std::move(claimed);
}

std::vector<int>& MergeProgress::mechadb() {
  // No merge makes level 0 or 1, so they count as made once.
  while (std::ssize(_mechadb) < kMergeCountSlots) _mechadb.push_back(_mechadb.size() <= 1 ? 1 : 0);
  return _mechadb;
}

void MergeProgress::SetMechadb(std::vector<int> merges) {
  if (std::ssize(merges) >= kMergeCountSlots) _mechadb = std::move(merges);
}

}  // namespace game
