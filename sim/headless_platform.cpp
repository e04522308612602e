#include "sim/headless_platform.h"

#include "sim/script.h"

namespace sixshot::sim {

void HeadlessPlatform::BeginFrame(uint8_t held_keys) {
  const uint8_t pressed = static_cast<uint8_t>(held_keys & ~held_keys_);
  for (int bit = 0; bit < 7; ++bit) {
    if (pressed & (1 << bit)) ++hits_[kKeyCodes[bit]];
  }
  held_keys_ = held_keys;
  images_drawn_ = 0;
  texts_drawn_ = 0;
  starts_.fill(0);
}

int HeadlessPlatform::sound_starts(Sound sound) const {
  if (sound.handle <= 0 || sound.handle >= kSoundSlots) return 0;
  return starts_[sound.handle];
}

int HeadlessPlatform::KeyHitCount(int key) {
  if (key < 0 || key >= kKeyCount) return 0;
  const int hits = hits_[key];
  hits_[key] = 0;
  return hits;
}

int HeadlessPlatform::KeyHeld(int key) {
  for (int bit = 0; bit < 7; ++bit) {
    if (kKeyCodes[bit] == key) return (held_keys_ >> bit) & 1;
  }
  return 0;
}

Sound HeadlessPlatform::LoadSoundFile(const std::string&, int) {
  return Sound{++sounds_loaded_};
}

Channel HeadlessPlatform::StartSound(Sound sound, Channel channel) {
  if (sound.handle > 0 && sound.handle < kSoundSlots) ++starts_[sound.handle];
  return channel ? channel : Channel{++channels_};
}

}  // namespace sixshot::sim
