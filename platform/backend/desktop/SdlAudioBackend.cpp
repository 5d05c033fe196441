#include "platform/backend/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace platform::desktop {
namespace {

void feed(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<AudioMixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

// ALSA's error handler (snd_lib_error_handler_t) and the call that installs one.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void alsaErrorToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char message[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    log::debug(std::string("ALSA: ") + (file ? file : "?") + ":" + std::to_string(line) + " (" +
               (function ? function : "?") + ") " + message +
               (err ? std::string(": ") + std::strerror(err) : ""));
}

// Without a sound card ALSA writes a dozen lines of its own to the terminal while SDL probes it; they go to
// the debug log instead, so the game's one line about running without sound is all the player sees. SDL
// loads ALSA itself by name, so the library opened here is the one it uses; it stays loaded.
void routeAlsaErrorsToLog() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA on this machine: nothing to quieten
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(alsaErrorToLog);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    auto silent = [] {
        log::info(std::string("No audio device (SDL: ") + SDL_GetError() + "); the game runs without sound");
        return nullptr;
    };
    routeAlsaErrorsToLog();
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
