// sixshot-assetgen OUTPUT_FOLDER [--preview PREVIEW_FOLDER]
// Writes gb.png, gs.png, se.wav, ss.wav, sc.wav and sbg.ogg into OUTPUT_FOLDER, and
// icon.png, the ship as the program's window and desktop icon, with the
// desktop's other icon sizes in icons/ and the web page's in icons/web/.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "actors/assets.h"
#include "assetgen/pictures.h"
#include "assetgen/png_writer.h"
#include "assetgen/preview.h"
#include "assetgen/sounds.h"

namespace {

namespace backdrop = sixshot::backdrop;
namespace data = sixshot::data;

// The three cells one below the other.
assetgen::Canvas MakeBackdropSheet() {
  // Each cell sits at its frame index times the cell height, and Paste copies only opaque pixels,
  // so any part of the sheet that no picture covers stays transparent.
  assetgen::Canvas sheet(backdrop::kCellWidth, backdrop::kCellHeight * backdrop::kFrames);
  sheet.Paste(assetgen::MakeBackground(), 0, backdrop::kCellHeight * backdrop::kBackground);
  sheet.Paste(assetgen::MakeOverlay(), 0, backdrop::kCellHeight * backdrop::kOverlay);
  sheet.Paste(assetgen::MakeTitle(), 0, backdrop::kCellHeight * backdrop::kTitle);
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  // Takes exactly one argument, or three with "--preview" as the second. Anything else prints the
  // usage and exits with 2.
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--preview PREVIEW_FOLDER]\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path out = argv[1];
    // Creates any missing parent folders and does not fail when the folder already exists.
    std::filesystem::create_directories(out);
    // Both sheets are kept because the previews at the end are drawn from them.
    const assetgen::Canvas backdrop = MakeBackdropSheet();
    const assetgen::Canvas sprites = assetgen::MakeSpriteSheet();
    assetgen::WritePng((out / data::kBackdropFile).string(), backdrop);
    assetgen::WritePng((out / data::kSpritesFile).string(), sprites);
    // The icons keep their transparency through the alpha writer.
    assetgen::WritePngWithAlpha((out / data::kIconFile).string(),
                                assetgen::MakeIcon(assetgen::kIconSize));
    std::filesystem::create_directories(out / "icons");
    // Each size sets the file name, so 48 gives sixshot-48.png.
    for (const int size : assetgen::kThemeIconSizes) {
      const std::string name = "sixshot-" + std::to_string(size) + ".png";
      assetgen::WritePngWithAlpha((out / "icons" / name).string(), assetgen::MakeIcon(size));
    }
    std::filesystem::create_directories(out / "icons" / "web");
    for (const int size : assetgen::kWebIconSizes) {
      const std::string name = "sixshot-" + std::to_string(size) + ".png";
      assetgen::WritePngWithAlpha((out / "icons" / "web" / name).string(),
                                  assetgen::MakeIcon(size));
    }
    const int maskable = assetgen::kMaskableIconSize;
    // Written without alpha, since MakeMaskableIcon paints every pixel with the sky colour.
    assetgen::WritePng(
        (out / "icons" / "web" / ("sixshot-maskable-" + std::to_string(maskable) + ".png"))
            .string(),
        assetgen::MakeMaskableIcon(maskable));
    // The effects pick their own file names inside the output folder.
    assetgen::WriteSoundEffects(out.string());
    assetgen::WriteMusic((out / data::kMusicFile).string());
    // argv[3] is only read when the preview flag passed the check above.
    if (argc == 4) assetgen::WritePreviews(argv[3], backdrop, sprites);
  } catch (const std::exception& e) {
    // An exception thrown by any step above ends the run here with exit code 1, and files already
    // written stay in place.
    std::fprintf(stderr, "sixshot-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
