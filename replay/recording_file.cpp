#include "replay/recording_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "replay/file_lock.h"
#include "replay/own_file.h"

namespace sixshot::replay {
namespace {

constexpr char kHeader[] = "# sixshot recording: COUNT KEYS [/ PRESSES] per line\n";

// The cause of a fault just met (errno is cleared before each call).
int Cause() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

RecordingFile::~RecordingFile() {
  if (file_ != nullptr) std::fclose(file_);
}

RecordingFile::Opening RecordingFile::Create(const std::string& path, std::string& message) {
  const std::string temporary = TemporaryPath(path);
  const OwnFile made = OpenOwnFile(temporary, OwnFile::kCreateNew);
  if (made.fault == OwnFile::kExists) return Opening::kNameTaken;
  if (made.fault != OwnFile::kOpened) {
    message = temporary + ": cannot create: " + made.why;
    return Opening::kFailed;
  }
  // Another copy of the program, finishing what crashes left, looked at the
  // new file before this one could lock it: it is left to that one.
  if (!TryLockFile(made.file)) {
    std::fclose(made.file);
    std::remove(temporary.c_str());
    return Opening::kNameTaken;
  }
  Start(made.file, path);
  return Opening::kOpened;
}

RecordingFile::Opening RecordingFile::OpenNew(const std::string& path, std::string& message) {
  const Opening opening = Create(path, message);
  // A finished recording of that name: another program's, begun in the same
  // second, that ended before this one began (now that this one holds
  // PATH.part, no other can finish one of that name).
  std::error_code error;
  if (opening == Opening::kOpened && std::filesystem::symlink_status(path, error).type() !=
                                         std::filesystem::file_type::not_found) {
    Discard();
    return Opening::kNameTaken;
  }
  return opening;
}

bool RecordingFile::Open(const std::string& path, std::string& message) {
  // A folder of that name would only refuse the rename at the very end.
  std::error_code unknown;
  if (std::filesystem::is_directory(path, unknown)) {
    message = path + ": cannot create: it is a folder";
    return false;
  }
  switch (Create(path, message)) {
    case Opening::kOpened:
      return true;
    case Opening::kFailed:
      return false;
    case Opening::kNameTaken:
      break;
  }
  const std::string temporary = TemporaryPath(path);
  const OwnFile left = OpenOwnFile(temporary, OwnFile::kReadWrite);
  if (left.fault != OwnFile::kOpened) {
    message = temporary + ": cannot create: " + left.why;
    return false;
  }
  if (!TryLockFile(left.file)) {
    std::fclose(left.file);
    message = temporary + ": cannot create: another copy of the program is writing it";
    return false;
  }
  if (!TruncateOwnFile(left.file, 0)) {
    message = temporary + ": cannot create: " + std::strerror(errno);
    std::fclose(left.file);
    return false;
  }
  Start(left.file, path);
  return true;
}

void RecordingFile::Start(std::FILE* file, const std::string& path) {
  file_ = file;
  path_ = path;
  Write(kHeader);
  committed_ = static_cast<long>(sizeof kHeader - 1);
  errno = 0;
  if (error_ == 0 && std::fflush(file_) != 0) error_ = Cause();
}

bool RecordingFile::Write(std::string_view bytes) {
  if (error_ != 0) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
  error_ = Cause();
  return false;
}

void RecordingFile::Discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(TemporaryPath(path_).c_str());
}

void RecordingFile::Add(const FrameKeys& frame) {
  writer_.Add(frame);
  if (++since_flush_ >= kFlushFrames) Flush();
}

bool RecordingFile::Flush() {
  since_flush_ = 0;
  if (file_ == nullptr || error_ != 0) return false;
  const std::string finished = writer_.TakeFinishedLines();
  const std::string open = writer_.OpenLine();
  // The open line written last time is overwritten by its own longer self, or
  // by the finished lines that begin with it: the file never gets shorter.
  errno = 0;
  if (std::fseek(file_, committed_, SEEK_SET) != 0) error_ = Cause();
  Write(finished);
  committed_ += static_cast<long>(finished.size());
  Write(open);
  errno = 0;
  if (error_ == 0 && std::fflush(file_) != 0) error_ = Cause();
  return error_ == 0;
}

bool RecordingFile::Finish(std::string& message, const std::string& end_lines) {
  if (file_ == nullptr) return true;
  const std::string temporary = TemporaryPath(path_);
  // Flush leaves the file just past the open line, which is the last.
  if (Flush()) Write(end_lines);
  errno = 0;
  if (std::fclose(file_) != 0 && error_ == 0) error_ = Cause();
  file_ = nullptr;
  if (error_ != 0) {
    message = temporary + ": cannot write: " + std::strerror(error_);
    return false;
  }
  // Replaces an older recording on every system (C's rename does not on Windows).
  std::error_code failure;
  std::filesystem::rename(temporary, path_, failure);
  if (failure) {
    message = temporary + ": cannot rename to " + path_ + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace sixshot::replay
