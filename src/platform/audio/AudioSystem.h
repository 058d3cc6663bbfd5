#pragma once
// The audio system: keeps every enabled sound source's playing flag true for the length of its
// clip (in real time, so sounds finish while game time is frozen), and hands play and halt to a
// mixer backend when one is attached (the desktop game's SDL_mixer output). Without a backend,
// or without an audio device, everything works silently.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace qb {

// What a real output does with sources; the desktop game provides one.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(SoundSource& s) = 0;
    virtual void halt(SoundSource& s) = 0;
    virtual void setVolume(SoundSource& s, float volume) = 0;
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& e) : engine_(e) {}
    SystemOrder systemOrder() const override { return SystemOrder::Audio; }

    // Clip lengths in seconds (0 = until halted); unknown clips last until halted.
    void setClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
    double clipLength(const std::string& clip) const {
        auto it = lengths_.find(clip);
        return it == lengths_.end() ? 0.0 : it->second;
    }
    // A clip that runs on: asked for again and again while it sounds (the walk's steps, every
    // physics step), so a play while it sounds lets it go on instead of starting it over, and
    // it goes round until it is halted or no longer asked for. Only the output hears of this:
    // the source's playing flag and its play count are those of any other sound.
    void setClipRunsOn(const std::string& clip, bool on) {
        if (on) runsOn_[clip] = true;
        else runsOn_.erase(clip);
    }
    bool clipRunsOn(const std::string& clip) const { return runsOn_.count(clip) != 0; }
    void attach(AudioBackend* b) { backend_ = b; }
    AudioBackend* backend() const { return backend_; }

    void add(SoundSource& s) {
        if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
    }
    void remove(SoundSource& s) { std::erase(sources_, &s); }
    void forget(Component& c) override {
        if (auto* s = dynamic_cast<SoundSource*>(&c)) remove(*s);
    }
    void advance(double) override {
        const double dt = engine_.unscaledDeltaTime();
        for (SoundSource* s : sources_) s->advance(dt, clipLength(s->clip));
    }

private:
    Engine& engine_;
    std::map<std::string, double> lengths_;
    std::map<std::string, bool> runsOn_;
    std::vector<SoundSource*> sources_;
    AudioBackend* backend_ = nullptr;
};

}  // namespace qb
