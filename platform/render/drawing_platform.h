// What every platform that draws through the renderer shares (the desktop's
// and the web page's): the game's drawing calls answered from the image bank.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "platform/render/image_bank.h"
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
  Renderer renderer_;
  ImageBank images_{renderer_};
  // False for a game frame that will not be shown: its drawing is skipped.
  bool drawing_ = true;
};

}  // namespace sixshot::render
