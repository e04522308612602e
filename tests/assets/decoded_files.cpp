/*
 * Decodes the data files for the asset tests: PNG through libpng, Ogg Vorbis through
 * libvorbisfile, and WAV by walking its RIFF chunks here. A reader that cannot open or decode a
 * file calls ADD_FAILURE and returns an empty or partly filled result, so the calling test keeps
 * running and its own checks report the mismatch. DataPath joins a name to the directory compiled
 * in as SIXSHOT_DATA_DIR, which is where every committed file is looked up.
 */
#include "tests/assets/decoded_files.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace asset_test {

namespace {

// Reads `count` bytes at `at` as a little-endian number, taking the highest byte first and
// shifting it up; bytes 0x10 0x27 with count 2 give 0x2710, which is 10000.
std::uint32_t Le(const std::string& bytes, size_t at, int count) {
  std::uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

}  // namespace

std::string DataPath(const std::string& name) {
  return std::string(SIXSHOT_DATA_DIR) + "/" + name;
}

Picture ReadPng(const std::string& path) {
  Picture pic;
  // fclose runs on each return below, including the one after a libpng error.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path;
    return pic;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a decoding error by jumping back here with a nonzero result; the partly read
  // picture is dropped for an empty one.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ADD_FAILURE() << "libpng could not decode " << path;
    return Picture{};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  pic.width = static_cast<int>(png_get_image_width(png, info));
  pic.height = static_cast<int>(png_get_image_height(png, info));
  pic.colour_type = png_get_color_type(png, info);
  pic.bit_depth = png_get_bit_depth(png, info);
  pic.has_transparency_chunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Only 8-bit RGB and RGBA get pixels; any other format keeps its header fields and leaves both
  // vectors empty, so tests can still report the format.
  if (pic.colour_type == PNG_COLOR_TYPE_RGB && pic.bit_depth == 8) {
    pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height * 3);
    std::vector<png_bytep> rows(pic.height);
    // Row pointers point into the one contiguous buffer, width*3 bytes apart, so png_read_image
    // fills `rgb` in place.
    for (int y = 0; y < pic.height; ++y) rows[y] = &pic.rgb[static_cast<size_t>(y) * pic.width * 3];
    png_read_image(png, rows.data());
  } else if (pic.colour_type == PNG_COLOR_TYPE_RGBA && pic.bit_depth == 8) {
    pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height * 4);
    std::vector<png_bytep> rows(pic.height);
    for (int y = 0; y < pic.height; ++y)
      rows[y] = &pic.rgba[static_cast<size_t>(y) * pic.width * 4];
    png_read_image(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return pic;
}

Sound ReadWav(const std::string& path) {
  Sound s;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Twelve bytes hold the RIFF header: "RIFF", the total size, then "WAVE".
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    ADD_FAILURE() << path << " is not a RIFF WAVE file";
    return s;
  }
  // Each chunk is a four-byte id and a four-byte size, then its body; the walk stops once fewer
  // than eight bytes remain.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = Le(bytes, at + 4, 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) {
      ADD_FAILURE() << path << ": chunk " << id << " runs past the end of the file";
      return s;
    }
    if (id == "fmt ") {
      // Format tag, channels and rate lead the fmt body; bits per sample sits at offset 14, after
      // the byte rate and block align.
      s.format_tag = static_cast<int>(Le(bytes, body, 2));
      s.channels = static_cast<int>(Le(bytes, body + 2, 2));
      s.rate = static_cast<int>(Le(bytes, body + 4, 4));
      s.bits = static_cast<int>(Le(bytes, body + 14, 2));
    } else if (id == "data" && s.bits == 16) {
      s.samples.resize(size / 2);
      std::memcpy(s.samples.data(), bytes.data() + body, s.samples.size() * 2);
    }
    // Chunk bodies are padded to an even length, so a seven-byte body puts the next chunk at body
    // + 8.
    at = body + size + (size & 1);
  }
  return s;
}

Sound ReadOgg(const std::string& path) {
  Sound s;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    ADD_FAILURE() << "libvorbisfile cannot open " << path;
    return s;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  s.channels = info->channels;
  s.rate = static_cast<int>(info->rate);
  s.bits = 16;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  s.samples.reserve(static_cast<size_t>(total) * s.channels);
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Asks for little-endian (0), 16-bit (2), signed (1) samples; the result is a byte count, zero
    // at the end of the stream and negative on a decoding error.
    const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got < 0) {
      ADD_FAILURE() << "decoding error in " << path;
      break;
    }
    if (got == 0) break;
    const size_t old = s.samples.size();
    s.samples.resize(old + got / 2);
    std::memcpy(s.samples.data() + old, buffer, got / 2 * 2);
  }
  ov_clear(&vf);
  return s;
}

}  // namespace asset_test
