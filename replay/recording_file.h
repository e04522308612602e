// A recording being written: frame-by-frame key input, run-length encoded as a
// replay script, in a temporary file beside the final one (PATH.part) that is
// brought up to date every kFlushFrames frames, and renamed to PATH at the
// end, after the end lines that state what the session reached. A program
// killed on the way leaves PATH.part as a valid script of every frame up to
// its last update, without end lines, and never a half-written PATH.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "replay/frame_keys.h"
#include "replay/script_writer.h"

namespace sixshot::replay {

class RecordingFile {
 public:
  // A second of frames at the game's 60 frames per second.
  static constexpr uint32_t kFlushFrames = 60;

  RecordingFile() = default;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;
  ~RecordingFile();

  static std::string TemporaryPath(const std::string& path) { return path + ".part"; }

  enum class Opening { kOpened, kNameTaken, kFailed };
  // Creates PATH.part anew, never over a file or through a link of that name,
  // and locks it (file_lock.h) before its first byte. kNameTaken when a file
  // of either name (PATH.part or PATH) is there, or another program took the
  // name first: the caller chooses another name. kFailed with a one-line
  // `message`.
  Opening OpenNew(const std::string& path, std::string& message);
  // As OpenNew, but a PATH.part that a crash or a kill left (a regular file
  // no running program holds) is written over: for a path the player names.
  // On failure (PATH.part cannot be made, or PATH is a folder) returns false
  // with a one-line `message`.
  bool Open(const std::string& path, std::string& message);
  bool is_open() const { return file_ != nullptr; }
  // Adds the next frame; every kFlushFrames frames the file is brought up to date.
  void Add(const FrameKeys& frame);
  // Writes every frame so far to the file and hands it to the system.
  bool Flush();
  // Closes and removes PATH.part, for a session that does not start after all.
  void Discard();
  // Flushes, writes `end_lines` after the last frame's line (the end lines
  // that state what the session reached), closes, and renames PATH.part to
  // PATH. On failure returns false with a one-line `message` naming the first
  // fault's cause; PATH.part then stays, without its end lines if they could
  // not be written.
  bool Finish(std::string& message, const std::string& end_lines = {});

 private:
  // PATH.part created anew and locked, or why not.
  Opening Create(const std::string& path, std::string& message);
  // Takes the open, locked file: writes the header.
  void Start(std::FILE* file, const std::string& path);
  // Writes at the file's position; the first fault's cause is kept.
  bool Write(std::string_view bytes);

  ScriptWriter writer_;
  std::FILE* file_ = nullptr;
  std::string path_;
  // Bytes of finished lines in the file; the open line follows them and is
  // written again, longer, at each update (its count only grows).
  long committed_ = 0;
  uint32_t since_flush_ = 0;
  int error_ = 0;  // errno of the first write that failed, or 0
};

}  // namespace sixshot::replay
