#pragma once

#include <string>

#include "assetgen/canvas.h"

namespace assetgen {

// Writes an 8-bit RGB PNG without an alpha channel: transparency is the mask colour.
// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const Canvas& canvas);

// Writes an 8-bit RGBA PNG: painted pixels opaque, the rest fully transparent
// black. For pictures shown outside the game, such as the desktop icon.
void WritePngWithAlpha(const std::string& path, const Canvas& canvas);

}  // namespace assetgen
