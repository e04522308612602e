#include "session/drawn_on_top.h"

#include <array>
#include <string>

#include "actors/assets.h"

namespace sixshot::session {
namespace {

struct Rect {
  float x, y, width, height;
  bool Holds(const PicturePoint& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

OverlayItem Box(const Rect& r, uint8_t red, uint8_t green, uint8_t blue) {
  return OverlayItem::Box(r.x, r.y, r.width, r.height, red, green, blue);
}

OverlayItem Text(std::string text, float x, float y, float scale = 1.0f, uint8_t grey = 255) {
  return OverlayItem::Text(std::move(text), x, y, scale, grey, grey, grey);
}

// A white frame with a dark inside.
void Panel(std::vector<OverlayItem>& out, const Rect& r) {
  out.push_back(Box(r, 255, 255, 255));
  out.push_back(Box({r.x + 2.0f, r.y + 2.0f, r.width - 4.0f, r.height - 4.0f}, 16, 16, 48));
}

constexpr Rect kPausePanel = {160.0f, 170.0f, 320.0f, 140.0f};
constexpr Rect kGoOn = {184.0f, 252.0f, 128.0f, 24.0f};
constexpr Rect kOptions = {328.0f, 252.0f, 128.0f, 24.0f};
// The title's line of the table of best runs, with a margin for a finger.
constexpr Rect kTitleRuns = {256.0f, 452.0f, 264.0f, 28.0f};

}  // namespace

std::vector<OverlayItem> HitArea(const Game& game) {
  if (game.Playing != 1) return {};
  // As the collision pass takes it: the position truncated after the offset.
  const float left = float(static_cast<int32_t>(double(game.PlayerX) + sprite::kCoreOffsetX));
  const float top = float(static_cast<int32_t>(double(game.PlayerY) + sprite::kCoreOffsetY));
  const float size = float(sprite::kCoreSize + 1);
  return {Box({left - 1.0f, top - 1.0f, size + 2.0f, size + 2.0f}, 0, 0, 0),
          Box({left, top, size, size}, 255, 255, 255)};
}

std::vector<OverlayItem> KeysHeld(uint8_t held) {
  // In the order of the script's key bits: left, right, up, down, fire, start.
  static constexpr std::array<const char*, 6> kMarks = {"<", ">", "^", "v", "F", "S"};
  std::vector<OverlayItem> out;
  constexpr float kSize = 16.0f;
  constexpr float kLeft = 536.0f;
  constexpr float kTop = 456.0f;
  for (size_t i = 0; i < kMarks.size(); ++i) {
    const float x = kLeft + float(i) * (kSize + 1.0f);
    const bool down = (held >> i) & 1;
    // A key held is a filled white square with a black mark; a key up, a
    // dark square with a grey one.
    out.push_back(Box({x, kTop, kSize, kSize}, down ? 255 : 40, down ? 255 : 40, down ? 255 : 40));
    out.push_back(Text(kMarks[i], x + 4.0f, kTop, 1.0f, down ? 0 : 160));
  }
  return out;
}

std::vector<OverlayItem> PauseScreen() {
  std::vector<OverlayItem> out;
  Panel(out, kPausePanel);
  out.push_back(Text("PAUSED", 248.0f, 186.0f, 3.0f));
  Panel(out, kGoOn);
  Panel(out, kOptions);
  out.push_back(Text("P: go on", kGoOn.x + 32.0f, kGoOn.y + 4.0f));
  out.push_back(Text("O: options", kOptions.x + 24.0f, kOptions.y + 4.0f));
  out.push_back(Text("Start (pad) goes on; Escape quits", 188.0f, 284.0f, 1.0f, 200));
  return out;
}

std::vector<OverlayItem> TitleKeys(bool with_runs) {
  std::vector<OverlayItem> out = {
      Text("O (pad: north button): OPTIONS", 264.0f, 436.0f, 1.0f, 220)};
  if (with_runs) out.push_back(Text("R (pad: west button): BEST RUNS", 264.0f, 456.0f, 1.0f, 220));
  return out;
}

bool TitleRunsTapped(const PicturePoint& tap) {
  return kTitleRuns.Holds(tap);
}

std::vector<OverlayItem> PadAnswers() {
  return {Text("or on the pad: south button Y, east button N", 137.0f, 9.0f, 1.0f, 200)};
}

PauseTap PauseTapAt(const PicturePoint& tap) {
  if (kGoOn.Holds(tap)) return PauseTap::kGoOn;
  if (kOptions.Holds(tap)) return PauseTap::kOptions;
  return PauseTap::kNothing;
}

}  // namespace sixshot::session
