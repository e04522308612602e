#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes 16-bit mono PCM at 44.1 kHz. Samples are in full-scale units (-1..1);
// anything beyond is clipped. Throws std::runtime_error when the file cannot be written.
void WriteMonoWav(const std::string& path, const std::vector<double>& samples);

}  // namespace assetgen
