#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Encodes interleaved-free stereo (left, right in full-scale units) as Ogg Vorbis at
// 44.1 kHz with exactly left.size() sample frames, so a looping player wraps cleanly.
// Throws std::runtime_error on failure.
void WriteStereoOgg(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, float quality);

}  // namespace assetgen
