/*
 * Turns ranked kept runs into table rows, keeps one chosen row among them plus a trailing back
 * row, and reads taps and key presses to move that choice or pick a row. It then draws the whole
 * table as overlay items. Open resets the choice before Tick and Draw use it. Tick and Draw share
 * the same row geometry, so a tap lands on the row drawn there. Box sizes and column alignment
 * assume every glyph is kGlyphWidth wide.
 */
#include "session/runs_screen.h"

#include <cstdio>
#include <utility>

namespace sixshot::session {
namespace {

constexpr float kWidth = 640.0f;
constexpr float kHeight = 480.0f;
constexpr float kMarkerX = 24.0f;
constexpr float kLabelX = 48.0f;
constexpr float kGlyphWidth = 8.0f;
constexpr float kGlyphHeight = 16.0f;
// 76 columns of 8-pixel glyphs are 608 pixels, so a note drawn at x 16 ends at 624, inside the
// 640-pixel picture.
constexpr std::size_t kFootColumns = 76;

OverlayItem Grey(std::string text, float x, float y, uint8_t grey) {
  return OverlayItem::Text(std::move(text), x, y, 1.0f, grey, grey, grey);
}

// Rank, score, level and date in columns (the font's glyphs are all as wide).
std::string Columns(const std::string& rank, const std::string& score, const std::string& level,
                    const std::string& date) {
  // Rank, score and level take 4 + 9 + 5 characters plus two-space gaps, so the date starts at
  // column 24; snprintf cuts anything past 95 characters.
  char line[96];
  std::snprintf(line, sizeof line, "%-4s  %9s  %5s  %s", rank.c_str(), score.c_str(), level.c_str(),
                date.c_str());
  return line;
}

std::string Fitted(const std::string& line) {
  if (line.size() <= kFootColumns) return line;
  // Keeps the tail: a 100-character note becomes "..." plus its last 73 characters, 76 in all.
  return "..." + line.substr(line.size() - (kFootColumns - 3));
}

// A line on a black box, its left edge at x.
void Boxed(std::vector<OverlayItem>& out, const std::string& text, float x, float y) {
  const float margin = 4.0f;
  // The box spreads the margin on every side: a 10-character line gets a box 88 wide and 24 tall,
  // starting 4 pixels up and left of the text.
  out.push_back(OverlayItem::Box(x - margin, y - margin,
                                 kGlyphWidth * float(text.size()) + 2.0f * margin,
                                 kGlyphHeight + 2.0f * margin, 0, 0, 0));
  out.push_back(OverlayItem::Text(text, x, y));
}

}  // namespace

std::vector<RunRow> RunRows(const std::vector<best_runs::KeptRun>& ranked) {
  const best_runs::KeptRun* last = best_runs::LastRun(ranked);
  std::vector<RunRow> rows;
  for (const best_runs::TableRow& row : best_runs::TableRows(ranked)) {
    const best_runs::KeptRun& run = *row.run;
    const replay::GameResult* best = run.result.Best();
    RunRow out;
    out.rank = row.rank;
    out.score = best != nullptr ? std::to_string(best->score) : "-";
    out.level = best != nullptr ? std::to_string(best->level) : "-";
    out.date = best_runs::RunDate(run.file);
    // Marks the last session where it appears under a rank; a row ranked "last" already says so.
    if (&run == last && row.rank != "last") out.date += "  (last)";
    out.file = run.file;
    // The last session plays from its first frame; a ranked run starts where best_runs::WatchFrom
    // puts it.
    out.watch_from = row.rank == "last" ? 1 : best_runs::WatchFrom(run.result);
    rows.push_back(std::move(out));
  }
  return rows;
}

void RunsScreen::Open(std::vector<RunRow> rows, std::string note) {
  rows_ = std::move(rows);
  chosen_ = 0;
  note_ = std::move(note);
}

RunsChoice RunsScreen::Choose(std::size_t row) const {
  // Any index past the runs is the back row, so choosing it closes the screen.
  if (row >= rows_.size()) return {RunsChoice::Kind::kClose, 0};
  return {RunsChoice::Kind::kWatch, row};
}

RunsChoice RunsScreen::Tick(const RunsInput& input) {
  // The runs, then the back row.
  const std::size_t count = rows_.size() + 1;
  for (const PicturePoint& tap : input.taps) {
    // Taps above the first row or outside the picture's width are ignored, and a later tap in the
    // same tick may still hit a row.
    if (tap.y < kRunsRowsTop || tap.x < 0.0f || tap.x >= kWidth) continue;
    // A tap at y 117 falls in row (117 - 76) / 20 = 2.05, truncated to 2.
    const auto row = static_cast<std::size_t>((tap.y - kRunsRowsTop) / kRunsRowHeight);
    if (row >= count) continue;
    chosen_ = row;
    return Choose(row);
  }
  // A tap on a row wins over back, and back wins over movement and select in the same tick.
  if (input.back > 0) return {RunsChoice::Kind::kClose, 0};
  const long rows = static_cast<long>(count);
  const long moved = static_cast<long>(chosen_) + input.down - input.up;
  // The remainder of a negative number is negative in C++, hence the added rows: with 3 runs and 4
  // rows, up from row 0 gives (-1 % 4 + 4) % 4 = 3, the back row.
  chosen_ = static_cast<std::size_t>((moved % rows + rows) % rows);
  if (input.select > 0) return Choose(chosen_);
  return {};
}

std::vector<OverlayItem> RunsScreen::Draw() const {
  std::vector<OverlayItem> out;
  out.push_back(OverlayItem::Box(0.0f, 0.0f, kWidth, kHeight, 8, 8, 32));
  out.push_back(OverlayItem::Text("BEST RUNS", kLabelX, 10.0f, 2.0f));
  // Headings sit one row height above the first row, at y 56.
  out.push_back(Grey(Columns("rank", "score", "level", "date (UTC)"), kLabelX,
                     kRunsRowsTop - kRunsRowHeight, 200));
  // Runs to rows_.size() inclusive so the back row is drawn after the runs.
  for (std::size_t i = 0; i <= rows_.size(); ++i) {
    const float y = kRunsRowsTop + kRunsRowHeight * static_cast<float>(i);
    // The chosen row shows by its marker and its box, not by a colour alone.
    if (i == chosen_) {
      out.push_back(OverlayItem::Box(16.0f, y, kWidth - 32.0f, kRunsRowHeight, 48, 48, 112));
      out.push_back(OverlayItem::Text(">", kMarkerX, y + 2.0f));
    }
    const std::string label =
        i < rows_.size() ? Columns(rows_[i].rank, rows_[i].score, rows_[i].level, rows_[i].date)
                         : "Back";
    out.push_back(OverlayItem::Text(label, kLabelX, y + 2.0f));
  }
  // Below the back row plus a gap: with 2 runs, 76 + 20 * 3 + 8 = 144.
  float foot = kRunsRowsTop + kRunsRowHeight * static_cast<float>(rows_.size() + 1) + 8.0f;
  if (rows_.empty()) {
    out.push_back(Grey("No runs kept yet: every game played is kept here.", kLabelX, foot, 200));
    foot += 24.0f;
  }
  out.push_back(Grey("Up, down: choose   Fire, Return: watch   Escape: back", 16.0f, foot, 200));
  out.push_back(
      Grey("Pad: d-pad, south button: watch   east or Back: back", 16.0f, foot + 18.0f, 200));
  if (!note_.empty()) {
    out.push_back(OverlayItem::Text(Fitted(note_), 16.0f, foot + 42.0f, 1.0f, 255, 230, 96));
  }
  return out;
}

std::vector<OverlayItem> WatchOverlay(const PlaybackStatus& status) {
  std::vector<OverlayItem> out;
  const std::string pace = DescribePlayback(status);
  // Right-aligned: the pace text ends 8 pixels from the picture's right edge whatever its length.
  Boxed(out, pace, kWidth - 8.0f - kGlyphWidth * float(pace.size()), kHeight - 24.0f);
  if (status.paused) {
    // Above the pace, clear of the score and lives at the top.
    Boxed(out, "P, Start: go on   S, right: one frame   1-8, shoulders: pace", 32.0f,
          kHeight - 80.0f);
    Boxed(out, "Escape, east button: back to the table", 32.0f, kHeight - 56.0f);
  }
  return out;
}

}  // namespace sixshot::session
