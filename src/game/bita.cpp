// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/bita.h"

#include <string>

namespace {

// Makes the bat's engine objects and looks up their files by size and variant. Build and Rebuild
// share one routine, whose flag decides whether place, size and variant get their starting values
// or are kept. Each size has its own body carrying the meshes of every variant, so later changes
// only enable, disable, show and hide. HideMeshes and ShowMeshes act on the present Size and
// Variant, so a change must hide first, then set the new value, then show.
const char* const kBodyFiles[kBatSizes] = {"data\\Small_bita_.spg", "data\\Stand_bita_.spg", "data\\Big1x_bita_.spg",
                                           "data\\Big2x_bita_.spg"};
// Rows go by size - 1, columns by variant. The numbers do not follow the sizes: size 1 with
// variant 2 gives 7, so its file is Bita7.x.
const int kMeshNumbers[kBatSizes][kBatVariants] = {{5, 6, 7}, {1, 2, 3}, {8, 9, 10}, {11, 12, 13}};

// Only prepares the system and its emitter and returns both handles through the pointers.
// StartExplosion moves the emitters to the bat and RunExplosion makes them emit.
void MakeSparkSystem(iHandle* system, iHandle* emitter, const TVec3& gravity, const TVec3& colour,
                     const TVec2& scaleStart, const TVec2& scaleEnd) {
    *system = iParticleCreate("data\\particle_clot.dds", 10);
    *emitter = iParticleEmitterCreate(*system);
    iParticleGravitySet(*system, gravity);
    iParticleAirResistanceSet(*system, 10);
    iParticleColorSet(*system, colour, colour);
    iParticleLifetimeSet(*system, 1);
    iParticleEmitterLocationSet(*emitter, MakeVec3(0, -3, 0));
    iParticleEmitterDirectionSet(*emitter, MakeVec3(0, 0, 0), MakeVec3(0, 0, 0));
    iParticleEmitterSpeedSet(*emitter, 4, 4.1f);
    iParticleEmitterScaleSet(*emitter, scaleStart, scaleEnd);
    iParticleRenderModeSet(*system, 0);
    iParticleShow(*system);
}

}  // namespace

// A size outside the table gives an empty string, not null.
const char* BatBodyFile(int size) { return size >= 1 && size <= kBatSizes ? kBodyFiles[size - 1] : ""; }

// Size counts from 1 but variant from 0: (3, 1) gives 9. No mesh has number 0, so 0 can stand for
// an invalid pair.
int BatMeshNumber(int size, int variant) {
    if (size < 1 || size > kBatSizes || variant < 0 || variant >= kBatVariants) return 0;
    return kMeshNumbers[size - 1][variant];
}

void TBita::MakeEngineObjects(bool first) {
    for (TBitaMissile& missile : Missiles) {
        if (first)
            missile.Build();
        else
            missile.Rebuild();
    }

    for (int j = 1; j <= kBatFragments; ++j) {
        // Cycles through four part files: fragments 1 to 4 use files 1 to 4, and fragment 5 starts
        // again at 1.
        const int n = j % 4 == 0 ? 4 : j % 4;
        const std::string path = "data\\Bita_part" + std::to_string(n) + ".x";
        Fragments[j - 1].Mesh = iMeshCreate(path.c_str());
        iMeshScaleSet(Fragments[j - 1].Mesh, 0.05f, 0.05f, 0.05f);
    }

    for (TBatSpark& spark : Sparks) {
        MakeSparkSystem(&spark.ParticlesA, &spark.EmitterA, MakeVec3(0, 0, -250), MakeVec3(1, 0, 0), MakeVec2(3, 3),
                        MakeVec2(7, 7));
        MakeSparkSystem(&spark.ParticlesB, &spark.EmitterB, MakeVec3(0, 0, 100), MakeVec3(1, 1, 0), MakeVec2(2, 2),
                        MakeVec2(3, 3));
    }

    ExplodeSound = iSoundCreate("sound\\bita_explo.wav", 0);
    BonusSound = iSoundCreate("sound\\Bonus1.wav", 0);
    ExtraLifeSound = iSoundCreate("sound\\Bonus6.wav", 0);
    ShotSound = iSoundCreate("sound\\Bita_Shot.wav", 0);

    for (int size = 1; size <= kBatSizes; ++size) Bodies[size - 1] = iBodySGCreate(kBodyFiles[size - 1], 10000);

    if (first) {
        X = 0;
        Y = 0;
        Z = -250;
    }
    const TVec3 at = MakeVec3(float(X), float(Y), float(Z));
    // All sizes share one place, so a size change needs no move.
    for (iHandle body : Bodies) iBodyLocationSet(body, at, iTrue);
    if (first) {
        // Must be set before PresentBody is asked for below, since that depends on the size.
        Size = bsStandard;
        Variant = bvPlain;
    }
    iBodyEnable(PresentBody());

    // Standard first, then small, big, double-big.
    static const int kOrder[kBatSizes] = {bsStandard, bsSmall, bsBig, bsDoubleBig};
    for (int size : kOrder) {
        for (int variant = 0; variant < kBatVariants; ++variant) {
            const std::string path = "data\\Bita" + std::to_string(kMeshNumbers[size - 1][variant]) + ".x";
            // The bodies must already exist, as each part is attached to the body of its size.
            for (int part = 0; part < kBatParts; ++part)
                Parts[size - 1][variant][part] = iBodyMeshPartCreate(path.c_str(), part, Bodies[size - 1]);
        }
    }
}

void TBita::Build() { MakeEngineObjects(true); }
void TBita::Rebuild() { MakeEngineObjects(false); }

// The range test keeps a bad Size or Variant from indexing outside Parts; handles of 0 are passed
// over.
void TBita::HideMeshes() {
    if (Size < 1 || Size > kBatSizes || Variant >= kBatVariants) return;
    for (iHandle mesh : Parts[Size - 1][Variant])
        if (mesh != 0) iMeshHide(mesh);
}

void TBita::ShowMeshes() {
    if (Size < 1 || Size > kBatSizes || Variant >= kBatVariants) return;
    for (iHandle mesh : Parts[Size - 1][Variant])
        if (mesh != 0) iMeshShow(mesh);
}
