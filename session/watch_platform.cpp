/*
 * Caches pictures under all of their load arguments and sounds under their path, so watching again
 * reuses the real platform's handles. Any looping sound is answered with kMusic, which StartSound
 * then drops.
 */
#include "session/watch_platform.h"

namespace sixshot::session {

Image WatchPlatform::LoadFrameImage(const std::string& path, int cell_width, int cell_height,
                                    int first_cell, int cell_count, int options) {
  const auto key = std::make_tuple(path, cell_width, cell_height, first_cell, cell_count, options);
  const auto found = images_.find(key);
  if (found != images_.end()) return found->second;
  const Image image =
      real_.LoadFrameImage(path, cell_width, cell_height, first_cell, cell_count, options);
  images_.emplace(key, image);
  return image;
}

Sound WatchPlatform::LoadSoundFile(const std::string& path, int flags) {
  // This check comes before the cache, so a looping sound is never loaded and kMusic is never
  // stored in sounds_.
  if ((flags & kSoundLoops) != 0) return kMusic;
  const auto found = sounds_.find(path);
  if (found != sounds_.end()) return found->second;
  const Sound sound = real_.LoadSoundFile(path, flags);
  sounds_.emplace(path, sound);
  return sound;
}

Channel WatchPlatform::StartSound(Sound sound, Channel channel) {
  if (sound == kMusic) return channel;
  return real_.StartSound(sound, channel);
}

}  // namespace sixshot::session
