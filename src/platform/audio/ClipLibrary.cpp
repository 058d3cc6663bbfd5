/*
 * Holds each named clip as finished samples or as a generator that runs when its samples are first
 * asked for, and reports the length to the AudioSystem at registration. Lookups go through one
 * alias step, while registering acts on the literal name. Each registration takes a new version
 * number, so whoever keeps a converted copy can tell when it is stale.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/AudioSystem.h"

namespace qb {

ClipLibrary::ClipLibrary(Engine& engine) : engine_(engine) { registerStockClips(*this); }

void ClipLibrary::alias(const std::string& name, const std::string& target) {
    // Aliasing a clip to itself would otherwise erase it on the next line.
    if (name == target) return;
    // A name is a clip or an alias, not both; registering does the reverse and drops the alias.
    clips_.erase(name);
    aliases_[name] = target;
}

std::string ClipLibrary::resolve(const std::string& name) const {
    auto it = aliases_.find(name);
    return it == aliases_.end() ? name : it->second;
}

void ClipLibrary::registerClip(const std::string& name, synth::Samples samples) {
    aliases_.erase(name);
    Clip& c = clips_[name];
    // Measured before the move below takes the samples away.
    c.seconds = synth::seconds(samples);
    c.make = nullptr;
    c.samples = std::move(samples);
    c.made = true;
    c.version = nextVersion_++;
    engine_.service<AudioSystem>().setClipLength(name, c.seconds);
}

void ClipLibrary::registerGenerator(const std::string& name, double seconds, Generator make) {
    aliases_.erase(name);
    Clip& c = clips_[name];
    c.seconds = seconds;
    c.make = std::move(make);
    c.samples.clear();
    c.made = false;
    c.version = nextVersion_++;
    engine_.service<AudioSystem>().setClipLength(name, seconds);
}

double ClipLibrary::length(const std::string& name) const {
    auto it = clips_.find(resolve(name));
    return it == clips_.end() ? 0.0 : it->second.seconds;
}

const synth::Samples* ClipLibrary::samples(const std::string& name) {
    auto it = clips_.find(resolve(name));
    if (it == clips_.end()) return nullptr;
    Clip& c = it->second;
    if (!c.made) {
        c.samples = c.make ? c.make() : synth::Samples();
        // Holds the recipe to the length already announced; adding 0.5 rounds to the nearest
        // sample.
        c.samples.resize(static_cast<size_t>(c.seconds * synth::kSampleRate + 0.5), 0.0f);
        c.made = true;
    }
    return &c.samples;
}

void ClipLibrary::release(const std::string& name) {
    auto it = clips_.find(resolve(name));
    // Without a generator the samples could not be made again, so they stay.
    if (it == clips_.end() || !it->second.make) return;
    it->second.samples = synth::Samples();
    it->second.made = false;
}

// Registered clips count from 1, so 0 means an unknown name.
uint64_t ClipLibrary::version(const std::string& name) const {
    auto it = clips_.find(resolve(name));
    return it == clips_.end() ? 0 : it->second.version;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, c] : clips_) out.push_back(n);
    return out;
}

}  // namespace qb
