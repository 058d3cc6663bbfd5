#pragma once
// The look's own textures, made by our own code and registered with the stock ones:
//   "lookBlob"     a soft round shadow (white; alpha falls off to the edge)
//   "lookCone"     a 60-degree fan from the image's bottom middle, fading with distance
//   "lookEye"      an eye's white with its pupil and shine, for a sphere's own mapping
//   "lookRipple"   a thin soft ring
//   "lookPuddle"   a wobbly puddle with soft edges and a shine at its upper left
//   "lookHazard"   yellow and black warning stripes (not for tinting), a metre a repeat
//   "lookGrass"    wide mowing stripes two tones apart, 8 m a repeat
//   "lookSand"     fine sand, 3 m a repeat
//   "lookConcrete" poured slabs with seams, 4 m a repeat
//   "lookCrate"    a plank crate face with its frame and brace, stretched once
//   "lookLeaves"   a leafy clump pattern, 1.5 m a repeat
//   "lookBoard"    a wooden panel with grooves, stretched once (doors, benches)
// Surfaces are light so that a material's colour tints them.
//
// Limits: CPU only; made when first drawn.
namespace qb {

class TextureLibrary;

void registerLookTextures(TextureLibrary& library);

}  // namespace qb
