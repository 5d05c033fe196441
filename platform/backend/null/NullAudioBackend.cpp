/*
 * Keeps a record of voices on a simulated clock without producing sound. start() adds a record,
 * advance() moves time on, and the setters and stop() change voices that have not finished. The
 * methods here do not remove finished voices, so queries can still look back at them.
 */
#include "platform/backend/null/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace platform {

void NullAudioBackend::start(const VoiceRequest& voice) {
    NullVoice v;
    v.id = voice.id;
    v.source = voice.source;
    // The clip is read without a check, so a request must carry one.
    v.clip = voice.clip->name();
    v.length = voice.clip->length();
    v.oneShot = voice.oneShot;
    v.loop = voice.loop;
    v.volume = voice.volume;
    v.delayLeft = voice.delay;
    voices_.push_back(std::move(v));
}

// Voices are started in the order their ids were handed out, so the record is sorted by id.
const NullVoice* NullAudioBackend::find(VoiceId voice) const {
    // Binary search, which finds voices reliably only while start() is called with rising ids.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const NullVoice& v, VoiceId id) { return v.id < id; });
    return it != voices_.end() && it->id == voice ? &*it : nullptr;
}

NullVoice* NullAudioBackend::findMutable(VoiceId voice) {
    return const_cast<NullVoice*>(find(voice));
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    if (NullVoice* v = findMutable(voice); v && !v->finished) v->volume = volume;
}

void NullAudioBackend::setLoop(VoiceId voice, bool loop) {
    if (NullVoice* v = findMutable(voice); v && !v->finished) v->loop = loop;
}

void NullAudioBackend::stop(VoiceId voice) {
    // A stopped voice has both flags set, while one that ran out has only `finished`. Its played
    // time stays where it was.
    if (NullVoice* v = findMutable(voice); v && !v->finished) v->stopped = v->finished = true;
}

void NullAudioBackend::advance(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    for (NullVoice& v : voices_) {
        if (v.finished) continue;
        float left = seconds;
        // The delay uses up time first: advancing 1 second with 0.4 of delay left plays 0.6.
        const float waited = std::min(v.delayLeft, left);
        v.delayLeft -= waited;
        left -= waited;
        v.played += left;
        // A looping voice never finishes here, and its played time keeps growing past the clip's
        // length. Others are held at exactly that length.
        if (!v.loop && v.played >= v.length) {
            v.played = v.length;
            v.finished = true;
        }
    }
}

bool NullAudioBackend::isFinished(VoiceId voice) const {
    const NullVoice* v = find(voice);
    // An unknown id counts as finished.
    return !v || v->finished;
}

std::vector<const NullVoice*> NullAudioBackend::active(std::string_view clip) const {
    std::vector<const NullVoice*> out;
    for (const NullVoice& v : voices_) {
        // An empty name matches every unfinished voice, including those still waiting out their
        // delay.
        if (!v.finished && (clip.empty() || v.clip == clip)) out.push_back(&v);
    }
    return out;
}

// Counts finished and stopped voices too. Unlike in active(), an empty name is compared literally.
int NullAudioBackend::startCount(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const NullVoice& v) { return v.clip == clip; }));
}

}  // namespace platform
