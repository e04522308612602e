/*
 * Turns a PngFixture into PNG bytes with libpng's writer, and WritePngFile stores them in a file.
 * Rows lays the flat sample list out as one byte buffer per row. EncodePng writes the header, then
 * the palette and tRNS chunks when given, then sets the packing and interlace transforms before
 * writing the rows through a callback that appends to a vector. RgbPicture builds an 8-bit RGB
 * fixture from a colour function, ready for WritePngFile.
 */
#include "tests/support/png_fixture.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace sixshot::testing {
namespace {

int PngColourType(PngColour colour) {
  switch (colour) {
    case PngColour::kGrey:
      return PNG_COLOR_TYPE_GRAY;
    case PngColour::kGreyAlpha:
      return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PngColour::kRgb:
      return PNG_COLOR_TYPE_RGB;
    case PngColour::kRgbAlpha:
      return PNG_COLOR_TYPE_RGB_ALPHA;
    case PngColour::kPalette:
      return PNG_COLOR_TYPE_PALETTE;
  }
  // Reached only for a value outside the enumerators; it is treated as RGB.
  return PNG_COLOR_TYPE_RGB;
}

// The io pointer is the vector given to png_set_write_fn, so each block libpng emits is appended
// in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The output is in memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// Rows as libpng takes them: 16-bit samples big-endian, and below 8 bits one
// sample a byte, which png_set_packing squeezes together.
std::vector<std::vector<uint8_t>> Rows(const PngFixture& f) {
  // Counted in samples, not bytes: width 3 in kRgb gives 9 samples, which at 16 bits become 18
  // bytes, high byte first.
  const size_t per_row = size_t(f.width) * SamplesPerPixel(f.colour);
  std::vector<std::vector<uint8_t>> rows(size_t(f.height));
  for (int y = 0; y < f.height; ++y) {
    for (size_t i = 0; i < per_row; ++i) {
      // at() throws std::out_of_range when samples holds fewer than height * per_row entries.
      const uint16_t sample = f.samples.at(size_t(y) * per_row + i);
      if (f.bit_depth == 16) rows[size_t(y)].push_back(uint8_t(sample >> 8));
      rows[size_t(y)].push_back(uint8_t(sample & 0xff));
    }
  }
  return rows;
}

}  // namespace

int SamplesPerPixel(PngColour colour) {
  switch (colour) {
    case PngColour::kGrey:
    case PngColour::kPalette:
      return 1;
    case PngColour::kGreyAlpha:
      return 2;
    case PngColour::kRgb:
      return 3;
    case PngColour::kRgbAlpha:
      return 4;
  }
  return 3;
}

std::vector<uint8_t> EncodePng(const PngFixture& f) {
  std::vector<uint8_t> out;
  std::vector<std::vector<uint8_t>> rows = Rows(f);
  std::vector<png_bytep> row_pointers;
  for (auto& row : rows) row_pointers.push_back(row.data());

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No error handler is given, so libpng's default one longjmps here on any error; the structs are
  // freed and the failure becomes an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the fixture");
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, png_uint_32(f.width), png_uint_32(f.height), f.bit_depth,
               PngColourType(f.colour), f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (f.colour == PngColour::kPalette) {
    std::vector<png_color> palette;
    for (const auto& c : f.palette) palette.push_back(png_color{c[0], c[1], c[2]});
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
  }
  // A tRNS chunk is written for any colour type when palette_alpha has entries.
  if (!f.palette_alpha.empty()) {
    png_set_tRNS(png, info, f.palette_alpha.data(), int(f.palette_alpha.size()), nullptr);
  }
  png_write_info(png, info);
  // Transforms are set after the header and before the rows: packing squeezes the one-sample bytes
  // from Rows into 1, 2 or 4 bits each.
  if (f.bit_depth < 8) png_set_packing(png);
  // With Adam7, png_write_image must make seven passes over the full rows, which this call
  // enables.
  if (f.interlaced) png_set_interlace_handling(png);
  png_write_image(png, row_pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void WritePngFile(const std::string& path, const PngFixture& fixture) {
  // Encoding happens before the file is opened, so an encoding error leaves no file behind.
  const std::vector<uint8_t> bytes = EncodePng(fixture);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

PngFixture RgbPicture(int width, int height, const ColourAt& colour) {
  PngFixture f;
  f.width = width;
  f.height = height;
  f.colour = PngColour::kRgb;
  // Room for three bytes per pixel, matching the loop below.
  f.samples.reserve(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red, green and blue are pushed in that order, pixel by pixel and row by row, the layout
      // Rows expects for kRgb.
      for (uint8_t c : colour(x, y)) f.samples.push_back(c);
    }
  }
  return f;
}

}  // namespace sixshot::testing
