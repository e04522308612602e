#include "replay/session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/steps.h"
#include "replay/key_schedule.h"
#include "replay/recording_file.h"
#include "replay/script_file.h"
#include "replay/session_platform.h"
#include "replay/trace.h"

namespace sixshot::replay {
namespace {

constexpr int kBadInput = 2;
constexpr int kEscapeBit = 6;
static_assert(kKeyCodes[kEscapeBit] == keys::kEscape);

// Everything a session writes, finished once, from EndProgram.
class Outputs {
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
    return true;
  }

  // `keys` is recorded when recording.
  void BeginFrame(const FrameKeys& keys) {
    if (recording_.is_open()) recording_.Add(keys);
    ++frame_;
    frame_open_ = true;
  }

  // After the frame's last call: its trace line, and the trace brought up to
  // date as often as the recording.
  void EndFrame(Game& game, const FrameTally& tally) {
    if (!frame_open_) return;
    frame_open_ = false;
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
    std::string message;
    if (!recording_.Finish(message)) Warn(message);
  }

 private:
  void Warn(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), message.c_str());
  }

  const SessionOptions& options_;
  RecordingFile recording_;
  std::FILE* trace_ = nullptr;
  uint64_t frame_ = 0;
  bool frame_open_ = false;
};

}  // namespace

int RunSession(Platform& real, const SessionOptions& options) {
  std::string message;
  std::vector<Segment> script;
  const bool playing_back = !options.replay_path.empty();
  if (playing_back && !LoadScript(options.replay_path, script, message)) {
    std::fprintf(stderr, "%s: %s\n", options.program.c_str(), message.c_str());
    return kBadInput;
  }
  Outputs outputs(options);
  if (!outputs.Open(message)) {
    std::fprintf(stderr, "%s: %s\n", options.program.c_str(), message.c_str());
    return kBadInput;
  }

  SessionPlatform platform(real);
  Game game(platform);
  platform.before_end = [&] { outputs.Finish(game, platform.tally()); };
  // The prompt's answer is not part of a recording: it draws no random number.
  ChooseDisplay(game);
  LoadAssets(game);

  // Recording or playing back, each frame reads a snapshot of its keys taken
  // before it begins. Otherwise the game asks the real keyboard itself, as it
  // always does, and a press made while a frame is shown counts on that frame.
  const bool snapshots = playing_back || !options.record_path.empty();
  KeySchedule schedule(script);
  for (;;) {
    FrameKeys keys;
    if (!snapshots) {
      platform.BeginLiveFrame();
    } else if (!playing_back) {
      keys = platform.ReadRealKeys();
      platform.BeginFrame(keys);
    } else if (schedule.Next(keys)) {
      // The real Escape still ends the program; every other real key is ignored.
      const int escapes = std::clamp(platform.RealHitCount(keys::kEscape), 0, kMaxPresses);
      keys.presses[kEscapeBit] =
          static_cast<uint8_t>(std::min(keys.presses[kEscapeBit] + escapes, kMaxPresses));
      platform.BeginFrame(keys);
    } else {
      break;
    }
    outputs.BeginFrame(keys);
    const bool running = StepFrame(game);
    outputs.EndFrame(game, platform.tally());
    if (!running) return 0;  // StepFrame has called EndProgram
  }
  platform.EndProgram();
  return 0;
}

}  // namespace sixshot::replay
