#include "platform/image/png_row_reader.h"

#include <png.h>

#include <cstring>

namespace sixshot::image {
namespace {

struct Source {
  std::span<const uint8_t> bytes;
  size_t position = 0;
  std::string message;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (source->bytes.size() - source->position < length) png_error(png, "read beyond end of data");
  std::memcpy(out, source->bytes.data() + source->position, length);
  source->position += length;
}

void KeepMessage(png_structp png, png_const_charp message) {
  static_cast<Source*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Nothing this frame owns changes after the setjmp: the pixels and the row
// pointers belong to the caller, so a longjmp back here leaves them intact.
bool Decode(png_structp png, png_infop info, Source& source, std::vector<uint8_t>& rgba,
            std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, ReadFromSource);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  png_set_expand(png);  // palette to RGB, small greys to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // A file without a gamma of its own is taken as sRGB already.
  png_set_gamma(png, PNG_DEFAULT_sRGB, PNG_DEFAULT_sRGB);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  rgba.assign(size_t(width) * height * 4, 0);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + size_t(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool ReadPngRows(std::span<const uint8_t> bytes, std::vector<uint8_t>& rgba, std::string& error) {
  Source source{bytes, 0, {}};
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, KeepMessage, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows;
  const bool ok = info != nullptr && Decode(png, info, source, rgba, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    error = source.message.empty() ? "out of memory" : source.message;
    rgba.clear();
  }
  return ok;
}

}  // namespace sixshot::image
