// The stdio calls the sound loaders need that differ between systems (file_io_posix.cpp,
// file_io_windows.cpp): opening, 64-bit offsets, and reading a block of memory as a stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace sixshot::audio {

// fopen(path, "rb"), with errno EISDIR for a folder on every system.
std::FILE* OpenForReading(const char* path);

// fseek and ftell with 64-bit offsets: 0 (and the offset) on success, -1 on failure.
int SeekFile(std::FILE* file, int64_t offset, int whence);
int64_t TellFile(std::FILE* file);

// A read-only stream over `bytes`, which must outlive it; nullptr (with errno) on failure.
std::FILE* OpenMemoryStream(std::span<const uint8_t> bytes);

}  // namespace sixshot::audio
