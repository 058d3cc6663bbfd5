#include "characters/PlayerSeekDetection.h"

#include "characters/SeekerContact.h"

void PlayerSeekDetection::onTriggerEnter(qb::GameObject& other) { contact::playerSideSeekerContact(other); }
