// Standard error silenced while the sound device opens.
#pragma once

namespace sixshot::audio {

// Sound libraries that SDL tries while looking for a device (ALSA's among
// them) write their own complaints to standard error when there is none. A
// machine without sound must run the game without a word, so standard error
// points at the null device for this object's lifetime. One form per system.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace sixshot::audio
