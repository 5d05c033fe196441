/*
 * Plays effects and music through five sources made at creation, with clips fetched by key from
 * one cache. The random and throttled effect calls all end in PlaySFX, which checks the sound
 * option on every request. Tracks go through PlayMusic, which consults the option only for the
 * starting volume. onCreate has to fill the sources first, because playback, pausing and resuming
 * all reach them by index.
 */
#include "core/SoundManager.h"

#include "core/Preference.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"

using platform::AudioClip;
using platform::AudioSource;

namespace {

constexpr int kEffects = 0;
constexpr int kFailCue = 4;

// During teardown the option is gone with its manager, and silence is the safe reading.
bool SoundOn() {
    const Kivo::Preference* options = Kivo::Preference::Instance();
    return options && options->SfxOn();
}

}  // namespace

void SoundManager::onCreate() {
    for (auto& source : audioSources) {
        AudioSource* added = object().addComponent<AudioSource>();
        // The object lives for the run; a source that woke up playing would restart its track.
        added->playOnAwake = false;
        source = platform::Ref<AudioSource>(added);
    }
    // This is a second reference to source 0, so PauseAllAudio and ResumeAllAudio also change the
    // volume that one-shots play at.
    sfxPlayer = audioSources[kEffects];
    // The results are dropped because the cache keeps the clips; a key listed twice is loaded
    // once.
    for (const std::string& key : list) LoadAudioClip(key);
}

std::shared_ptr<AudioClip> SoundManager::LoadAudioClip(const std::string& key) {
    if (dict.contains(key)) return nullptr;
    std::shared_ptr<AudioClip> clip = platform::Resources::loadShared<AudioClip>("Sound/" + key);
    if (clip) dict.emplace(key, clip);
    return clip;
}

std::shared_ptr<AudioClip> SoundManager::GetAudioClip(const std::string& key) {
    if (auto cached = dict.find(key); cached != dict.end()) return cached->second;
    return LoadAudioClip(key);
}

void SoundManager::PlaySFX(const std::string& key, float volume) {
    // The option is tested before the lookup, so a silent request never loads a clip.
    if (!SoundOn() || !sfxPlayer) return;
    if (std::shared_ptr<AudioClip> clip = GetAudioClip(key)) sfxPlayer->playOneShot(std::move(clip), volume);
}

void SoundManager::PlayMusic(AudioSource* audioSource, const std::string& key, bool loop, float delay) {
    if (!audioSource) {
        platform::log::warning("SoundManager: no audio source to play \"" + key + "\" on");
        return;
    }
    audioSource->setVolume(SoundOn() ? MusicVolume : 0.0f);
    std::shared_ptr<AudioClip> clip = GetAudioClip(key);
    // On a missing clip the source keeps its earlier clip and loop flag, so a track already
    // playing on it goes on at the volume just set.
    if (!clip) return;
    audioSource->setClip(std::move(clip));
    audioSource->setLoop(loop);
    // Starting after a delay restarts a track already playing, so this is also the plain start.
    audioSource->playDelayed(delay);
}

void SoundManager::StopMusic(AudioSource* audioSource) {
    if (audioSource) audioSource->stop();
}

AudioSource* SoundManager::Source(int index) const {
    // There is no range check: index must be 0 to 4, which the constants and loops in this class
    // keep to.
    return audioSources[static_cast<std::size_t>(index)].get();
}

void SoundManager::PlayMusic1() {
    if (AudioSource* source = Source(1)) PlayMusic(source, "bgm01", true, 0.0f);
}

void SoundManager::StopMusic1() {
    StopMusic(Source(1));
}

void SoundManager::PlayMusic2() {
    if (AudioSource* source = Source(2)) PlayMusic(source, "bgm02", true, 0.0f);
}

void SoundManager::StopMusic2() {
    StopMusic(Source(2));
}

void SoundManager::PlayMusic3() {
    if (AudioSource* source = Source(3)) PlayMusic(source, "bgm03", true, 0.0f);
}

void SoundManager::StopMusic3() {
    StopMusic(Source(3));
}

void SoundManager::PlayMusic4() {
    if (AudioSource* source = Source(kFailCue)) PlayMusic(source, "level fail", false, 0.0f);
}

void SoundManager::StopMusic4() {
    StopMusic(Source(kFailCue));
}

void SoundManager::StopAllMusic() {
    for (int i = 1; i < SourceCount; ++i) StopMusic(Source(i));
}

void SoundManager::PauseAllAudio() {
    for (int i = 0; i < SourceCount; ++i) {
        if (AudioSource* source = Source(i)) source->setVolume(0.0f);
    }
}

void SoundManager::ResumeAllAudio() {
    // The option must already be stored as on when this is called; otherwise the volumes stay as
    // they are.
    if (!SoundOn()) return;
    for (int i = 0; i < SourceCount; ++i) {
        const auto entry = static_cast<std::size_t>(i);
        // With the default entries, sources 0 to 3 get 1.0, 0.3, 0.3 and 0.3. Index 4 lies past
        // the four entries, hence the size test.
        if (AudioSource* source = Source(i))
            source->setVolume(entry < volumes.size() ? volumes[entry] : 1.0f);
    }
}

void SoundManager::PlayRandom(const std::vector<std::string>& pool, float volume) {
    if (pool.empty()) return;
    // This relies on range leaving out its upper bound: three keys give range(0, 3), and an index
    // of 3 would be past the end. The empty test above keeps the bounds from being 0 and 0.
    PlaySFX(pool[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(pool.size())))],
            volume);
}

void SoundManager::PlaySplashSFX() {
    PlayRandom(splashSounds, 1.0f);
}

void SoundManager::PlayHitSFX() {
    PlayRandom(hitSounds, 1.0f);
}

void SoundManager::PlayDeadSFX() {
    PlayRandom(deadSounds, 1.0f);
}

void SoundManager::PlayRandomWalkSFX(float volume) {
    PlayRandom(runSounds, volume);
}

void SoundManager::PlayThrottled(const std::vector<std::string>& pool, float& lastTime) {
    const float now = platform::Time::realTime();
    // After a sound at 10.0 s, a call at 10.2 s is dropped and one at 10.4 s plays. As the stamps
    // begin at 0, calls in the first 0.3 s of real time are dropped too.
    if (now - lastTime <= ThrottleSeconds) return;
    PlayRandom(pool, 1.0f);
    // The stamp moves even if PlaySFX stayed silent, so the interval counts from the last attempt
    // let through.
    lastTime = now;
}

void SoundManager::DoRunSFX() {
    // Each throttled effect passes its own stamp, so running does not hold back swimming or
    // cutting. PlayRandomWalkSFX draws on the same pool but neither reads nor moves this stamp.
    PlayThrottled(runSounds, startRunTime);
}

void SoundManager::DoSwimSFX() {
    PlayThrottled(swimSounds, startSwimTime);
}

void SoundManager::DoCuttingSFX() {
    PlayThrottled(cuttingSounds, cuttingTime);
}

MEADOWRAID_TYPE(SoundManager, "SoundManager") {
    type.field("list", &SoundManager::list);
    type.field("music", &SoundManager::music);
}
