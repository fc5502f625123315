// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// "data\Bonuses.dat": the 17 capsule textures, image k - 1 for bonus kind k, wrapped round the
// capsule mesh (u across it, 0.5 on top; v along it; near the top both run at about the same
// scale, so the picture keeps its shape). Pale colours: the field's light leaves the capsule's
// top at about 0.7. "data\BonInd.dat": the eight
// indicators of the game panel, lit by alpha 1 and dimmed by alpha 0.3.
#include <algorithm>
#include <cmath>

#include "packs.h"
#include "packs_common.h"

namespace ag {
namespace {

using namespace art;

Image CapsuleTexture(int kind) {
    const int w = 256, h = 256;
    Image img(w, h);
    const Color body = BonusColor(kind);
    FillAll(img, [&](float x, float y) {
        const float across = std::fabs(x / w - 0.5f) * 2;  // 0 on top, 1 at the sides
        const float along = y / h;
        Color c = Mix(Mix(body, Hex(0xFFFFFF), 0.5f), Scale(body, 0.7f), across * across);
        // Brass caps at both ends with a dark seam.
        if (along < 0.16f || along > 0.84f) c = Mix(pal::kBrassLight, pal::kBrassDark, across);
        const float seam = std::min(std::fabs(along - 0.16f), std::fabs(along - 0.84f));
        if (seam < 0.012f) c = pal::kInk;
        // A gloss line along the top.
        if (std::fabs(x / w - 0.42f) < 0.035f) c = Mix(c, Hex(0xFFFFFF), 0.35f);
        c.a = 1;
        return c;
    });
    DrawBonusIcon(img, kind, w / 2.0f, h / 2.0f, 180);
    return img;
}

/// The indicator badges: what each of the eight shows, by the bonus whose picture it borrows.
constexpr int kIndicatorIcon[8] = {2, 3, 4, 8, 9, 11, 16, 17};

Image Indicator(int i) {
    const int s = 128;
    Image img(s, s);
    const Box badge{6, 6, s - 6.0f, s - 6.0f};
    DrawPanel(img, badge, 26);
    DrawBonusIcon(img, kIndicatorIcon[i], s / 2.0f, s / 2.0f + 2, 96);
    return img;
}

}  // namespace

void GenerateBonusPacks(Output& out) {
    std::vector<std::vector<uint8_t>> caps, inds;
    for (int k = 1; k <= 17; ++k) caps.push_back(Png(CapsuleTexture(k)));
    for (int i = 0; i < 8; ++i) inds.push_back(Png(Indicator(i)));
    out.Write("data\\Bonuses.dat", BuildPack(std::move(caps)));
    out.Write("data\\BonInd.dat", BuildPack(std::move(inds)));
}

}  // namespace ag
