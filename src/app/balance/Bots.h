#pragma once
// The balance tool's players: each looks at the match as a dump shows it and says where to
// steer, like a finger on the screen would.
//
// Recipe:
//   auto bot = makeBot(Strategy::Flee, level, grid);
//   Steer s = bot->decide(view);    // every few frames
//
// Hide strategies steer the controlled crowd member; Seek strategies steer the player's
// seeker. `idle` never steers. `flee` runs to the open ground farthest (on foot) from the AI
// seeker. `crowd` stays among free crowd members far from the seeker, and runs when the seeker
// comes close. `route` walks the level's target points in turn, as a player who knows where the
// crowd gathers, starting from a point of its own (the seed picks which: players do not all
// begin at the same place, and in Seek nothing else in a match is left to chance). `nearest` walks to the nearest free crowd member, which a player cannot see:
// an upper bound on what Seek allows. `watch` (Hide) and `read` (Seek) know only what the screen
// shows (their View's `sight`, see Senses.h): `watch` keeps out of the way a seeker in view is
// walking and waits behind cover while none is; `read` hunts from the crowd it saw before it
// faded, the footprints and the closeness cue (see SightBots.h).
// Limits: bots read positions from the dump; they never touch the game's state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/balance/Senses.h"
#include "app/balance/WalkGrid.h"
#include "content/LevelData.h"

namespace balance {

enum class Function { Hide, Seek };
enum class Strategy { Idle, Flee, Crowd, Route, Nearest, Watch, Read };

const char* name(Function f);
const char* name(Strategy s);
std::optional<Strategy> strategyNamed(const std::string& text);
std::optional<Function> functionNamed(const std::string& text);
// The function a strategy plays: Hide for idle/flee/crowd... idle plays both.
bool playsIn(Strategy s, Function f);

struct Body {
    glm::vec2 position{0.0f};
    bool active = false;
    bool caged = false;
};

// What a bot sees at one moment.
struct View {
    float time = 0;              // game time, s
    Body me;                     // the steered character
    Body seeker;                 // Hide: the AI seeker
    std::vector<Body> crowd;     // every crowd member (Seek: the invisible ones too)
    Sight sight;                 // only what the screen shows
};

struct Steer {
    bool steer = false;
    glm::vec2 direction{0.0f};   // world x, z; unit length when steering
};

class Bot {
public:
    virtual ~Bot() = default;
    virtual Steer decide(const View& v) = 0;
};

std::unique_ptr<Bot> makeBot(Strategy s, const LevelData& level, const WalkGrid& grid, uint64_t seed);

}  // namespace balance
