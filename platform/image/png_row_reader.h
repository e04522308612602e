// libpng's row-by-row reader, for the one kind of picture its simplified
// reader gets wrong: interlaced with 16-bit samples, which libpng 1.6.39's
// png_image_finish_read returns with rows repeated when scaling to 8 bits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sixshot::image {

// Decodes to 8-bit RGBA the same way the simplified reader does: 16-bit
// samples scaled as they are, a gamma of the file's own converted to sRGB.
// Returns false with libpng's message on failure.
bool ReadPngRows(std::span<const uint8_t> bytes, std::vector<uint8_t>& rgba, std::string& error);

}  // namespace sixshot::image
