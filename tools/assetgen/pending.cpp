/*
 * Gives five generators empty bodies, so calling them writes nothing to the Output.
 */
#include "generators.h"
namespace ag {
void GenerateFieldMeshes(Output&) {}
void GenerateBatMeshes(Output&) {}
void GenerateMonsters(Output&) {}
void GenerateShapes(Output&) {}
void GenerateFieldTextures(Output&) {}
}  // namespace ag
