/*
 * Records each Platform call as a Call through Record, which stores it and then passes it to
 * on_call. A keyboard model, the held_ set and the per-key press counts in hits_, is changed by
 * the test-side methods and read by KeyHitCount and KeyHeld. Presses queued by the test are
 * delivered at set points: after_present_ and the next script_ entry in PresentFrame, and
 * after_polls_ as KeyHitCount counts them down. Images, sounds and channels get handles from
 * separate counters.
 */
#include "tests/support/recording_platform.h"

#include <stdexcept>
#include <utility>

namespace sixshot::testkit {
namespace {

bool ValidKey(int key) {
  // Keys outside 0 .. kCodeCount - 1 are ignored, so hits_ is only indexed by codes below
  // kCodeCount.
  return key >= 0 && key < keys::kCodeCount;
}

}  // namespace

void RecordingPlatform::Down(int key) {
  if (!ValidKey(key)) return;
  // insert reports a new element only when the key was up, so a key already held adds no press.
  if (held_.insert(key).second) ++hits_[key];
}

void RecordingPlatform::Press(int key) {
  if (!ValidKey(key)) return;
  // The key is left as it was: a held key stays held, and an up key stays up after its press is
  // counted.
  if (!held(key)) ++hits_[key];
}

void RecordingPlatform::Hold(int key) {
  Down(key);
}

void RecordingPlatform::Release(int key) {
  held_.erase(key);
}

void RecordingPlatform::SetHeld(const KeySet& keys) {
  // Held keys missing from the new set are erased first (erase returns the next iterator); then
  // every key in the set goes down, counting a press only if it was up. Held {1, 2} with keys {2,
  // 3}: 1 is released, 3 counts one press, 2 is unchanged.
  for (auto it = held_.begin(); it != held_.end();) {
    it = keys.count(*it) != 0 ? std::next(it) : held_.erase(it);
  }
  for (int key : keys) Down(key);
}

void RecordingPlatform::ScriptFrames(std::vector<KeySet> frames) {
  // Any entries left from an earlier script are replaced, and entry 0 applies at once.
  script_.assign(std::make_move_iterator(frames.begin()), std::make_move_iterator(frames.end()));
  ApplyNextScriptedFrame();
}

void RecordingPlatform::ApplyNextScriptedFrame() {
  // With the script used up, the held keys stay as its last entry left them.
  if (script_.empty()) return;
  SetHeld(script_.front());
  script_.pop_front();
}

void RecordingPlatform::PressAfterPresent(int key) {
  after_present_.push_back(key);
}

void RecordingPlatform::PressAfterPolls(int key, int polls) {
  after_polls_.push_back({key, polls});
  // A press with zero or fewer polls left is delivered at once.
  DeliverPollPresses();
}

void RecordingPlatform::DeliverPollPresses() {
  for (auto it = after_polls_.begin(); it != after_polls_.end();) {
    if (it->polls_left <= 0) {
      Press(it->key);
      it = after_polls_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<Call> RecordingPlatform::CallsOf(std::string_view op) const {
  std::vector<Call> out;
  for (const Call& c : calls_) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

int RecordingPlatform::Count(std::string_view op) const {
  int n = 0;
  for (const Call& c : calls_) n += c.op == op ? 1 : 0;
  return n;
}

std::vector<std::string> RecordingPlatform::Ops() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const Call& c : calls_) out.push_back(c.op);
  return out;
}

Call& RecordingPlatform::Record(Call call) {
  calls_.push_back(std::move(call));
  // on_call sees the call only once it is stored; the returned reference lasts until the next call
  // is recorded.
  if (on_call) on_call(calls_.back());
  return calls_.back();
}

void RecordingPlatform::OpenDisplay(int width, int height, bool full_screen) {
  // A display opens at white and 1x1 and flushes the keyboard.
  colour_ = {255, 255, 255};
  scale_ = {1.0f, 1.0f};
  // Only the keyboard state is flushed; the script and the queued presses survive a new display.
  held_.clear();
  hits_.fill(0);
  Record({"OpenDisplay", "", {}, {width, height, full_screen ? 1 : 0}, 0});
}

void RecordingPlatform::PresentFrame() {
  ++presents_;
  // The poll limit counts per frame, so each present starts the count again.
  polls_since_present_ = 0;
  Record({"PresentFrame", "", {}, {}, 0});
  // Queued presses are delivered after the present is recorded, then the next scripted frame is
  // applied.
  for (int key : after_present_) Press(key);
  after_present_.clear();
  ApplyNextScriptedFrame();
}

void RecordingPlatform::DrawImageFrame(Image image, float x, float y, int frame) {
  Record({"DrawImageFrame", "", {x, y}, {image.handle, frame}, 0});
}

void RecordingPlatform::DrawTextAt(std::string_view text, float x, float y) {
  Record({"DrawTextAt", std::string(text), {x, y}, {}, 0});
}

void RecordingPlatform::SetDrawColour(int red, int green, int blue) {
  colour_ = {red, green, blue};
  Record({"SetDrawColour", "", {}, {red, green, blue}, 0});
}

void RecordingPlatform::SetDrawScale(float scale_x, float scale_y) {
  scale_ = {scale_x, scale_y};
  Record({"SetDrawScale", "", {scale_x, scale_y}, {}, 0});
}

void RecordingPlatform::SetMaskColour(int red, int green, int blue) {
  Record({"SetMaskColour", "", {}, {red, green, blue}, 0});
}

Image RecordingPlatform::LoadFrameImage(const std::string& path, int cell_width, int cell_height,
                                        int first_cell, int cell_count, int options) {
  // Handles run from kFirstImage upward, one per load: 1, 2, 3 and so on.
  const Image image{next_image_++};
  Record({"LoadFrameImage",
          path,
          {},
          {cell_width, cell_height, first_cell, cell_count, options},
          image.handle});
  return image;
}

void RecordingPlatform::HidePointer() {
  Record({"HidePointer", "", {}, {}, 0});
}

int RecordingPlatform::KeyHitCount(int key) {
  // The counter includes this call: with the default limit, the 1000001st poll since the last
  // present throws.
  if (++polls_since_present_ > poll_limit_) {
    throw std::runtime_error("KeyHitCount polled without end: no key would ever answer");
  }
  int hits = 0;
  if (ValidKey(key)) {
    // Reading resets the count, so a second poll of the same key in one frame returns 0.
    hits = hits_[key];
    hits_[key] = 0;
  }
  Record({"KeyHitCount", "", {}, {key}, hits});
  // Every pending press counts down on every poll, whichever key is asked. It is delivered after
  // this poll's hits were read, so the first to see it is the next poll: PressAfterPolls(k, 2)
  // makes the third KeyHitCount(k) return 1.
  for (PendingPress& p : after_polls_) --p.polls_left;
  DeliverPollPresses();
  return hits;
}

int RecordingPlatform::KeyHeld(int key) {
  const int down = held(key) ? 1 : 0;
  Record({"KeyHeld", "", {}, {key}, down});
  return down;
}

void RecordingPlatform::EndProgram() {
  ended_ = true;
  Record({"EndProgram", "", {}, {}, 0});
}

Sound RecordingPlatform::LoadSoundFile(const std::string& path, int flags) {
  const Sound sound{next_sound_++};
  // Sounds are numbered from kFirstSound, 101.
  Record({"LoadSoundFile", path, {}, {flags}, sound.handle});
  return sound;
}

Channel RecordingPlatform::AllocateChannel() {
  // AllocateChannel and StartSound's fresh channels share one counter starting at kFirstChannel,
  // 1001.
  const Channel channel{next_channel_++};
  Record({"AllocateChannel", "", {}, {}, channel.handle});
  return channel;
}

Channel RecordingPlatform::StartSound(Sound sound, Channel channel) {
  // Without a channel every play gets a fresh one; with one, it is reused.
  const Channel played = channel ? channel : Channel{next_channel_++};
  // The handle asked for is kept in ints and the one played is kept in result, so a test can tell
  // a fresh channel from a reused one.
  Record({"StartSound", "", {}, {sound.handle, channel.handle}, played.handle});
  return played;
}

}  // namespace sixshot::testkit
