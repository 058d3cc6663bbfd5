#pragma once
// The skins' textures, painted by our own code from the skin catalogue's patterns and put in the
// engine's texture library under their names ("skin0" .. "skin10"), for the characters'
// "_MainTex" and the shop entries' swatches.
//
// Recipe (once, with the scenes; registerGameScenes does it):
//     registerSkinTextures(engine, design.skins);
//
// Limits: each image is made when the renderer first asks for it (a headless run makes none).
// A name already in the library is left as it is.
#include "economy/SkinCatalog.h"
#include "platform/core/Engine.h"

inline constexpr int kSkinTextureSize = 128;   // pixels, square; stretched once over a body

void registerSkinTextures(qb::Engine& e, const SkinTable& skins);
