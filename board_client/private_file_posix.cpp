// Linux: the file created 0600 (and set so again before a byte is written,
// should a stale one be there), random bytes from getrandom.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "board_client/private_file.h"

namespace sixshot::board_client {

bool WritePrivateFile(const std::string& path, const std::string& text, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
  const std::string temporary = path + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                      S_IRUSR | S_IWUSR);
  if (fd < 0) {
    error = temporary + ": " + std::strerror(errno);
    return false;
  }
  bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    written = wrote > 0;
    if (written) done += size_t(wrote);
  }
  written = written && fsync(fd) == 0;
  const int fault = errno;
  written = close(fd) == 0 && written;
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(written ? errno : fault);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool SecureRandom(uint8_t* bytes, size_t count, std::string& error) {
  size_t done = 0;
  while (done < count) {
    const ssize_t got = getrandom(bytes + done, count - done, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = std::string("no random numbers from the system: ") + std::strerror(errno);
      return false;
    }
    done += size_t(got);
  }
  return true;
}

}  // namespace sixshot::board_client
