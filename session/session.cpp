#include "session/session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "game/steps.h"
#include "replay/end_lines.h"
#include "replay/game_log.h"
#include "replay/key_schedule.h"
#include "replay/recording_file.h"
#include "replay/script_file.h"
#include "replay/trace.h"
#include "session/session_platform.h"

namespace sixshot::session {

using namespace replay;

namespace {

constexpr int kBadInput = 2;
constexpr int kEscapeBit = 6;
// Skipping to the part worth watching: game frames run for each frame shown.
constexpr uint64_t kSeekingFrames = 600;
static_assert(kKeyCodes[kEscapeBit] == keys::kEscape);

}  // namespace

// Everything a session writes, finished once, from EndProgram.
struct Session::Outputs {
 public:
  explicit Outputs(const SessionOptions& options) : options_(options) {}
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;
  ~Outputs() {
    if (trace_ != nullptr) std::fclose(trace_);
  }

  bool Open(std::string& message) {
    if (!options_.record_path.empty() && !recording_.Open(options_.record_path, message)) {
      return false;
    }
    if (!options_.trace_path.empty()) {
      trace_ = std::fopen(options_.trace_path.c_str(), "wb");
      if (trace_ == nullptr) {
        message = options_.trace_path + ": cannot create: " + std::strerror(errno);
        recording_.Discard();
        return false;
      }
    }
    std::string warning;
    if (!options_.table_path.empty() && !table_copy_.Open(options_.table_path, warning)) {
      Warn(warning + " (this session is not kept)");
    }
    return true;
  }

  // `keys` is recorded when recording.
  void BeginFrame(const FrameKeys& keys) {
    if (recording_.is_open()) recording_.Add(keys);
    if (table_copy_.is_open()) table_copy_.Add(keys);
    ++frame_;
    frame_open_ = true;
  }

  // After the frame's last call: the games it started or ended, its trace
  // line, and the trace brought up to date as often as the recording.
  void EndFrame(Game& game, const FrameTally& tally) {
    if (!frame_open_) return;
    frame_open_ = false;
    games_.AfterFrame(frame_, game);
    if (trace_ == nullptr) return;
    const std::string line = TraceLine(frame_, game, tally);
    std::fwrite(line.data(), 1, line.size(), trace_);
    if (frame_ % RecordingFile::kFlushFrames == 0) std::fflush(trace_);
  }

  void Finish(Game& game, const FrameTally& tally) {
    EndFrame(game, tally);
    if (trace_ != nullptr) {
      const bool ok = std::fclose(trace_) == 0;
      trace_ = nullptr;
      if (!ok) Warn(options_.trace_path + ": cannot write: " + std::strerror(errno));
    }
    const std::string end_lines = FormatEndLines(games_.Result(frame_, game));
    for (RecordingFile* recording : {&recording_, &table_copy_}) {
      std::string message;
      if (!recording->Finish(message, end_lines)) Warn(message);
    }
  }

  uint64_t frames() const { return frame_; }
  SessionResult Result(Game& game) const { return games_.Result(frame_, game); }

  std::string RecordingSoFar() {
    if (options_.record_path.empty()) return {};
    if (!recording_.is_open()) return options_.record_path;
    recording_.Flush();
    return RecordingFile::TemporaryPath(options_.record_path);
  }

 private:
  void Warn(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), message.c_str());
  }

  const SessionOptions& options_;
  RecordingFile recording_;
  RecordingFile table_copy_;
  std::FILE* trace_ = nullptr;
  GameLog games_;
  uint64_t frame_ = 0;
  bool frame_open_ = false;
};

struct Session::Parts {
  Parts(Platform& real, std::function<bool()> frame)
      : platform(real), game(platform), routine(game, std::move(frame)) {}

  SessionOptions options;
  SessionPlatform platform;
  Game game;
  MainRoutine routine;
  std::vector<Segment> script;
  KeySchedule schedule{script};
  bool playing_back = false;
  bool snapshots = false;
  PlaybackControl playback;
  uint64_t recording_frames = 0;  // what the recording to play back holds
  int pending_escapes = 0;        // at the real keyboard, for the next frame run
};

Session::Session(Platform& real)
    : parts_(std::make_unique<Parts>(real, [this] { return RunFrame(); })) {}

Session::~Session() = default;

Game& Session::game() {
  return parts_->game;
}

bool Session::Open(const SessionOptions& options, std::string& message) {
  Parts& p = *parts_;
  p.options = options;
  p.playing_back = !options.replay_path.empty();
  if (p.playing_back && !LoadScript(options.replay_path, p.script, message)) return false;
  for (const Segment& segment : p.script) p.recording_frames += segment.frames;
  auto outputs = std::make_unique<Outputs>(p.options);
  if (!outputs->Open(message)) return false;
  outputs_ = std::move(outputs);
  p.platform.before_end = [this] {
    outputs_->Finish(parts_->game, parts_->platform.tally());
    if (parts_->options.after_finish) parts_->options.after_finish();
  };
  // Recording (asked for, or kept for the table) or playing back, each frame
  // reads a snapshot of its keys taken before it begins. Otherwise the game asks the real keyboard
  // itself, as it always does, and a press made while a frame is shown counts on that frame.
  p.snapshots = p.playing_back || !options.record_path.empty() || !options.table_path.empty();
  return true;
}

MainRoutine::Next Session::next() const {
  return parts_->routine.next();
}

bool Session::Step() {
  if (!outputs_ && next() >= MainRoutine::Next::kAssets) return false;
  return parts_->routine.Step();
}

bool Session::RunFrame() {
  Parts& p = *parts_;
  if (p.playing_back) return RunPlayback();
  FrameKeys keys;
  if (!p.snapshots) {
    p.platform.BeginLiveFrame();
  } else {
    keys = p.platform.ReadRealKeys();
    p.platform.BeginFrame(keys);
  }
  outputs_->BeginFrame(keys);
  const bool running = StepFrame(p.game);  // false once it has called EndProgram
  outputs_->EndFrame(p.game, p.platform.tally());
  return running;
}

void Session::ReadViewerKeys() {
  Parts& p = *parts_;
  // The real Escape still ends the program; every key the game reads is
  // ignored; these keys set the pace.
  p.pending_escapes =
      std::clamp(p.pending_escapes + p.platform.RealHitCount(keys::kEscape), 0, kMaxPresses);
  if (p.platform.RealHitCount(playback_keys::kPause) % 2 != 0) p.playback.TogglePause();
  for (int steps = p.platform.RealHitCount(playback_keys::kStep); steps > 0; --steps) {
    p.playback.Step();
  }
  for (std::size_t i = 0; i < std::size(playback_keys::kSpeeds); ++i) {
    if (p.platform.RealHitCount(playback_keys::kSpeeds[i]) != 0) {
      p.playback.SetSpeed(PlaybackControl::kSpeeds[i]);
    }
  }
}

bool Session::RunPlayback() {
  Parts& p = *parts_;
  ReadViewerKeys();
  const uint64_t done = outputs_->frames();
  const bool seeking = done + 1 < p.options.show_from;
  const int frames =
      seeking ? static_cast<int>(std::min<uint64_t>(kSeekingFrames, p.options.show_from - 1 - done))
              : p.playback.TakeFrames();
  auto show = [&](uint64_t frame) {
    if (p.options.show_playback) {
      p.options.show_playback({p.playback.speed(), p.playback.paused() && !seeking, seeking, frame,
                               p.recording_frames});
    }
  };
  if (frames == 0) {
    if (p.pending_escapes > 0) {
      p.platform.EndProgram();
      return false;
    }
    show(done);
    p.platform.PresentAgain();
    return true;
  }
  bool running = true;
  for (int i = 0; i < frames && running; ++i) {
    FrameKeys keys;
    if (!p.schedule.Next(keys)) {
      p.platform.SetShown(true, true);
      p.platform.EndProgram();
      return false;
    }
    keys.presses[kEscapeBit] =
        static_cast<uint8_t>(std::min(keys.presses[kEscapeBit] + p.pending_escapes, kMaxPresses));
    p.pending_escapes = 0;
    const bool last = i + 1 == frames;
    p.platform.SetShown(last, !seeking);
    if (last) show(done + static_cast<uint64_t>(frames));
    p.platform.BeginFrame(keys);
    outputs_->BeginFrame(keys);
    running = StepFrame(p.game);  // false once it has called EndProgram
    outputs_->EndFrame(p.game, p.platform.tally());
  }
  p.platform.SetShown(true, true);
  return running;
}

PlaybackControl& Session::playback() {
  return parts_->playback;
}

uint64_t Session::frames() const {
  return outputs_ ? outputs_->frames() : 0;
}

SessionResult Session::ResultSoFar() {
  return outputs_ ? outputs_->Result(parts_->game) : SessionResult{};
}

std::string Session::RecordingSoFar() {
  return outputs_ ? outputs_->RecordingSoFar() : std::string();
}

int RunSession(Platform& real, const SessionOptions& options) {
  Session session(real);
  std::string message;
  if (!session.Open(options, message)) {
    std::fprintf(stderr, "%s: %s\n", options.program.c_str(), message.c_str());
    return kBadInput;
  }
  while (session.Step()) {
  }
  return 0;
}

}  // namespace sixshot::session
