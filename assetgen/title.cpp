// The title picture: the logo, the ship, the prompt and the controls, over the
// scrolling background. Rows 0..51 and 438..479 stay clear for the status lines.
#include <cmath>
#include <string>

#include "assetgen/block_font.h"
#include "assetgen/pictures.h"
#include "assetgen/shapes.h"
#include "assetgen/sprite_cells.h"

namespace assetgen {

namespace {

// The dark outline colour shared by the logo, the captions and the key caps.
const Rgb kInk{10, 8, 28};

int CentredX(int width) {
  // Integer division puts any odd leftover pixel on the right.
  return (kScreenWidth - width) / 2;
}

// The big chrome logo: sky-blue above a dark horizon line, sunset below it.
void Logo(Canvas& c) {
  const TextStyle style{.scale = 12, .spacing = 1, .slant = 0.2, .chamfer = 0.55};
  const std::string name = "SIXSHOT";
  const int height = kGlyphRows * style.scale;
  // The slant moves the letters sideways by up to slant × height, so that is added to the width
  // for the slanted logo to centre.
  const int width = TextWidth(name, style) + static_cast<int>(style.slant * height);
  const int x = CentredX(width), y = 78;

  // The letters go into a mask first so the same shape can be shifted, grown and painted in
  // layers.
  Mask letters(c.width(), c.height());
  DrawText(letters, name, x, y, style);

  // Speed streaks trailing off the left of the logo.
  for (int i = 0; i < 4; ++i) {
    // Streaks 18 px apart, each 14 px shorter than the one above.
    const int sy = y + 14 + i * 18, len = 70 - i * 14;
    Mask streak(c.width(), c.height());
    // Each streak ends 8 px left of the logo, 4 px further right on each row; heights alternate
    // between 4 and 3.
    streak.Rect(x - len - 8 + i * 4, sy, len, 4 - (i % 2));
    PaintSolid(c, streak.Grown(2), kInk);
    // Colour runs from blue on the top streak to pink on the fourth.
    PaintSolid(c, streak, Mix(Rgb{90, 200, 255}, Rgb{255, 120, 200}, i / 3.0));
  }

  // Later layers cover earlier ones: shadow, then a purple halo, then a 4-pixel ink ring, so the
  // halo shows only as a 2-pixel band.
  PaintSolid(c, letters.Shifted(6, 7).Grown(4), Rgb{4, 3, 12});
  PaintSolid(c, letters.Grown(6), Rgb{60, 30, 120});
  PaintSolid(c, letters.Grown(4), kInk);
  PaintWith(c, letters, [&](int px, int py) {
    // The fraction of the way down the letters: sky above 0.52, a dark line to 0.58, sunset below.
    const double t = (py + 0.5 - y) / height;
    Rgb base;
    if (t < 0.52) {
      base = Mix(Rgb{245, 250, 255}, Rgb{90, 160, 255}, t / 0.52);
    } else if (t < 0.58) {
      base = Rgb{36, 24, 86};
    } else {
      base = Mix(Rgb{150, 60, 190}, Rgb{255, 190, 90}, (t - 0.58) / 0.42);
    }
    // Lit from the top left: a bright rim there, a dark rim opposite.
    for (int d = 1; d <= 3; ++d) {
      // Both tests run at each distance, nearest first, so the nearer edge decides, and on a tie
      // the light rim wins.
      if (!letters.At(px - d, py) || !letters.At(px - d, py - d) || !letters.At(px, py - d))
        return Mix(base, Rgb{255, 255, 255}, 0.55);
      if (!letters.At(px + d, py) || !letters.At(px + d, py + d) || !letters.At(px, py + d))
        return Scale(base, 0.55);
    }
    return base;
  });
}

// Text with a vertical gradient, a dark outline and a drop shadow.
void Caption(Canvas& c, const std::string& text, int y, const TextStyle& style, Rgb top, Rgb bottom,
             int x = -1) {
  const int height = kGlyphRows * style.scale;
  // A negative x asks for the caption to be centred.
  if (x < 0) x = CentredX(TextWidth(text, style));
  Mask m(c.width(), c.height());
  DrawText(m, text, x, y, style);
  // The outline thickens with the text: scale 2 gives 2 pixels, scale 4 gives 3.
  const int ring = std::max(1, style.scale / 2 + 1);
  PaintSolid(c, m.Shifted(2, 2).Grown(ring), Rgb{2, 2, 8});
  PaintSolid(c, m.Grown(ring), kInk);
  // The gradient spans the glyph height from y.
  PaintWith(c, m, [&](int, int py) { return Mix(top, bottom, (py + 0.5 - y) / height); });
}

void ShipPortrait(Canvas& c, int x, int y) {
  // Each source pixel becomes a 2×2 block, k picking one of the four. The shield pixel over ship
  // pixel (sx, sy) comes from source (sx + 8, sy + 8), which is visited later, so the shield lies
  // on top wherever both are opaque. Transparent pixels are skipped.
  const Canvas ship = MakeShip();
  const Canvas shield = MakeShield();
  constexpr int kZoom = 2;
  // The shield sits 8 pixels up and left of the ship, as it does in play.
  for (int sy = 0; sy < kCellSize; ++sy)
    for (int sx = 0; sx < kCellSize; ++sx)
      for (int k = 0; k < kZoom * kZoom; ++k) {
        if (ship.Opaque(sx, sy))
          c.Set(x + sx * kZoom + k % kZoom, y + sy * kZoom + k / kZoom, ship.Get(sx, sy));
        if (shield.Opaque(sx, sy))
          c.Set(x + (sx - 8) * kZoom + k % kZoom, y + (sy - 8) * kZoom + k / kZoom,
                shield.Get(sx, sy));
      }
}

// A key cap seen from above and a little in front, with a label or an arrow.
enum class Arrow { kNone, kLeft, kUp, kDown, kRight };

void KeyCap(Canvas& c, int x, int y, int w, const std::string& label, Arrow arrow) {
  // The face is 24 of the cap's 30 rows, so the darker body shows as a 6-pixel front edge below
  // it.
  constexpr int kHeight = 30, kFace = 24, kCut = 4;
  Mask body(c.width(), c.height());
  body.Polygon({{x + kCut * 1.0, y * 1.0},
                {x + w - kCut * 1.0, y * 1.0},
                {x + w * 1.0, y + kCut * 1.0},
                {x + w * 1.0, y + kHeight - kCut * 1.0},
                {x + w - kCut * 1.0, y + kHeight * 1.0},
                {x + kCut * 1.0, y + kHeight * 1.0},
                {x * 1.0, y + kHeight - kCut * 1.0},
                {x * 1.0, y + kCut * 1.0}});
  PaintSolid(c, body.Grown(2), kInk);
  PaintSolid(c, body, Rgb{92, 98, 120});
  Mask face(c.width(), c.height());
  face.Polygon({{x + kCut + 1.0, y + 1.0},
                {x + w - kCut - 1.0, y + 1.0},
                {x + w - 2.0, y + kCut + 1.0},
                {x + w - 2.0, y + kFace - 2.0},
                {x + w - kCut - 2.0, y + kFace * 1.0},
                {x + kCut + 2.0, y + kFace * 1.0},
                {x + 2.0, y + kFace - 2.0},
                {x + 2.0, y + kCut + 1.0}});
  PaintBevel(c, face, Rgb{196, 204, 222}, Rgb{245, 248, 255}, Rgb{150, 158, 182}, 2);

  Mask mark(c.width(), c.height());
  // The mark centres on the face, not on the whole cap.
  const double cx = x + w / 2.0, cy = y + kFace / 2.0 + 1;
  switch (arrow) {
    case Arrow::kLeft:
      mark.Polygon({{cx - 7, cy}, {cx + 5, cy - 7}, {cx + 5, cy + 7}});
      break;
    case Arrow::kRight:
      mark.Polygon({{cx + 7, cy}, {cx - 5, cy - 7}, {cx - 5, cy + 7}});
      break;
    case Arrow::kUp:
      mark.Polygon({{cx, cy - 7}, {cx + 7, cy + 5}, {cx - 7, cy + 5}});
      break;
    case Arrow::kDown:
      mark.Polygon({{cx, cy + 7}, {cx + 7, cy - 5}, {cx - 7, cy - 5}});
      break;
    case Arrow::kNone: {
      const TextStyle small{.scale = 2, .spacing = 1};
      DrawText(mark, label, static_cast<int>(cx) - TextWidth(label, small) / 2,
               static_cast<int>(cy) - 7, small);
      break;
    }
  }
  PaintSolid(c, mark, Rgb{30, 34, 56});
}

void Controls(Canvas& c, int y) {
  const TextStyle word{.scale = 2, .spacing = 1};
  const Rgb top{200, 230, 255}, bottom{120, 170, 230};
  constexpr int kKey = 30, kGap = 4, kLabelGap = 10, kGroupGap = 34;
  const int space_w = 86, esc_w = 48;
  // The whole row's width, found in advance so the row can be centred.
  const int total = 4 * kKey + 3 * kGap + kLabelGap + TextWidth("MOVE", word) + kGroupGap +
                    space_w + kLabelGap + TextWidth("FIRE", word) + kGroupGap + esc_w + kLabelGap +
                    TextWidth("QUIT", word);
  int x = CentredX(total);
  const Arrow arrows[] = {Arrow::kLeft, Arrow::kUp, Arrow::kDown, Arrow::kRight};
  for (Arrow a : arrows) {
    KeyCap(c, x, y, kKey, "", a);
    x += kKey + kGap;
  }
  // The loop left one gap too many; it is swapped for the label gap.
  x += kLabelGap - kGap;
  // 8 px down sets the scale-2 labels beside the middle of the keys.
  const int label_y = y + 8;
  Caption(c, "MOVE", label_y, word, top, bottom, x);
  x += TextWidth("MOVE", word) + kGroupGap;
  KeyCap(c, x, y, space_w, "SPACE", Arrow::kNone);
  x += space_w + kLabelGap;
  Caption(c, "FIRE", label_y, word, top, bottom, x);
  x += TextWidth("FIRE", word) + kGroupGap;
  KeyCap(c, x, y, esc_w, "ESC", Arrow::kNone);
  x += esc_w + kLabelGap;
  Caption(c, "QUIT", label_y, word, top, bottom, x);
}

}  // namespace

Canvas MakeTitle() {
  Canvas c(kScreenWidth, kBackdropCellHeight);
  Logo(c);
  Caption(c, "SIX GUNS - ONE SHIP", 190, TextStyle{.scale = 2, .spacing = 1}, Rgb{150, 210, 255},
          Rgb{90, 140, 220});
  // The ship's 32-pixel-wide body doubles to 64, so half of that centres it.
  ShipPortrait(c, kScreenWidth / 2 - 32, 226);
  Caption(c, "PRESS ENTER", 336, TextStyle{.scale = 4, .spacing = 1, .chamfer = 0.4},
          Rgb{255, 245, 170}, Rgb{255, 160, 40});
  Controls(c, 392);
  return c;
}

}  // namespace assetgen
