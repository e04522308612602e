/*
 * Turns a PNG file or a byte buffer into a Picture or an error message. ReadPngFile loads the
 * whole file under a size cap and hands it to DecodePng, which checks the signature before
 * ReadPngRows decodes. SizeRefusal holds the size limits that are applied from the header.
 */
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

}  // namespace

std::string SizeRefusal(uint32_t width, uint32_t height) {
  if (width > kMaxSide || height > kMaxSide) {
    return "picture too large (" + std::to_string(width) + "x" + std::to_string(height) +
           ", at most " + std::to_string(kMaxSide) + " pixels a side)";
  }
  // The side limit is checked first. At 4 bytes a pixel, 8192x8192 is exactly 256 MiB and passes,
  // while 8192x8193 is refused.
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
  result.error = ReadPngRows(bytes, result.picture);
  // A failed decode never returns a partly filled picture alongside its error.
  if (!result.ok()) result.picture = Picture{};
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
    // Reading stops as soon as the cap is passed, so at most one chunk beyond it is held.
    if (bytes.size() > kMaxFileBytes) break;
  }
  const bool failed = std::ferror(file) != 0;
  // errno is saved before fclose, because fclose may change it.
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
