/*
 * Swaps descriptor 2 for /dev/null on construction and restores the saved duplicate on
 * destruction.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/audio/quiet_standard_error.h"

namespace sixshot::audio {

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Redirect only when the original was saved, so the destructor can put it back.
  if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
}

QuietStandardError::~QuietStandardError() {
  std::fflush(stderr);
  if (saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
}

}  // namespace sixshot::audio
