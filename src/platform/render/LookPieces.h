#pragma once
// The pieces the renderer draws for figures and look parts (Figure.h, LookParts.h), worked out
// on the CPU from their components and the visual clock, and the effects they throw (a catch's
// puff and stars, a release's sparkles, a pad's rising sparks).
//
// Recipe (SceneView.cpp, once per figure or parts list per frame):
//   std::vector<qb::LookPiece> pieces; std::vector<qb::LookEffect> effects;
//   qb::figurePieces(figure, bodyRenderer, bodyWorld, animator, pieces, effects);
//   qb::partPieces(parts, mainColour, world, time, pieces, effects);
//
// Limits: CPU only; every piece is one of the shared shapes.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/components/MeshRenderer.h"
#include "platform/render/MeshData.h"

namespace qb {

class Animator;
class Figure;
class LookParts;

struct LookPiece {
    MeshShape shape = MeshShape::Sphere;
    glm::mat4 model{1.0f};          // unit mesh to world
    glm::vec4 colour{1.0f};
    std::string texture;            // empty for none
    float glint = 0.0f, rim = 0.0f;
    bool unlit = false, transparent = false, castsShadow = false;
    bool onTop = false;             // drawn after everything, through walls and bodies
    bool outline = false;           // an inverted hull: only its inside faces draw
    bool shadowOnly = false;        // casts a shadow, never drawn itself
    Detail finest = Detail::Full;   // small blobs (eyes, feet) never need more than Tiny
    float dropBelowPixels = 0.0f;   // left out when the figure is smaller than this on screen
    float figureRadius = 0.0f;      // metres: the size that test measures
};

struct LookEffect {
    enum class Kind { Puff, Stars, Sparkles, Sparks };
    Kind kind = Kind::Puff;
    glm::vec3 at{0.0f};
    float age = 0.0f;      // seconds
    float size = 1.0f;     // metres
    glm::vec4 colour{1.0f};
};

// How long each effect kind lasts, seconds.
float lookEffectLifetime(LookEffect::Kind kind);

// `bodyWorld`: the world matrix of the object carrying the figure (its feet at the origin).
void figurePieces(const Figure& f, const MeshRenderer& body, const glm::mat4& bodyWorld, const Animator* animator,
                  std::vector<LookPiece>& out, std::vector<LookEffect>& effects);

// How far the `retracts` pieces are down, 0 (standing) to 1, from the object's own tilt.
float retractedShare(const LookParts& parts);

// `main`: the colour of the object's own mesh (white without one).
void partPieces(const LookParts& parts, glm::vec4 main, const glm::mat4& world, float time,
                std::vector<LookPiece>& out, std::vector<LookEffect>& effects);

}  // namespace qb
