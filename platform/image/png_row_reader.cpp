#include "platform/image/png_row_reader.h"

#include <png.h>

#include <cstring>
#include <utility>
#include <vector>

namespace sixshot::image {
namespace {

constexpr size_t kBytesPerPixel = 4;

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

// The reader's two structures, freed however the reading ends.
class Reader {
 public:
  explicit Reader(Source& source)
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, KeepMessage, IgnoreWarning)),
        info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

// Each step below returns false when libpng reports an error: it jumps back
// to the step's setjmp. No step owns anything a jump could skip; the
// structures, pixels and row pointers all belong to the caller.

bool ReadHeader(png_structp png, png_infop info, Source& source) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, ReadFromSource);
  // Every chunk but the header, palette, transparency, pixels and end (text,
  // colour profiles, suggested palettes, unknown ones) is skipped unread:
  // none changes the pixels as they are read here, and libpng would otherwise
  // allocate whatever length such a chunk declares, gigabytes for a few bytes.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  return true;
}

// Only shape changes: png_set_gamma, png_set_alpha_mode and png_set_background
// stay uncalled, so no sample is converted.
bool AskForRgba8(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_expand(png);  // palette to RGB, small greys to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadImage(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

}  // namespace

std::string ReadPngRows(std::span<const uint8_t> bytes, Picture& picture) {
  Source source{bytes, 0, {}};
  const auto undecodable = [&] {
    return "undecodable PNG (" + (source.message.empty() ? "out of memory" : source.message) + ")";
  };
  Reader reader(source);
  png_structp png = reader.png();
  png_infop info = reader.info();
  if (info == nullptr || !ReadHeader(png, info, source)) return undecodable();

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const std::string refusal = SizeRefusal(width, height);
  if (!refusal.empty()) return refusal;
  const png_byte colour_type = png_get_color_type(png, info);
  const bool has_alpha =
      (colour_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;

  if (!AskForRgba8(png, info)) return undecodable();
  const size_t row_bytes = size_t(width) * kBytesPerPixel;
  if (png_get_rowbytes(png, info) != row_bytes || png_get_bit_depth(png, info) != 8) {
    source.message = "rows not decoded as 8-bit RGBA";
    return undecodable();
  }

  std::vector<uint8_t> rgba(row_bytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + row_bytes * y;
  if (!ReadImage(png, rows.data())) return undecodable();

  picture.width = int(width);
  picture.height = int(height);
  picture.has_alpha = has_alpha;
  picture.rgba = std::move(rgba);
  return {};
}

}  // namespace sixshot::image
