/*
 * Names runs by their start time and ranks them into the table. RunFileName turns Unix seconds
 * into a UTC stamp through CivilFromDays, and IsRunFileName accepts exactly the names it can give.
 * RankRuns orders runs, and TableRows picks from that order the rows kept, which RankCount,
 * RunsToRemove, FormatRunTable and FindRun all build on. TableRows returns pointers into the
 * ranked vector, so that vector must not change while its rows are used.
 */
#include "best_runs/table.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace sixshot::best_runs {
namespace {

constexpr std::string_view kSuffix = ".rec";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The civil date of a day counted from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
  // Traced for days 0: era 4, of_era 135080, year_of_era 369, day_of_year 306, shifted_month 10,
  // giving day 1, month 1 and year 369 + 1600 + 1 = 1970. Months are counted from March, so
  // January and February add one to the year.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t of_era = days - era * 146097;
  const int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
}

bool HasGame(const KeptRun& run) {
  return run.result.Best() != nullptr;
}

// Names sort by date: the stamp, then the serial of the same second.
bool BegunBefore(std::string_view x, std::string_view y) {
  const std::string_view sx = x.substr(0, kStampLength), sy = y.substr(0, kStampLength);
  if (sx != sy) return sx < sy;
  // With the same stamp, the shorter name comes first, so "-9" sorts before "-10", which text
  // order alone would put first. The first session's name, with no serial, is the shortest.
  if (x.size() != y.size()) return x.size() < y.size();
  return x < y;
}

}  // namespace

std::string RunFileName(int64_t unix_seconds, int serial) {
  // Floor division, so a second before 1970 falls on the day before: -1 gives days -1 and 86399
  // seconds, 23:59:59.
  const int64_t days = (unix_seconds >= 0 ? unix_seconds : unix_seconds - 86399) / 86400;
  const int64_t seconds = unix_seconds - days * 86400;
  int64_t year = 0;
  int month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  // Clamped so the year always takes four digits and the stamp keeps its 15 characters.
  year = std::clamp<int64_t>(year, 0, 9999);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04" PRId64 "%02d%02d-%02d%02d%02d", year, month, day,
                static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  // For example, 90061 gives days 1 and 3661 seconds: "19700102-010101.rec".
  return SameSecondName(stamp, serial);
}

std::string SameSecondName(std::string_view name, int serial) {
  std::string same(name.substr(0, kStampLength));
  // Serial 1 gets no suffix; serial 3 gives "-3".
  if (serial > 1) same.append("-").append(std::to_string(serial));
  return same.append(kSuffix);
}

bool IsRunFileName(std::string_view name) {
  if (name.size() < kStampLength + kSuffix.size() ||
      name.substr(name.size() - kSuffix.size()) != kSuffix) {
    return false;
  }
  const std::string_view stem = name.substr(0, name.size() - kSuffix.size());
  if (!AllDigits(stem.substr(0, 8)) || stem[8] != '-' || !AllDigits(stem.substr(9, 6))) {
    return false;
  }
  if (stem.size() == kStampLength) return true;
  const std::string_view serial = stem.substr(kStampLength);
  // "-2" to "-99"
  return serial.size() >= 2 && serial.size() <= 3 && serial[0] == '-' &&
         AllDigits(serial.substr(1)) && serial[1] != '0' && serial != "-1";
}

std::string RunDate(std::string_view name) {
  if (!IsRunFileName(name)) return "?";
  char date[20];
  // The fixed offsets hold because IsRunFileName has checked the layout; the result is 19
  // characters plus the terminating NUL.
  std::snprintf(date, sizeof date, "%.4s-%.2s-%.2s %.2s:%.2s:%.2s", name.data(), name.data() + 4,
                name.data() + 6, name.data() + 9, name.data() + 11, name.data() + 13);
  return date;
}

void RankRuns(std::vector<KeptRun>& runs) {
  std::stable_sort(runs.begin(), runs.end(), [](const KeptRun& a, const KeptRun& b) {
    if (HasGame(a) != HasGame(b)) return HasGame(a);
    if (HasGame(a) && a.result.Best()->score != b.result.Best()->score) {
      return a.result.Best()->score > b.result.Best()->score;
    }
    return BegunBefore(a.file, b.file);
  });
}

const KeptRun* LastRun(const std::vector<KeptRun>& runs) {
  const KeptRun* last = nullptr;
  for (const KeptRun& run : runs) {
    if (last == nullptr || BegunBefore(last->file, run.file)) last = &run;
  }
  return last;
}

std::vector<TableRow> TableRows(const std::vector<KeptRun>& ranked) {
  const KeptRun* last = LastRun(ranked);
  std::vector<TableRow> rows;
  bool last_shown = false;
  for (const KeptRun& run : ranked) {
    // Ranked order puts every run without a game at the end, so the first such run ends the ranks.
    if (!HasGame(run) || rows.size() == kKeptBest) break;
    rows.push_back({&run, std::to_string(rows.size() + 1)});
    // Compared by address, so `ranked` must be the same vector LastRun scanned.
    last_shown = last_shown || &run == last;
  }
  if (last != nullptr && !last_shown) rows.push_back({last, "last"});
  return rows;
}

std::size_t RankCount(const std::vector<KeptRun>& ranked) {
  std::size_t count = 0;
  for (const TableRow& row : TableRows(ranked)) count += row.rank != "last";
  return count;
}

std::vector<std::string> RunsToRemove(const std::vector<KeptRun>& ranked) {
  const std::vector<TableRow> rows = TableRows(ranked);
  std::vector<std::string> remove;
  for (const KeptRun& run : ranked) {
    const bool kept = std::any_of(rows.begin(), rows.end(),
                                  [&run](const TableRow& row) { return row.run == &run; });
    if (!kept) remove.push_back(run.file);
  }
  return remove;
}

std::string FormatRunTable(const std::vector<KeptRun>& ranked) {
  std::string table = "rank    score  level  games     frames  date (UTC)           file\n";
  const KeptRun* last = LastRun(ranked);
  char line[256];
  for (const TableRow& row : TableRows(ranked)) {
    const KeptRun& run = *row.run;
    const GameResult* best = run.result.Best();
    const std::string score = best != nullptr ? std::to_string(best->score) : "-";
    const std::string level = best != nullptr ? std::to_string(best->level) : "-";
    std::snprintf(line, sizeof line, "%-4s %8s  %5s  %5" PRIu64 "  %9" PRIu64 "  %s  %s%s\n",
                  row.rank.c_str(), score.c_str(), level.c_str(), run.result.games,
                  run.result.frames, RunDate(run.file).c_str(), run.file.c_str(),
                  &run == last && row.rank != "last" ? "  (last)" : "");
    table += line;
  }
  return table;
}

uint64_t WatchFrom(const SessionSummary& result) {
  const GameResult* best = result.Best();
  // For example, a best game starting at frame 200 is watched from 140; one starting at frame 60
  // or before is watched from frame 1.
  return best != nullptr && best->first > kLeadInFrames ? best->first - kLeadInFrames : 1;
}

bool IsRunReference(std::string_view text) {
  return text == "last" || AllDigits(text);
}

const KeptRun* FindRun(const std::vector<KeptRun>& ranked, std::string_view reference) {
  if (reference == "last") return LastRun(ranked);
  if (!IsRunReference(reference)) return nullptr;
  for (const TableRow& row : TableRows(ranked)) {
    // Ranks are written without leading zeros, so "01" or "0" names no run.
    if (row.rank == reference) return row.run;
  }
  return nullptr;
}

}  // namespace sixshot::best_runs
