// Composite pictures for looking at the art as a player would see it; not game data.
#pragma once

#include <string>

#include "assetgen/canvas.h"

namespace assetgen {

// Writes title.png (the title over the background), play.png (a staged busy moment
// with the overlay) and sprites.png (the used sprite cells at 4x) into the folder.
void WritePreviews(const std::string& folder, const Canvas& backdrop, const Canvas& sprites);

}  // namespace assetgen
