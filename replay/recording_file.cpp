#include "replay/recording_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "replay/file_lock.h"

namespace sixshot::replay {
namespace {

constexpr char kHeader[] = "# sixshot recording: COUNT KEYS [/ PRESSES] per line\n";

}  // namespace

RecordingFile::~RecordingFile() {
  if (file_ != nullptr) std::fclose(file_);
}

bool RecordingFile::Open(const std::string& path, std::string& message) {
  // A folder of that name would only refuse the rename at the very end.
  std::error_code unknown;
  if (std::filesystem::is_directory(path, unknown)) {
    message = path + ": cannot create: it is a folder";
    return false;
  }
  const std::string temporary = TemporaryPath(path);
  file_ = std::fopen(temporary.c_str(), "wb");
  if (file_ == nullptr) {
    message = temporary + ": cannot create: " + std::strerror(errno);
    return false;
  }
  // Another copy of the program finishing recordings left unfinished passes
  // this one by while it is being written.
  TryLockFile(file_);
  path_ = path;
  failed_ = std::fputs(kHeader, file_) < 0 || std::fflush(file_) != 0;
  committed_ = static_cast<long>(sizeof kHeader - 1);
  return true;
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
  if (file_ == nullptr || failed_) return false;
  const std::string finished = writer_.TakeFinishedLines();
  const std::string open = writer_.OpenLine();
  // The open line written last time is overwritten by its own longer self, or
  // by the finished lines that begin with it: the file never gets shorter.
  bool ok = std::fseek(file_, committed_, SEEK_SET) == 0;
  ok = ok && std::fwrite(finished.data(), 1, finished.size(), file_) == finished.size();
  committed_ += static_cast<long>(finished.size());
  ok = ok && std::fwrite(open.data(), 1, open.size(), file_) == open.size();
  ok = ok && std::fflush(file_) == 0;
  failed_ = !ok;
  return ok;
}

bool RecordingFile::Finish(std::string& message, const std::string& end_lines) {
  if (file_ == nullptr) return true;
  const std::string temporary = TemporaryPath(path_);
  bool ok = Flush();
  // Flush leaves the file just past the open line, which is the last.
  ok = ok && std::fwrite(end_lines.data(), 1, end_lines.size(), file_) == end_lines.size();
  const int error = errno;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) {
    message = temporary + ": cannot write: " + std::strerror(error != 0 ? error : errno);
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
