/*
 * Encodes two float channels into an Ogg Vorbis file in one pass. libvorbis turns samples into
 * packets, an Ogg stream groups packets into pages, and WritePage appends each page to the open
 * file. The three header packets are flushed onto their own pages before any audio. Samples then
 * go in in chunks through analysis, block output and bitrate flushing until a page flagged end of
 * stream comes out. Write errors are checked once, after the last page.
 */
#include "assetgen/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "assetgen/audio_constants.h"

namespace assetgen {

namespace {

// Emits a page as its header bytes followed by its body bytes; fwrite results are not inspected
// here, so errors show up only through the ferror check at the end of WriteStereoOgg.
void WritePage(FILE* file, const ogg_page& page) {
  std::fwrite(page.header, 1, page.header_len, file);
  std::fwrite(page.body, 1, page.body_len, file);
}

}  // namespace

void WriteStereoOgg(const std::string& path, const std::vector<float>& left,
                    const std::vector<float>& right, float quality) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path + " for writing");

  vorbis_info info;
  vorbis_info_init(&info);
  // Two channels at kSampleRate in quality-based variable bitrate mode; a non-zero result means
  // libvorbis rejected that combination.
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0)
    throw std::runtime_error("vorbis encoder refused its settings");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "Sixshot theme");

  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);

  // A fixed serial number keeps the file the same from run to run.
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5158u);

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Flushing forces the headers onto pages of their own, so audio data starts on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(file.get(), page);

  constexpr size_t kChunk = 4096;
  size_t done = 0;
  bool finished = false;
  bool ended = false;
  while (!finished) {
    // The left length sets how many frames are sent, at most 4096 per pass; e.g. 10000 frames go
    // as 4096, 4096 and 1808, then a zero count.
    const size_t count = std::min(kChunk, left.size() - done);
    // The first zero count signals end of input; a second zero-count pass leaves the loop even if
    // no end-of-stream page has appeared.
    if (count == 0) {
      if (ended) break;
      vorbis_analysis_wrote(&dsp, 0);  // end of stream: the last page carries the exact length
      ended = true;
    } else {
      // The returned array has one float buffer per channel, index 0 for left and 1 for right,
      // each with room for count frames.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) {
        buffer[0][i] = left[done + i];
        buffer[1][i] = right[done + i];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    }
    // Drains every block the encoder can finish from what it holds so far; this also runs after
    // the end signal, so the final blocks and the end-of-stream page are written.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          WritePage(file.get(), page);
          // Ends the outer loop once the page flagged end of stream is written; the inner loops
          // still finish their current drain.
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
  }

  // Encoder state is torn down here; the file itself is closed by its unique_ptr when the function
  // returns or throws.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (std::ferror(file.get())) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
