// Reading a PNG file into 8-bit RGBA pixels, exactly as stored: no colour
// conversion, whatever gamma or colour profile the file names. Every colour
// type and bit depth, interlaced or not, comes out the same way; whether
// the file carried alpha of its own (an alpha channel or a tRNS chunk)
// is kept, since masking applies only to pictures without it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sixshot::image {

// Pictures beyond these are refused from their header, before any decoding.
inline constexpr int kMaxSide = 16384;
inline constexpr uint64_t kMaxDecodedBytes = uint64_t{256} << 20;

struct Picture {
  int width = 0;
  int height = 0;
  bool has_alpha = false;
  std::vector<uint8_t> rgba;  // row by row from the top, 4 bytes a pixel
};

// Either a picture or, when error is not empty, the reason there is none.
struct PictureResult {
  Picture picture;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Why a picture of this size is refused, or an empty string if it is not.
std::string SizeRefusal(uint32_t width, uint32_t height);

PictureResult DecodePng(std::span<const uint8_t> bytes);
PictureResult ReadPngFile(const std::string& path);

}  // namespace sixshot::image
