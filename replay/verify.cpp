/*
 * Checks a recording by replaying it. CheckRecording reads its keys and stated results,
 * RunHeadless replays the keys, and FirstDifference compares the two. The outcome becomes a
 * Verification whose verdict ReportVerification turns into an exit status. Every path out of
 * VerifyRecordingText sets both the verdict and the message.
 */
#include "replay/verify.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "replay/end_lines.h"
#include "replay/headless_run.h"
#include "replay/script_file.h"

namespace sixshot::replay {
namespace {

std::string Hex(uint64_t value) {
  char text[17];
  // Sixteen digits and the terminator fill the 17 bytes, and zeros pad on the left, so 255 becomes
  // 00000000000000ff.
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The first field in which the replay parts from the end lines, as
// "FIELD: the end line states X, the replay reaches Y"; empty when none does.
std::string FirstDifference(const SessionResult& stated, const SessionResult& replayed) {
  auto differs = [](const std::string& field, const std::string& x, const std::string& y) {
    return field + ": the recording states " + x + ", the replay reaches " + y;
  };
  using std::to_string;
  // Fields are compared from coarse to fine: frames, then the game count, then each game's first
  // and last frame, score and level, then the state digest. Only the first mismatch is reported.
  // The count is checked before the loop so both lists can be indexed by the same i.
  if (stated.frames != replayed.frames) {
    return differs("frames", to_string(stated.frames), to_string(replayed.frames));
  }
  if (stated.games.size() != replayed.games.size()) {
    return differs("games", to_string(stated.games.size()), to_string(replayed.games.size()));
  }
  for (std::size_t i = 0; i < stated.games.size(); ++i) {
    const GameResult& x = stated.games[i];
    const GameResult& y = replayed.games[i];
    const std::string game = "game " + to_string(i + 1) + " ";
    if (x.first != y.first)
      return differs(game + "first frame", to_string(x.first), to_string(y.first));
    if (x.last != y.last) return differs(game + "last frame", to_string(x.last), to_string(y.last));
    if (x.score != y.score) return differs(game + "score", to_string(x.score), to_string(y.score));
    if (x.level != y.level) return differs(game + "level", to_string(x.level), to_string(y.level));
  }
  if (stated.digest != replayed.digest) {
    return differs("state", Hex(stated.digest), Hex(replayed.digest));
  }
  return {};
}

std::string Verified(const SessionResult& result) {
  std::string text = "verified: " + std::to_string(result.frames) + " frames, " +
                     std::to_string(result.games.size()) +
                     (result.games.size() == 1 ? " game" : " games");
  for (std::size_t i = 0; i < result.games.size(); ++i) {
    // Two games scoring 1200 and 800 give "verified: 5000 frames, 2 games: 1200 (level 3), 800
    // (level 2); recorded by sixshot " followed by the stated version.
    text += (i == 0 ? ": " : ", ") + std::to_string(result.games[i].score) + " (level " +
            std::to_string(result.games[i].level) + ")";
  }
  return text + "; recorded by sixshot " + result.version;
}

}  // namespace

Verification VerifyRecordingText(std::string_view text, const std::string& name,
                                 const VerifyLimits& limits) {
  Verification v;
  RecordingCheck check = CheckRecording(text, name, limits.max_frames);
  switch (check.outcome) {
    case RecordingCheck::kPasses:
      break;
    case RecordingCheck::kDiffers:
      v.verdict = Verification::kDiffers;
      break;
    case RecordingCheck::kNothingToVerify:
      v.verdict = Verification::kNothingToVerify;
      break;
    case RecordingCheck::kTooLong:
      v.verdict = Verification::kTooLong;
      break;
    case RecordingCheck::kBad:
      v.verdict = Verification::kBad;
      break;
  }
  // Any outcome but kPasses ends here with the check's own message, and no frame is replayed.
  if (check.outcome != RecordingCheck::kPasses) {
    v.message = std::move(check.message);
    return v;
  }
  const HeadlessRun run = RunHeadless(check.script, limits.keep_going);
  // The headless run stops when keep_going answers false. The message then gives how many of the
  // stated frames it reached, and why it stopped.
  if (!run.complete) {
    v.verdict = Verification::kTooLong;
    v.message = name + ": too long to verify: stopped after " + std::to_string(run.result.frames) +
                " of its " + std::to_string(check.stated.frames) + " frames: " + limits.stop_reason;
    return v;
  }
  SessionResult replayed = run.result;
  replayed.version = check.stated.version;
  if (const std::string difference = FirstDifference(check.stated, replayed); !difference.empty()) {
    v.verdict = Verification::kDiffers;
    v.message = name + ": does not verify: " + difference;
    return v;
  }
  v.verdict = Verification::kVerified;
  v.message = Verified(check.stated);
  return v;
}

Verification VerifyRecordingFile(const std::string& path, const VerifyLimits& limits) {
  std::string text;
  Verification v;
  // A read failure keeps the default verdict kBad, with the "PATH: cannot read: REASON" message.
  if (!ReadScriptFile(path, text, v.message)) return v;
  return VerifyRecordingText(text, path, limits);
}

int ReportVerification(const Verification& verification, const std::string& program) {
  if (verification.verdict == Verification::kVerified) {
    std::printf("%s\n", verification.message.c_str());
    return 0;
  }
  std::fprintf(stderr, "%s: %s\n", program.c_str(), verification.message.c_str());
  switch (verification.verdict) {
    case Verification::kDiffers:
      return 1;
    case Verification::kNothingToVerify:
      return 3;
    case Verification::kTooLong:
      return 4;
    // kBad lands here; kVerified has already returned above.
    default:
      return 2;
  }
}

}  // namespace sixshot::replay
