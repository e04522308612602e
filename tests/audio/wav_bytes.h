// Builds RIFF WAVE files byte by byte, so a test can state every size itself,
// truthful or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sixshot::audio::testing {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(Bytes& out, uint32_t value) {
  PutU16(out, value & 0xffff);
  PutU16(out, value >> 16);
}

// A chunk with its stated size (the body's by default), padded to even length.
inline Bytes Chunk(std::string_view id, const Bytes& body,
                   std::optional<uint32_t> stated = std::nullopt) {
  Bytes out(id.begin(), id.end());
  PutU32(out, stated.value_or(static_cast<uint32_t>(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out.push_back(0);
  return out;
}

inline Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes body;
  PutU16(body, tag);
  PutU16(body, channels);
  PutU32(body, rate);
  PutU32(body, rate * channels * bits / 8);
  PutU16(body, static_cast<uint16_t>(channels * bits / 8));
  PutU16(body, bits);
  return Chunk("fmt ", body);
}

inline Bytes Samples16(std::initializer_list<int16_t> samples) {
  Bytes out;
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

// "RIFF", the stated size (the true one by default), "WAVE", the chunks.
inline Bytes Riff(std::initializer_list<Bytes> chunks,
                  std::optional<uint32_t> stated = std::nullopt) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out{'R', 'I', 'F', 'F'};
  PutU32(out, stated.value_or(static_cast<uint32_t>(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline Bytes Cut(Bytes bytes, size_t drop) {
  bytes.erase(bytes.end() - static_cast<long>(drop), bytes.end());
  return bytes;
}

}  // namespace sixshot::audio::testing
