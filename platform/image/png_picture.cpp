#include "platform/image/png_picture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/image/png_row_reader.h"

namespace sixshot::image {
namespace {

constexpr size_t kSignatureBytes = 8;
constexpr uint64_t kBytesPerPixel = 4;
// Even stored without compression, an acceptable picture fits in this.
constexpr size_t kMaxFileBytes = 2 * kMaxDecodedBytes;

// The header is the first chunk (libpng has checked that by now): its bit
// depth and interlace method sit at fixed places after the signature.
bool Interlaced16Bit(std::span<const uint8_t> bytes) {
  constexpr size_t kBitDepthAt = 24;
  constexpr size_t kInterlaceAt = 28;
  return bytes.size() > kInterlaceAt && bytes[kBitDepthAt] == 16 && bytes[kInterlaceAt] != 0;
}

}  // namespace

std::string SizeRefusal(uint32_t width, uint32_t height) {
  if (width > kMaxSide || height > kMaxSide) {
    return "picture too large (" + std::to_string(width) + "x" + std::to_string(height) +
           ", at most " + std::to_string(kMaxSide) + " pixels a side)";
  }
  if (uint64_t{width} * height * kBytesPerPixel > kMaxDecodedBytes) {
    return "picture too large (" + std::to_string(width) + "x" + std::to_string(height) +
           ", more than 256 MiB decoded)";
  }
  return {};
}

PictureResult DecodePng(std::span<const uint8_t> bytes) {
  PictureResult result;
  if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
    result.error = "not a PNG file";
    return result;
  }

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    result.error = std::string("undecodable PNG (") + png.message + ")";
    return result;
  }
  result.error = SizeRefusal(png.width, png.height);
  if (!result.ok()) {
    png_image_free(&png);
    return result;
  }

  Picture& picture = result.picture;
  picture.width = static_cast<int>(png.width);
  picture.height = static_cast<int>(png.height);
  picture.has_alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  if (Interlaced16Bit(bytes)) {
    png_image_free(&png);
    std::string error;
    if (!ReadPngRows(bytes, picture.rgba, error)) {
      result.error = "undecodable PNG (" + error + ")";
      result.picture = Picture{};
    }
    return result;
  }
  png.format = PNG_FORMAT_RGBA;
  // 16-bit samples are scaled to 8 bits as they are, not taken as linear light.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  picture.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr)) {
    result.error = std::string("undecodable PNG (") + png.message + ")";
    result.picture = Picture{};
  }
  png_image_free(&png);
  return result;
}

PictureResult ReadPngFile(const std::string& path) {
  PictureResult result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    result.error = std::string("cannot open (") + std::strerror(errno) + ")";
    return result;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 16];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (bytes.size() > kMaxFileBytes) break;
  }
  const bool failed = std::ferror(file) != 0;
  const int read_errno = errno;
  std::fclose(file);
  if (failed) {
    result.error = std::string("cannot read (") + std::strerror(read_errno) + ")";
    return result;
  }
  if (bytes.size() > kMaxFileBytes) {
    result.error = "file too large for a picture of at most 256 MiB";
    return result;
  }
  return DecodePng(bytes);
}

}  // namespace sixshot::image
