#include "characters/SeekDetection.h"

#include "characters/SeekerContact.h"

void SeekDetection::onTriggerEnter(qb::GameObject& other) { contact::playerSideSeekerContact(other); }
