// What every platform that draws through the renderer shares (the desktop's
// and the web page's): the game's drawing calls answered from the image bank,
// and the program's own boxes and text over the picture.
#pragma once

#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/program_platform.h"
#include "platform/render/image_bank.h"
#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"

namespace sixshot::render {

class DrawingPlatform : public Platform {
 public:
  void DrawImageFrame(Image image, float x, float y, int frame) override {
    if (drawing_) images_.Draw(image, x, y, frame);
  }
  void DrawTextAt(std::string_view text, float x, float y) override {
    if (drawing_) images_.DrawText(text, x, y);
  }
  void SetDrawColour(int red, int green, int blue) override { images_.SetTint(red, green, blue); }
  void SetDrawScale(float scale_x, float scale_y) override { images_.SetScale(scale_x, scale_y); }
  void SetMaskColour(int red, int green, int blue) override {
    images_.SetMaskColour(red, green, blue);
  }

 protected:
  // The items of ProgramPlatform::SetOverlay over the picture, which shows
  // in `view` of the output: their picture pixels scaled to the view's.
  void DrawOverlayItems(const Viewport& view, int canvas_height) {
    const float scale = float(view.height) / float(canvas_height > 0 ? canvas_height : 1);
    for (const OverlayItem& item : overlay_items_) {
      const float x = float(view.x) + item.x * scale;
      const float y = float(view.y) + item.y * scale;
      if (item.kind == OverlayItem::Kind::kBox) {
        images_.DrawOverlayBox(x, y, item.width * scale, item.height * scale, item.red, item.green,
                               item.blue);
      } else {
        images_.DrawOverlayText(item.text, x, y, item.scale * scale, item.red, item.green,
                                item.blue);
      }
    }
  }
  // Where a point of the output falls on the picture shown in `view`.
  static PicturePoint PictureAt(const Viewport& view, int canvas_height, float x, float y) {
    if (view.height < 1 || canvas_height < 1) return {-1.0f, -1.0f};
    const float scale = float(view.height) / float(canvas_height);
    return {(x - float(view.x)) / scale, (y - float(view.y)) / scale};
  }

  std::vector<OverlayItem> overlay_items_;
  Renderer renderer_;
  ImageBank images_{renderer_};
  // False for a game frame that will not be shown: its drawing is skipped.
  bool drawing_ = true;
};

}  // namespace sixshot::render
