/*
 * Writes a Canvas as an 8-bit PNG through libpng, either as RGB from the canvas's own byte export
 * or as RGBA built here from each pixel's opaque flag. Both paths hand a flat byte buffer to
 * WriteRows, which points a row table into it and drives libpng's header, row and end steps,
 * turning libpng errors into exceptions via setjmp.
 */
#include "assetgen/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

void WriteRows(const std::string& path, const Canvas& canvas,
               const std::vector<std::uint8_t>& bytes, int colour_type, int channels) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path + " for writing");

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start writing " + path);
  }
  std::vector<png_const_bytep> rows(canvas.height());
  // Each row starts width*channels bytes after the previous one; e.g. a 640-wide RGB canvas puts
  // row 2 at byte 3840, so the buffer must hold height*width*channels bytes.
  for (int y = 0; y < canvas.height(); ++y) rows[y] = bytes.data() + y * canvas.width() * channels;

  // libpng jumps back here on error; the handler frees both libpng structures and throws, and the
  // unique_ptr still closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 9 asks zlib for its strongest compression, trading speed for smaller files.
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_rows(png, const_cast<png_bytepp>(rows.data()), canvas.height());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace

void WritePng(const std::string& path, const Canvas& canvas) {
  WriteRows(path, canvas, canvas.ToRgbBytes(), PNG_COLOR_TYPE_RGB, 3);
}

void WritePngWithAlpha(const std::string& path, const Canvas& canvas) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(canvas.width()) * canvas.height() * 4);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const bool opaque = canvas.Opaque(x, y);
      // Transparent pixels are stored as zero colour with zero alpha, whatever colour the canvas
      // holds there.
      const Rgb c = opaque ? canvas.Get(x, y) : Rgb{};
      bytes.insert(bytes.end(), {c.r, c.g, c.b, std::uint8_t(opaque ? 255 : 0)});
    }
  WriteRows(path, canvas, bytes, PNG_COLOR_TYPE_RGBA, 4);
}

}  // namespace assetgen
