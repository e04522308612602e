/*
 * Builds an Ogg Vorbis stream in memory for the tests and makes sine tones to feed it. EncodeOgg
 * sets up a VBR encoder and flushes the three header packets onto pages of their own. It then
 * feeds the samples in blocks of up to kBlockFrames frames as floats, moving every finished packet
 * onto pages after each block, marks the end of the stream, flushes the rest and frees the library
 * state.
 */
#include "tests/audio/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace sixshot::audio::testing {
namespace {

constexpr float kQuality = 0.4f;
constexpr int kBlockFrames = 1024;

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate,
                               int serial) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Aborts the process when the encoder cannot be set up for this channel count, rate and quality.
  if (vorbis_encode_init_vbr(&info, channels, rate, kQuality) != 0) std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial names this logical stream, so that two encoded files with different serials can be
  // chained.
  ogg_stream_init(&stream, serial);

  std::vector<uint8_t> out;
  ogg_packet header, comments, codebooks;
  // The three header packets must come before any audio; flushing right after puts them on pages
  // of their own.
  vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // Takes every block the analyser has ready through analysis and the bitrate manager into
  // packets. Only full pages are emitted here; a partial page waits for more packets or the final
  // flush.
  const auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  };
  const int frames = static_cast<int>(samples.size()) / channels;
  for (int at = 0; at < frames; at += kBlockFrames) {
    // The last block may be short: 2500 frames are fed as 1024, 1024 and 452.
    const int count = std::min(kBlockFrames, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int f = 0; f < count; ++f) {
      for (int c = 0; c < channels; ++c) {
        // Dividing by 32768 maps the int16 range onto [-1, 1) as the encoder expects.
        buffer[c][f] = samples[(at + f) * channels + c] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  // The final drain then emits the closing packets, and the flush below writes the last partial
  // page.
  vorbis_analysis_wrote(&dsp, 0);  // ends the stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<int16_t> Tone(int frames, int channels, int rate, double hz, double amplitude) {
  std::vector<int16_t> out;
  out.reserve(static_cast<size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f) {
    // Frame f is at phase 2π·hz·f/rate, so frame 0 is always 0 and each channel gets the same
    // rounded value.
    const auto value = static_cast<int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * f / rate)));
    for (int c = 0; c < channels; ++c) out.push_back(value);
  }
  return out;
}

}  // namespace sixshot::audio::testing
