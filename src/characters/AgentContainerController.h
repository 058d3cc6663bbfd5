#pragma once
// The crowd: the container whose direct children are the agents (tag "Agent").
//
// Recipe: put it on the crowd container of a level scene; set Targets to the object whose
// direct children are the target points. When the container starts it sets `Instance` and
// joins the match (MatchNews.h): it answers the set-up's call for a random member
// (GetRandomAgent), which the set-up waits for, then hears the set-up (SetContinuousMovement(),
// and MakeFade() in Seek) and a lost match (MakeFinished()).
//   - Target points are handed out in turn to the whole crowd: point `index` mod count, then
//     index + 1, whichever agent asks.
//   - An agent is free when it is active and its cage (child 2) is inactive; only free agents
//     are sent on or stopped. The body mesh on child 1 shows or hides the agent.
//   - The wandering routine runs for the life of the container, once per frame at its end;
//     an agent within arrivedWithin of its destination gets the next point (the crowd's
//     numbers, CharacterTuning::Crowd: that distance, the fade's delay, the blinks' length).
// Limits: it never sets the agents' walking speed; Targets must hold at least one point.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class AgentContainerController : public qb::Component {
public:
    // The crowd container; set when it starts, never cleared (tests absent once destroyed).
    static qb::Handle<AgentContainerController> Instance;

    qb::Handle<qb::GameObject> Targets;   // its direct children are the target points, in order
    int index = 0;                        // the next target point to hand out; only grows

    void SetContinuousMovement();   // every free agent gets a point and walks; wandering starts
    void MakeFade();                // hides the whole crowd fadeDelay later
    void MakeFinished();            // stops every free agent
    // A freed agent of this crowd runs off again: the next target point of the hand-out (as
    // any agent that arrives gets). Returns false for an agent of no crowd or without points.
    bool SendOn(qb::GameObject& agent);
    // A direct child of the container, drawn uniformly (inactive and caught ones included).
    // The argument is accepted and ignored.
    qb::GameObject* GetRandomAgent(qb::GameObject* existingAgent = nullptr);
    // A target point drawn uniformly; never `existingAgent` (the caller's previous destination)
    // when there are two or more points.
    qb::GameObject* GetRandomTarget(qb::GameObject* existingAgent = nullptr);
    void StartBlinking(int time);   // blinks the container's static meshes, `time` blinks at least

    qb::Routine CheckContinuousMovement();
    qb::Routine Fading();
    qb::Routine ContinuosBlinking(int time);

    // The target point for a hand-out value: child (value mod count) of Targets.
    qb::GameObject* TargetFor(int value) const;

    void onStart() override;
};
