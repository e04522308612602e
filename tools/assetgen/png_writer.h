#pragma once

#include <string>

#include "tools/assetgen/canvas.h"

namespace assetgen {

// Writes an 8-bit RGB PNG without an alpha channel: transparency is the mask colour.
// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const Canvas& canvas);

}  // namespace assetgen
