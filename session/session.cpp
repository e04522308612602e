/*
 * Drives a game through its main routine one step at a time, on snapshots of the real keyboard or
 * on keys played back from a recording. Outputs writes the recording, the table's copy and the
 * state trace. Parts owns the platform, game, routine and frame runner, and the routine calls back
 * into RunFrame for each frame, which takes live keys or goes to RunPlayback. Open must succeed
 * before any step from the assets on. It installs before_end so the files are finished before the
 * platform ends the program.
 */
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

#include "platform/error_line.h"
#include "replay/end_lines.h"
#include "replay/frame_runner.h"
#include "replay/key_schedule.h"
#include "replay/recording_file.h"
#include "replay/script_file.h"
#include "session/session_platform.h"

namespace sixshot::session {

using namespace replay;

namespace {

// The exit status for bad input and for files that could not be finished.
constexpr int kBadInput = 2;
// Skipping to the part worth watching: game frames run for each frame shown.
constexpr uint64_t kSeekingFrames = 600;

}  // namespace

// Everything a session writes, finished once, from EndProgram.
struct Session::Outputs {
 public:
  // Holds references into Parts; outputs_ is declared after parts_ in Session, so it is destroyed
  // first and these stay valid.
  Outputs(const SessionOptions& options, FrameRunner& frames)
      : options_(options), frames_(frames) {}
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;
  // Finish sets trace_ to null, so this only closes a trace left open when Finish never ran.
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
        // A trace that cannot be created also drops the recording opened just before, so a failed
        // Open leaves no file open.
        recording_.Discard();
        return false;
      }
      frames_.TraceTo(trace_);
    }
    // The table's copy never fails Open: its problems only print a warning.
    OpenTableCopy();
    return true;
  }

  const std::string& table_path() const { return table_path_; }

  // Runs one frame on `keys`, recorded when recording.
  bool RunFrame(const FrameKeys& keys) {
    // The keys are added before the frame runs, so the frame that ends the program is in the
    // recording too.
    if (recording_.is_open()) recording_.Add(keys);
    if (table_copy_.is_open()) table_copy_.Add(keys);
    return frames_.Run(keys);
  }

  // The frame running ends the program: its trace line and the end lines.
  // False when a file asked for (the recording, the trace) could not be
  // finished; the table's copy only costs a warning.
  bool Finish() {
    frames_.EndFrame();
    bool finished = true;
    if (trace_ != nullptr) {
      // Both the flush and the close must succeed; errno then comes from whichever failed.
      const bool ok = frames_.FlushTrace() && std::fclose(trace_) == 0;
      trace_ = nullptr;
      frames_.TraceTo(nullptr);
      if (!ok) Warn(options_.trace_path + ": cannot write: " + std::strerror(errno));
      finished = ok;
    }
    const std::string end_lines = FormatEndLines(frames_.Result());
    // Both recordings end with the same lines, but only the main recording's failure makes the
    // session unfinished.
    for (RecordingFile* recording : {&recording_, &table_copy_}) {
      std::string message;
      if (recording->Finish(message, end_lines)) continue;
      Warn(message);
      if (recording == &recording_) finished = false;
    }
    return finished;
  }

  // The table's copy, under the first name no other program has taken.
  void OpenTableCopy() {
    std::string path = options_.table_path;
    while (!path.empty()) {
      std::string warning;
      switch (table_copy_.OpenNew(path, warning)) {
        case RecordingFile::Opening::kOpened:
          table_path_ = path;
          return;
        case RecordingFile::Opening::kFailed:
          Warn(warning + " (this session is not kept)");
          return;
        case RecordingFile::Opening::kNameTaken:
          break;
      }
      const std::string taken = path;
      // A taken name asks next_table_path for another; no function or an empty answer ends the
      // loop with a warning naming the last path tried.
      path = options_.next_table_path ? options_.next_table_path() : std::string();
      if (path.empty()) Warn(taken + ": taken by another program (this session is not kept)");
    }
  }

  std::string RecordingSoFar() {
    // The table's copy too: a page about to be closed stores it at once.
    if (table_copy_.is_open()) table_copy_.Flush();
    if (options_.record_path.empty()) return {};
    // A recording no longer open is taken to be under its final name, as after Finish.
    if (!recording_.is_open()) return options_.record_path;
    recording_.Flush();
    return RecordingFile::TemporaryPath(options_.record_path);
  }

 private:
  void Warn(const std::string& message) { PrintErrorLine(message); }

  const SessionOptions& options_;
  FrameRunner& frames_;
  RecordingFile recording_;
  RecordingFile table_copy_;
  std::string table_path_;
  std::FILE* trace_ = nullptr;
};

struct Session::Parts {
  // Members are built in declaration order, platform, then game, routine and frames, each on the
  // ones before it.
  Parts(Platform& real, std::function<bool()> frame)
      : platform(real), game(platform), routine(game, std::move(frame)), frames(game, platform) {}

  SessionOptions options;
  SessionPlatform platform;
  Game game;
  MainRoutine routine;
  FrameRunner frames;
  std::vector<Segment> script;
  KeySchedule schedule{script};
  bool playing_back = false;
  PlaybackControl playback;
  uint64_t recording_frames = 0;  // what the recording to play back holds
  int pending_escapes = 0;        // at the real keyboard, for the next frame run
  bool unfinished = false;        // a file asked for could not be finished
  std::unique_ptr<PlayerSide> side;
  bool ended = false;  // at the prompt
};

Session::Session(Platform& real)
    : parts_(std::make_unique<Parts>(real, [this] { return RunFrame(); })) {}

Session::~Session() = default;

Game& Session::game() {
  return parts_->game;
}

void Session::SetPlayerSide(ProgramPlatform& program, PlayerSideOptions options) {
  Parts& p = *parts_;
  p.side = std::make_unique<PlayerSide>(program, p.platform, std::move(options));
  // Only while the prompt is still ahead does the side's answer replace it.
  if (p.routine.next() <= MainRoutine::Next::kAnswer) p.routine.set_answer(p.side->PromptAnswer());
  // Captures Parts by reference; it lives on the heap behind parts_, so its address stays put.
  p.platform.before_present = [&p] { p.side->BeforePresent(p.game); };
}

PlayerSide* Session::player_side() {
  return parts_->side.get();
}

void Session::AnswerPrompt(MainRoutine::Answer answer) {
  Parts& p = *parts_;
  if (p.routine.next() <= MainRoutine::Next::kAnswer) p.routine.set_answer(answer);
}

bool Session::Open(const SessionOptions& options, std::string& message) {
  Parts& p = *parts_;
  p.options = options;
  p.playing_back = !options.replay_path.empty();
  if (p.side) {
    p.side->SetWatching(p.playing_back);
    // Only a game played, not one watched, gets the runs folder.
    if (!p.playing_back) p.side->SetRunsFolder(options.runs_folder, options.watch_trace_path);
  }
  if (p.playing_back && !LoadScript(options.replay_path, p.script, message)) return false;
  // The frame counts of all segments add up: segments of 100 and 50 frames give 150.
  for (const Segment& segment : p.script) p.recording_frames += segment.frames;
  if (p.playing_back && p.recording_frames == 0) {
    message = options.replay_path + ": no frames to play";
    return false;
  }
  auto outputs = std::make_unique<Outputs>(p.options, p.frames);
  if (!outputs->Open(message)) return false;
  // outputs_ is set only after every file opened, so a failed Open leaves is_open false and Step
  // stops at the assets.
  outputs_ = std::move(outputs);
  // Runs when the program ends: finishes the files once, then reports an unfinished one before
  // after_finish.
  p.platform.before_end = [this] {
    Parts& parts = *parts_;
    parts.unfinished = !outputs_->Finish();
    if (parts.unfinished && parts.options.on_unfinished) parts.options.on_unfinished(kBadInput);
    if (parts.options.after_finish) parts.options.after_finish();
  };
  return true;
}

MainRoutine::Next Session::next() const {
  return parts_->routine.next();
}

bool Session::Step() {
  Parts& p = *parts_;
  // Refuses after Escape at the prompt, and from the assets on until Open has succeeded.
  if (p.ended || (!outputs_ && next() >= MainRoutine::Next::kAssets)) return false;
  const bool asked = p.routine.answer() == MainRoutine::Answer::kAsk;
  if (next() == MainRoutine::Next::kPrompt && !asked) {
    // The settings answer the prompt: it is not shown.
    p.platform.SetShown(false, true);
    const bool going = p.routine.Step();
    p.platform.SetShown(true, true);
    return going;
  }
  const bool answering = next() == MainRoutine::Next::kAnswer;
  if (answering && asked) {
    // Escape at the prompt ends the program at once, as anywhere else.
    if (p.platform.RealHitCount(keys::kEscape) > 0) {
      p.ended = true;
      p.platform.EndProgram();
      return false;
    }
    if (p.side) p.side->AtPrompt();
  }
  const bool going = p.routine.Step();
  // The answer has just been taken: presses made while waiting are forgotten, through the side
  // when there is one.
  if (answering && next() != MainRoutine::Next::kAnswer) {
    // Nothing pressed while the prompt waited counts for a frame.
    if (p.side) {
      p.side->Answered();
    } else {
      DrainPresses();
    }
  }
  return going;
}

void Session::DrainPresses() {
  parts_->platform.ReadRealKeys();
}

bool Session::RunFrame() {
  Parts& p = *parts_;
  if (p.playing_back) return RunPlayback();
  PlayerSide* side = p.side.get();
  // Paused, or the options up: no frame.
  if (side != nullptr && side->TakeFrame(p.game)) return true;
  // Each frame reads a snapshot of the real keys taken just before it begins:
  // exactly what its recording holds.
  FrameKeys keys = p.platform.ReadRealKeys(side != nullptr && side->FireInverted(p.game));
  if (side != nullptr) {
    // Capped at kMaxPresses so the sum cannot wrap the uint8_t.
    keys.presses[kEscapeIndex] = static_cast<uint8_t>(
        std::min(keys.presses[kEscapeIndex] + side->TakeEscapes(), kMaxPresses));
  }
  return outputs_->RunFrame(keys);
}

void Session::ReadViewerKeys() {
  Parts& p = *parts_;
  // The real Escape still ends the program; every key the game reads is
  // ignored; these keys set the pace.
  p.pending_escapes =
      std::clamp(p.pending_escapes + p.platform.RealHitCount(keys::kEscape), 0, kMaxPresses);
  // Only an odd count toggles: two presses in one read cancel out, three toggle once.
  if (p.platform.RealHitCount(playback_keys::kPause) % 2 != 0) p.playback.TogglePause();
  for (int steps = p.platform.RealHitCount(playback_keys::kStep); steps > 0; --steps) {
    p.playback.Step();
  }
  // When several speed keys were hit, the last in kSpeeds order wins.
  for (std::size_t i = 0; i < std::size(playback_keys::kSpeeds); ++i) {
    if (p.platform.RealHitCount(playback_keys::kSpeeds[i]) != 0) {
      p.playback.SetSpeed(PlaybackControl::kSpeeds[i]);
    }
  }
  // A pad's shoulders.
  for (int i = p.platform.RealHitCount(program_keys::kSlower); i > 0; --i) p.playback.Slower();
  for (int i = p.platform.RealHitCount(program_keys::kFaster); i > 0; --i) p.playback.Faster();
}

bool Session::RunPlayback() {
  Parts& p = *parts_;
  ReadViewerKeys();
  const uint64_t done = p.frames.frames();
  // With show_from 1000: the first step runs min(600, 999) = 600 frames, the next min(600, 399) =
  // 399, then done is 999 and the pace takes over.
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
  // No frame to run, as when paused: a pending Escape still ends the program, otherwise the same
  // frame is shown again.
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
    // The end of the recording ends the program, shown normally.
    if (!p.schedule.Next(keys)) {
      p.platform.SetShown(true, true);
      p.platform.EndProgram();
      return false;
    }
    keys.presses[kEscapeIndex] =
        static_cast<uint8_t>(std::min(keys.presses[kEscapeIndex] + p.pending_escapes, kMaxPresses));
    p.pending_escapes = 0;
    const bool last = i + 1 == frames;
    // Only the batch's last frame is shown; while seeking the second flag stays false for every
    // frame.
    p.platform.SetShown(last, !seeking);
    if (last) show(done + static_cast<uint64_t>(frames));
    running = outputs_->RunFrame(keys);  // false once it has called EndProgram
  }
  // Restores full display for whatever is drawn outside the batch.
  p.platform.SetShown(true, true);
  return running;
}

PlaybackControl& Session::playback() {
  return parts_->playback;
}

bool Session::unfinished() const {
  return parts_->unfinished;
}

uint64_t Session::frames() const {
  return parts_->frames.frames();
}

SessionResult Session::ResultSoFar() {
  // Before Open there is no result yet: an empty one.
  return outputs_ ? parts_->frames.Result() : SessionResult{};
}

std::string Session::table_path() const {
  return outputs_ ? outputs_->table_path() : std::string();
}

std::string Session::RecordingSoFar() {
  return outputs_ ? outputs_->RecordingSoFar() : std::string();
}

int RunSession(Platform& real, const SessionOptions& options) {
  return RunSession(real, options, nullptr, {});
}

int RunSession(Platform& real, const SessionOptions& options, ProgramPlatform* program,
               PlayerSideOptions side) {
  Session session(real);
  if (program != nullptr) session.SetPlayerSide(*program, std::move(side));
  std::string message;
  if (!session.Open(options, message)) {
    PrintErrorLine(message);
    return kBadInput;
  }
  // Step returns false once the game has ended, after EndProgram.
  while (session.Step()) {
  }
  return session.unfinished() ? kBadInput : 0;
}

}  // namespace sixshot::session
