#pragma once
// The headless demo: plays one scripted match through the driver and tells its course.
#include <ostream>

namespace qb {

// Plays a Hide match on level 1 with a finger that runs from the seeker, printing the course
// and the result to `out`; returns the driver's exit status.
int playHeadlessDemo(std::ostream& out);

}  // namespace qb
