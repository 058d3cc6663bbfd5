#pragma once
// The game's sound clips by name: mono PCM at synth::kSampleRate made by our own code, and
// their lengths, which it hands to the AudioSystem (so a source's isPlaying() lasts exactly
// as long as its clip, with or without a sound device).
//
// Recipe (once, at set-up: registering the game's sounds, in the driver and the desktop game
// alike; the AudioSystem must be installed before it):
//   auto& clips = engine.installServiceOnce<qb::ClipLibrary>();   // the stock clips are registered
//   clips.registerClip("fanfare", myFanfareSamples);     // add or replace one
//   source.clip = "coin";                                // sources name their clip
//   clips.alias("CoinCollectionSound", "coin");          // or play a stock clip under another name
//
// Stock clips (generic names; the game picks which its sources use):
//   music loops  "music_calm" (menus, 19.2 s), "music_upbeat" (the match, 15.5 s)
//   effects      "click", "pop", "chime", "sparkle", "tick", "buzz", "ding", "fanfare",
//                "sad_trombone", "swish", "clang", "bubble_up", "coin", "whoosh", "thud",
//                "footsteps" (two soft steps, left and right, at the walking cadence: 0.56 s)
// Each stock clip is made on first use (a generator with a known length), so the library is
// cheap to install.
//
// Limits: clips live in memory for the program's life; replacing a clip does not change a
// sound already playing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace qb {

class Engine;

class ClipLibrary {
public:
    using Generator = std::function<synth::Samples()>;

    explicit ClipLibrary(Engine& engine);

    void registerClip(const std::string& name, synth::Samples samples);
    // A clip made on first use; what it makes is cut or padded to `seconds`.
    void registerGenerator(const std::string& name, double seconds, Generator make);
    // `name` plays `target`'s sound (e.g. a game's own source names for stock clips). The audio
    // system's length for `name` is left as the game set it.
    void alias(const std::string& name, const std::string& target);
    // The clip a name plays: itself, or what it is an alias of.
    std::string resolve(const std::string& name) const;
    bool has(const std::string& name) const { return clips_.count(resolve(name)) != 0; }
    double length(const std::string& name) const;
    // The samples (made now if needed), or nullptr for an unknown name.
    const synth::Samples* samples(const std::string& name);
    // Frees a made generator clip's samples (made again if asked for); the mixer calls it once
    // it holds its own converted copy. Clips registered as samples are kept.
    void release(const std::string& name);
    // Bumped whenever a name is registered again (a mixer keeps its converted copy until then).
    uint64_t version(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    struct Clip {
        double seconds = 0.0;
        Generator make;
        synth::Samples samples;
        bool made = false;
        uint64_t version = 0;
    };
    Engine& engine_;
    std::map<std::string, Clip> clips_;
    std::map<std::string, std::string> aliases_;
    uint64_t nextVersion_ = 1;
};

// The stock clips' recipes (ClipLibrary registers them itself).
void registerStockClips(ClipLibrary& library);

}  // namespace qb
