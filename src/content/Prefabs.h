#pragma once
// The characters, built as object trees with the layout the crowd and the catch rules read:
//
//   root               tag, Animator ("Walk", "Swim", "Win"), its walking part (NavAgent or
//                      CharacterMover), its contact shape, its behaviour
//     child 0 Marker   a ring on the ground under the steered and hunting characters; empty for
//                      crowd agents, so that nothing gives a hidden agent away
//     child 1 Body     the body mesh (its visible flag shows or hides the character)
//     child 2 Cage     inactive while free; a frame of bars, popped in when caught
//     child 3 FootPrints   the footprint emitter (FootPrintController) with its anchors LeftPos
//                          and RightPos; the controllers' footPrintController points at it.
//                          The big enemy's stays empty: stains leave it no trail
//     child 4 Detection    catching characters only: a trigger sphere and its catch rule; the
//                          seekers' also a wedge of trigger boxes in front (SeekerDetection)
//
// Recipe (inside a scene builder, objects come to life when the scene is built):
//     qb::GameObject& crowd = engine.createObject("Crowd");
//     prefab::agent(engine, crowd, 3, 2.5f);                 // colour 3 of the crowd's palette
//     qb::GameObject& seeker = prefab::playerSeeker(engine, nullptr);
//
// Sizes (world units): agents and the controlled agent 0.8 wide and 1.8 tall; the two seekers
// 1.0 wide and 2.2 tall, the player's in its skin with a red cap, the AI seeker red-orange with
// a headband; the big enemy 1.6 wide and 3.2 tall, deep purple with horns. Every body is drawn
// as a figure (platform/render/Figure.h); the player's own wears an outline and a badge.
// Every root keeps a scale of 1: a catch pops the whole character in from nothing to 1.
//
// Limits: positions and facing are the caller's; nothing here touches the level or the match.
#include <glm/glm.hpp>

#include "characters/Roles.h"
#include "content/DetectionShape.h"
#include "platform/core/Engine.h"

namespace prefab {

// Child indices of every character (laid out in characters/Roles.h).
using parts::kBodyChild;
using parts::kCageChild;
using parts::kDetectionChild;
using parts::kFootPrintsChild;
using parts::kMarkerChild;

// How far a catching character reaches: radius of its trigger sphere, world units.
inline constexpr float kSeekerReach = 1.0f;
inline constexpr float kControlledAgentReach = 0.8f;

// The seekers' detection shapes as built; a level may give its own (DetectionShape.h). The gaze is
// built of kGazeSteps trigger boxes one after the other, so a level's shape changes only sizes.
inline constexpr DetectionShape kAiSeekerDetection{1.2f, 0.0f, 30.0f};
inline constexpr DetectionShape kBigEnemyDetection{1.5f, 0.0f, 30.0f};
inline constexpr int kGazeSteps = 3;

// A cage stands at its authored scale (CharacterTuning::Catches: the crowd's and the
// characters' `cage`, the big enemy's `bigEnemyCage`), the scale every catch pops it in to.

// A member of the crowd (tag "Agent"): NavAgent at `speed` (world units per second), contact
// capsule, body of colour `colour` of the crowd's palette (any number; it wraps).
qb::GameObject& agent(qb::Engine& e, qb::GameObject& parent, int colour, float speed);
// The controlled agent (tag "ControlledAgent"): the crowd's shape in white with a green ring,
// a CharacterMover, PlayerController, and a detection object (active) that frees caged agents.
qb::GameObject& controlledAgent(qb::Engine& e, qb::GameObject* parent);
// The controlled agent's look alone, for showing off a skin (the shop's preview): root, marker,
// body and cage as every character has them, without its ring, outline and badge, nor anything
// that moves, catches or is caught.
qb::GameObject& showcase(qb::Engine& e, qb::GameObject* parent);
// The player's seeker (tag "Player"): red, CharacterMover, PlayerController, and a detection
// object with its catch rule, inactive until the match enables the player.
qb::GameObject& playerSeeker(qb::Engine& e, qb::GameObject* parent);
// The AI seeker (tag "AutoPlayer"): orange, NavAgent, contact capsule, AutoPlayerController,
// and a detection object, inactive until its patrol starts.
qb::GameObject& aiSeeker(qb::Engine& e, qb::GameObject* parent);
// The big enemy (tag "BigEnemy"): NavAgent, contact capsule, BigEnemyController with its own
// cage, and a detection object, inactive until its patrol starts.
qb::GameObject& bigEnemy(qb::Engine& e, qb::GameObject* parent);
// Gives a seeker built above (the AI seeker or the big enemy) another detection shape: its trigger
// sphere, its gaze's boxes and their drawing on the ground, as if it had been built with it.
void shapeDetection(qb::GameObject& seeker, const DetectionShape& shape);

// The crowd's palette: bright colours that read well on the ground's green.
glm::vec4 crowdColour(int i);

}  // namespace prefab
