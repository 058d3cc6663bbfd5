#pragma once
// Sound through SDL2_mixer: the AudioSystem's backend on a real device. Every sound source gets
// a mixer channel of its own for its life; play() starts its clip from the beginning on that
// channel (a playing one restarts), looping for sources with `loop`; a clip that runs on (see
// AudioSystem) goes on instead and goes round; halt() stops it; the source's volume (0..1) is
// the channel's. Clips come from the ClipLibrary, converted once to the device's format.
// The mix is made in float and goes through an OutputLimiter before the device, so sounds
// heard together never clip.
//
// Recipe (the window's attach() does this):
//   engine.installService(std::make_unique<qb::MixerAudio>(engine));   // attaches itself
//
// No audio device (or SDL_AUDIODRIVER=dummy and friends): everything stays silent, without an
// error; hasDevice() is false and problem() says why. A source whose object is deactivated or
// whose component is disabled falls silent within a frame.
//
// Limits: one sample rate per device (clips are resampled linearly); no 3D positioning.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OutputLimiter.h"

struct Mix_Chunk;

namespace qb {

class ClipLibrary;

class MixerAudio : public EngineSystem, public AudioBackend {
public:
    explicit MixerAudio(Engine& engine);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool hasDevice() const { return open_; }
    // Makes and converts every clip now (a few tenths of a second), so that no sound's first
    // play stalls a frame. The window's attach() calls it.
    void preload();
    const std::string& problem() const { return problem_; }

    void play(SoundSource& s) override;
    void halt(SoundSource& s) override;
    void setVolume(SoundSource& s, float volume) override;

    SystemOrder systemOrder() const override { return SystemOrder::Mixer; }
    void advance(double) override;
    void forget(Component& c) override;

    // The mixer channel a source plays on (-1 before its first sound).
    int channelOf(const SoundSource& s) const;

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> pcm;
        uint64_t version = 0;
    };
    int channelFor(SoundSource& s);
    Mix_Chunk* chunkFor(const std::string& clip);
    static void limitOutput(void* self, uint8_t* stream, int bytes);

    Engine& engine_;
    ClipLibrary& clips_;
    bool open_ = false;
    bool audioStarted_ = false;
    std::string problem_;
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::unordered_map<const SoundSource*, int> channelOf_;
    std::vector<int> freeChannels_;
    int allocated_ = 0;
    std::map<std::string, Chunk> chunks_;
    std::unique_ptr<OutputLimiter> limiter_;   // used on the audio thread only
};

}  // namespace qb
