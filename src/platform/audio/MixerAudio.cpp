#include "platform/audio/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/LibraryAllocations.h"

namespace qb {

MixerAudio::MixerAudio(Engine& engine) : engine_(engine), clips_(engine.installServiceOnce<ClipLibrary>()) {
    LibraryAllocations quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no sound: ") + SDL_GetError();
        return;
    }
    audioStarted_ = true;
    // Mono: our sounds have no place in space. Float: sounds added together may go past full
    // scale on the way, and the limiter brings the sum back under it before the device (SDL
    // converts to whatever the device itself takes).
    if (Mix_OpenAudioDevice(synth::kSampleRate, AUDIO_F32SYS, 1, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        problem_ = std::string("no sound device: ") + Mix_GetError();
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
    open_ = true;
    if (format_ == AUDIO_F32SYS) {
        limiter_ = std::make_unique<OutputLimiter>(frequency_, channels_);
        Mix_SetPostMix(&MixerAudio::limitOutput, this);
    }
    engine_.service<AudioSystem>().attach(this);
}

MixerAudio::~MixerAudio() {
    if (AudioSystem* a = engine_.findService<AudioSystem>(); a && a->backend() == this) a->attach(nullptr);
    LibraryAllocations quiet;
    if (open_) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::channelOf(const SoundSource& s) const {
    auto it = channelOf_.find(&s);
    return it == channelOf_.end() ? -1 : it->second;
}

int MixerAudio::channelFor(SoundSource& s) {
    if (int c = channelOf(s); c >= 0) return c;
    if (freeChannels_.empty()) {
        const int more = 8;
        Mix_AllocateChannels(allocated_ + more);
        for (int i = allocated_ + more - 1; i >= allocated_; --i) freeChannels_.push_back(i);
        allocated_ += more;
    }
    const int c = freeChannels_.back();
    freeChannels_.pop_back();
    channelOf_[&s] = c;
    return c;
}

void MixerAudio::preload() {
    if (!open_) return;
    for (const std::string& name : clips_.names()) chunkFor(name);
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& name) {
    // Aliases share their clip's converted sound.
    const std::string clip = clips_.resolve(name);
    const uint64_t version = clips_.version(clip);
    auto it = chunks_.find(clip);
    if (it != chunks_.end() && it->second.version == version) return it->second.chunk;
    const synth::Samples* samples = clips_.samples(clip);
    if (!samples || samples->empty()) return nullptr;

    // Float mono at our rate, through SDL's converter, to whatever the device took.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, synth::kSampleRate, format_, static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    const size_t bytes = samples->size() * sizeof(float);
    std::vector<uint8_t> buffer(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), samples->data(), bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));

    Chunk& c = chunks_[clip];
    if (c.chunk) {
        // A channel may still play the old sound; stop those before its memory goes.
        for (int ch = 0; ch < allocated_; ++ch)
            if (Mix_GetChunk(ch) == c.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(c.chunk);
    }
    c.pcm = std::move(buffer);
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    c.version = version;
    clips_.release(clip);   // the converted copy is all the mixer needs
    return c.chunk;
}

void MixerAudio::limitOutput(void* self, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<MixerAudio*>(self);
    if (!mixer->limiter_ || bytes <= 0) return;
    mixer->limiter_->process(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

void MixerAudio::play(SoundSource& s) {
    if (!open_) return;
    Mix_Chunk* chunk = chunkFor(s.clip);
    if (!chunk) return;
    const int ch = channelFor(s);
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const bool runsOn = engine_.service<AudioSystem>().clipRunsOn(s.clip);
    // Asked for again while it sounds: it goes on where it is (the next step falls in time).
    if (runsOn && Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return;
    Mix_PlayChannel(ch, chunk, s.loop || runsOn ? -1 : 0);
}

void MixerAudio::halt(SoundSource& s) {
    if (!open_) return;
    if (int ch = channelOf(s); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudio::setVolume(SoundSource& s, float volume) {
    if (!open_) return;
    const int ch = channelFor(s);
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudio::advance(double) {
    if (!open_) return;
    // A source switched off falls silent; a loop (or a sound that runs on) whose source stopped
    // playing stops too.
    const AudioSystem& audio = engine_.service<AudioSystem>();
    for (auto& [source, ch] : channelOf_) {
        if (!Mix_Playing(ch)) continue;
        const bool goesRound = source->loop || audio.clipRunsOn(source->clip);
        if (!source->isActiveAndEnabled() || (goesRound && !source->isPlaying())) Mix_HaltChannel(ch);
    }
}

void MixerAudio::forget(Component& c) {
    auto* s = dynamic_cast<SoundSource*>(&c);
    if (!s) return;
    auto it = channelOf_.find(s);
    if (it == channelOf_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    freeChannels_.push_back(it->second);
    channelOf_.erase(it);
}

}  // namespace qb
