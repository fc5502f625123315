// The desktop's icon of the game (not loaded by the game itself): a blue bat under a ball
// and three rows of bricks on a dark rounded tile, 128 x 128.
#include "generators.h"
#include "image_io.h"
#include "output.h"
#include "raster.h"

namespace ag {

void GenerateDesktopIcon(Output& out) {
    constexpr int kSize = 128;
    Image icon(kSize, kSize);
    auto tile = [](float x, float y) { return SdRoundRect(x, y, 64, 64, 60, 60, 18); };
    FillShape(icon, 0, 0, kSize, kSize, tile, [](float x, float y, float) {
        return Mix(Hex(0x1b3a5c), Hex(0x0a1626), y / 128.0f);
    });
    const uint32_t rowColors[] = {0xe0533d, 0xf2b134, 0x4fb86a};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const float cx = 28 + 24.0f * float(col), cy = 26 + 14.0f * float(row);
            auto brick = [cx, cy](float x, float y) { return SdRoundRect(x, y, cx, cy, 10, 5, 2); };
            const Color c = Hex(rowColors[row]);
            FillShape(icon, cx - 12, cy - 7, cx + 12, cy + 7, brick, [&](float x, float y, float) {
                return Scale(c, 0.8f + 0.4f * Bevel(brick, x, y, 3));
            });
        }
    }
    auto ball = [](float x, float y) { return SdCircle(x, y, 74, 78, 8); };
    FillShape(icon, 62, 66, 86, 90, ball, [](float x, float y, float) {
        return Mix(Hex(0xffffff), Hex(0x9fb4c8), Clamp01((x - 70 + y - 74) / 16));
    });
    auto bat = [](float x, float y) { return SdRoundRect(x, y, 60, 104, 26, 6, 6); };
    FillShape(icon, 30, 94, 90, 114, bat, [&](float x, float y, float) {
        return Scale(Hex(0x3c8ee8), 0.7f + 0.5f * Bevel(bat, x, y, 4));
    });
    out.Write("desktop\\brindlemoss.png", EncodePng(icon));
}

}  // namespace ag
