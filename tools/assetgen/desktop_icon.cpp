// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's icon: a blue bat under a ball and three rows of bricks on a dark rounded tile.
// One design on a 128-unit square gives the desktop's pictures at every size, the scalable
// drawing of the same shapes and the window's own icon, so they cannot drift apart.
#include <cstdio>
#include <string>
#include <vector>

#include "generators.h"
#include "image_io.h"
#include "output.h"
#include "raster.h"

namespace ag {
namespace {

constexpr float kDesign = 128;

struct Box {
    float cx, cy, hw, hh, r;
    uint32_t color;
    float rim;   ///< width of the lit and shaded edge, design units
    float flat;  ///< brightness of the face; the rim goes from flat + lift to flat - lift
    float lift;
};

constexpr uint32_t kTileTop = 0x1b3a5c, kTileBottom = 0x0a1626;
constexpr Box kTile{64, 64, 60, 60, 18, 0, 0, 1, 0};
constexpr Box kBat{60, 104, 26, 6, 6, 0x3c8ee8, 4, 0.7f, 0.5f};
constexpr float kBallX = 74, kBallY = 78, kBallR = 8;
constexpr uint32_t kBallLight = 0xffffff, kBallShade = 0x9fb4c8;

std::vector<Box> Bricks() {
    const uint32_t rowColors[] = {0xe0533d, 0xf2b134, 0x4fb86a};
    std::vector<Box> bricks;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            bricks.push_back(
                {28 + 24.0f * float(col), 26 + 14.0f * float(row), 10, 5, 2, rowColors[row], 3, 0.8f, 0.4f});
    return bricks;
}

/// The design drawn at side x side pixels: every distance in pixels, so the edges stay one
/// pixel soft at any size.
Image Raster(int side) {
    const float k = float(side) / kDesign;
    Image icon(side, side);
    auto box = [k](const Box& b) {
        return [k, b](float x, float y) { return k * SdRoundRect(x / k, y / k, b.cx, b.cy, b.hw, b.hh, b.r); };
    };
    auto fill = [&](const Box& b, const Shader& shade) {
        FillShape(icon, k * (b.cx - b.hw - 2), k * (b.cy - b.hh - 2), k * (b.cx + b.hw + 2), k * (b.cy + b.hh + 2),
                  box(b), shade);
    };
    fill(kTile, [&](float, float y, float) { return Mix(Hex(kTileTop), Hex(kTileBottom), y / float(side)); });
    std::vector<Box> shaded = Bricks();
    shaded.push_back(kBat);
    for (const Box& b : shaded) {
        const Sdf sdf = box(b);
        fill(b, [&](float x, float y, float) {
            return Scale(Hex(b.color), b.flat + b.lift * Bevel(sdf, x, y, b.rim * k));
        });
    }
    auto ball = [k](float x, float y) { return k * SdCircle(x / k, y / k, kBallX, kBallY, kBallR); };
    FillShape(icon, k * (kBallX - kBallR - 2), k * (kBallY - kBallR - 2), k * (kBallX + kBallR + 2),
              k * (kBallY + kBallR + 2), ball, [k](float x, float y, float) {
                  return Mix(Hex(kBallLight), Hex(kBallShade), Clamp01((x / k - kBallX + 4 + y / k - kBallY + 4) / 16));
              });
    return icon;
}

std::string SvgColor(uint32_t rgb, float k = 1) {
    char text[8];
    const Color c = Scale(Hex(rgb), k);
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(Clamp01(c.r) * 255 + 0.5f), int(Clamp01(c.g) * 255 + 0.5f),
                  int(Clamp01(c.b) * 255 + 0.5f));
    return text;
}

std::string Num(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

std::string SvgRect(const Box& b, const std::string& fill) {
    return "  <rect x=\"" + Num(b.cx - b.hw) + "\" y=\"" + Num(b.cy - b.hh) + "\" width=\"" + Num(2 * b.hw) +
           "\" height=\"" + Num(2 * b.hh) + "\" rx=\"" + Num(b.r) + "\" fill=\"" + fill + "\"/>\n";
}

/// The same shapes as a drawing: the bevels become a light top-left and a dark bottom-right
/// edge along the diagonal of each brick.
std::string Svg() {
    std::string defs, body;
    defs +=
        "    <linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"128\">"
        "<stop offset=\"0\" stop-color=\"" +
        SvgColor(kTileTop) + "\"/><stop offset=\"1\" stop-color=\"" + SvgColor(kTileBottom) + "\"/></linearGradient>\n";
    defs += "    <linearGradient id=\"ball\" gradientUnits=\"userSpaceOnUse\" x1=\"" + Num(kBallX - 4) + "\" y1=\"" +
            Num(kBallY - 4) + "\" x2=\"" + Num(kBallX + 4) + "\" y2=\"" + Num(kBallY + 4) +
            "\"><stop offset=\"0\" stop-color=\"" + SvgColor(kBallLight) + "\"/><stop offset=\"1\" stop-color=\"" +
            SvgColor(kBallShade) + "\"/></linearGradient>\n";
    body += SvgRect(kTile, "url(#tile)");
    std::vector<Box> shaded = Bricks();
    shaded.push_back(kBat);
    int n = 0;
    for (const Box& b : shaded) {
        const std::string id = "b" + std::to_string(n++);
        const float edge = b.rim / (2 * b.hw + 2 * b.hh);  // the rim's share of the diagonal
        defs += "    <linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">";
        const std::pair<float, float> stops[] = {
            {0, b.flat + b.lift}, {edge * 2, b.flat}, {1 - edge * 2, b.flat}, {1, b.flat - b.lift}};
        for (const auto& [at, light] : stops)
            defs += "<stop offset=\"" + Num(at) + "\" stop-color=\"" + SvgColor(b.color, light) + "\"/>";
        defs += "</linearGradient>\n";
        body += SvgRect(b, "url(#" + id + ")");
    }
    body += "  <circle cx=\"" + Num(kBallX) + "\" cy=\"" + Num(kBallY) + "\" r=\"" + Num(kBallR) +
            "\" fill=\"url(#ball)\"/>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n"
           "  <defs>\n" +
           defs + "  </defs>\n" + body + "</svg>\n";
}

}  // namespace

void GenerateDesktopIcon(Output& out) {
    for (int side : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        out.Write("desktop\\hicolor\\" + size + "\\apps\\brindlemoss.png", EncodePng(Raster(side)));
    }
    out.Write("desktop\\hicolor\\scalable\\apps\\brindlemoss.svg", Svg());
    // The window's icon: SDL reads a BMP without help, and 64 pixels is what window lists show.
    out.Write("data\\icon.bmp", EncodeBmp(Raster(64), true));
}

}  // namespace ag
