// sixshot-assetgen OUTPUT_FOLDER [--preview PREVIEW_FOLDER]
// Writes gb.png, gs.png, se.wav, ss.wav, sc.wav and sbg.ogg into OUTPUT_FOLDER, and
// icon.png, the ship as the program's window and desktop icon, with the
// desktop's other icon sizes in icons/.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/assetgen/pictures.h"
#include "tools/assetgen/png_writer.h"
#include "tools/assetgen/preview.h"
#include "tools/assetgen/sounds.h"

namespace {

// Stacks the three 640x960 pictures a cell height apart: background at row 0, overlay at 960,
// title at 1920.
assetgen::Canvas MakeBackdropSheet() {
  assetgen::Canvas sheet(assetgen::kScreenWidth, assetgen::kBackdropCellHeight * 3);
  sheet.Paste(assetgen::MakeBackground(), 0, 0);
  sheet.Paste(assetgen::MakeOverlay(), 0, assetgen::kBackdropCellHeight);
  sheet.Paste(assetgen::MakeTitle(), 0, assetgen::kBackdropCellHeight * 2);
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  // Takes one folder, or a folder then --preview and a second folder; anything else is a usage
  // error, status 2.
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--preview PREVIEW_FOLDER]\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // Built once and kept, since the previews at the end reuse these canvases.
    const assetgen::Canvas backdrop = MakeBackdropSheet();
    const assetgen::Canvas sprites = assetgen::MakeSpriteSheet();
    assetgen::WritePng((out / "gb.png").string(), backdrop);
    assetgen::WritePng((out / "gs.png").string(), sprites);
    // Written with alpha, so the square around the ship stays transparent instead of taking
    // WritePng's mask colour.
    assetgen::WritePngWithAlpha((out / "icon.png").string(),
                                assetgen::MakeIcon(assetgen::kIconSize));
    std::filesystem::create_directories(out / "icons");
    // Each theme size gets its own file, so 48 becomes icons/sixshot-48.png.
    for (const int size : assetgen::kThemeIconSizes) {
      const std::string name = "sixshot-" + std::to_string(size) + ".png";
      assetgen::WritePngWithAlpha((out / "icons" / name).string(), assetgen::MakeIcon(size));
    }
    assetgen::WriteSoundEffects(out.string());
    assetgen::WriteMusic((out / "sbg.ogg").string());
    if (argc == 4) assetgen::WritePreviews(argv[3], backdrop, sprites);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sixshot-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
