#include "game/bita_missile.h"

void TBitaMissile::Build() {
    Mesh = iMeshCreate("data\\sprite.x");
    iMeshScaleSet(Mesh, 1.8f, 4.9f, 0);
    iMeshTextureSet(Mesh, iTextureCreate("data\\Missile.png"));
    iMeshEulerOrientationSet(Mesh, 90, 0, 0, "xyz");
    Active = 0;
}

void TBitaMissile::Rebuild() { Build(); }

void TBitaMissile::Update() {
    // Flight, the block and enemy tests and the range end come with the play rules.
}
