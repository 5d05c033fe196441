#include "platform/backend/desktop/SdlAudioBackend.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform::desktop {
namespace {

void feed(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<AudioMixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    auto silent = [] {
        log::info(std::string("No audio device (SDL: ") + SDL_GetError() + "); the game runs without sound");
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent();
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = feed;
    want.userdata = &backend->mixer_;
    // No changes allowed: SDL converts to whatever the card wants, so the mixer always sees this format.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (backend->device_ == 0) return silent();
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::desktop
