// libpng's row-by-row reader, set to give every file's samples exactly as
// stored: no colour conversion of any kind, whatever gAMA, cHRM, sRGB or iCCP
// chunk the file carries. (The simplified reader converts such a file to sRGB,
// which moves colours off the mask colour and onto it.)
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/image/png_picture.h"

namespace sixshot::image {

// Decodes any colour type and bit depth, interlaced or not, to 8-bit RGBA:
// palettes looked up, small greys stretched to 0..255, grey copied to red,
// green and blue, 16-bit samples scaled with rounding, transparency from a
// tRNS chunk turned into alpha and opaque alpha added when there is none.
// Returns an empty string with the picture filled in, or the reason there is
// none (SizeRefusal's, or "undecodable PNG (...)" with libpng's message).
std::string ReadPngRows(std::span<const uint8_t> bytes, Picture& picture);

}  // namespace sixshot::image
