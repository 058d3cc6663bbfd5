/*
 * Updates the source's own playing state first and then tells the backend, if one is attached, so
 * the flags work without sound. Only enabled sources are listed with the AudioSystem, whose
 * advance moves their clock on.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioSystem.h"

namespace qb {

void SoundSource::play() {
    playing_ = true;
    elapsed_ = 0.0;
    ++plays_;
    if (auto* b = engine().service<AudioSystem>().backend()) b->play(*this);
}

void SoundSource::halt() {
    playing_ = false;
    if (auto* b = engine().service<AudioSystem>().backend()) b->halt(*this);
}

void SoundSource::setVolume(float v) {
    volume = v;
    if (auto* b = engine().service<AudioSystem>().backend()) b->setVolume(*this, v);
}

void SoundSource::onEnable() { engine().service<AudioSystem>().add(*this); }

void SoundSource::onDisable() {
    if (auto* a = engine().findService<AudioSystem>()) a->remove(*this);
}

}  // namespace qb
