#pragma once
// Every sound of the game. Five sources on the manager's persistent object: 0 plays one-shot effects,
// 1 to 3 the music tracks "bgm01", "bgm02" and "bgm03", 4 the fail cue "level fail". Effects and music both
// follow the player's sound option: with it off effects stay silent and a track starts at volume 0 (it
// plays on unheard, so switching sound back on needs only a volume change).
//
// Clips come from "Sound/" + key and stay cached for the run. A missing clip is skipped without a word and
// never cached, so it is looked up again on every request. Steps, swimming and grass cutting are
// throttled on real time, so slow motion does not change how often they sound.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

class SoundManager : public Kivo::Singleton<SoundManager> {
public:
    static constexpr std::string_view FullTypeName = "SoundManager";

    static constexpr int SourceCount = 5;
    // Every track starts at this volume, whatever the source's entry in `volumes`.
    static constexpr float MusicVolume = 0.3f;
    // A throttled effect sounds again only after more than this many real seconds.
    static constexpr float ThrottleSeconds = 0.3f;

    // One-shot effects, at `volume` times the effects source's volume; silent with the sound option off.
    void PlaySFX(const std::string& key, float volume = 1.0f);

    // Sets the source's volume from the sound option first, so a missing clip still leaves that volume.
    void PlayMusic(platform::AudioSource* audioSource, const std::string& key, bool loop, float delay);
    void StopMusic(platform::AudioSource* audioSource);
    // The tracks; each does nothing when its source is gone.
    void PlayMusic1();  // "bgm01": the level's music
    void StopMusic1();
    void PlayMusic2();  // "bgm02": the reward screens
    void StopMusic2();
    void PlayMusic3();  // "bgm03": the boss level
    void StopMusic3();
    void PlayMusic4();  // "level fail", once
    void StopMusic4();
    // Sources 1 to 4; an effect on source 0 plays on.
    void StopAllMusic();

    // Silences all five sources by volume, so what plays keeps its place.
    void PauseAllAudio();
    // With the sound option on, each source gets its `volumes` entry back (source 4, which has none, 1.0).
    void ResumeAllAudio();

    // A random key of the pool at volume 1, every call.
    void PlaySplashSFX();
    void PlayHitSFX();
    void PlayDeadSFX();
    // The boss's steps, from the run pool.
    void PlayRandomWalkSFX(float volume);

    // A random key of the pool, at most once per throttle interval of real time each.
    void DoRunSFX();
    void DoSwimSFX();
    void DoCuttingSFX();

    // Loads "Sound/" + key into the cache. Null when the clip is missing, and also when the key is already
    // cached (GetAudioClip is the way to reach a cached clip).
    std::shared_ptr<platform::AudioClip> LoadAudioClip(const std::string& key);
    // The cached clip, else a fresh load; null when missing.
    std::shared_ptr<platform::AudioClip> GetAudioClip(const std::string& key);

    // Adds the five sources to this object and preloads `list`.
    void onCreate() override;

    std::array<platform::Ref<platform::AudioSource>, SourceCount> audioSources;
    platform::Ref<platform::AudioSource> sfxPlayer;
    std::array<float, 4> volumes{1.0f, MusicVolume, MusicVolume, MusicVolume};
    std::unordered_map<std::string, std::shared_ptr<platform::AudioClip>> dict;
    // Editor-set: keys loaded at creation.
    std::vector<std::string> list;

    std::vector<std::string> splashSounds{"preattack01", "preattack02", "preattack03"};
    std::vector<std::string> runSounds{"run01", "run02", "run03"};
    std::vector<std::string> swimSounds{"swim01", "swim02", "swim03"};
    std::vector<std::string> cuttingSounds{"grass01", "grass02", "grass03"};
    std::vector<std::string> hitSounds{"melee_hit1", "melee_hit2", "melee_hit3"};
    std::vector<std::string> deadSounds{"dead01", "dead02", "dead03"};

    // Real seconds since start-up at each throttled effect's last sound.
    float startRunTime = 0.0f;
    float startSwimTime = 0.0f;
    float cuttingTime = 0.0f;

    // Content may set these; the game never reads them.
    std::shared_ptr<platform::AudioClip> music;
    std::vector<platform::Ref<platform::AudioSource>> pitchedSfxPlayers;

private:
    // The source of a track, null when it is gone.
    platform::AudioSource* Source(int index) const;
    void PlayRandom(const std::vector<std::string>& pool, float volume);
    void PlayThrottled(const std::vector<std::string>& pool, float& lastTime);
};
