#pragma once
// Pauses and resumes the whole audio output at the listener, below every source's volume: what was
// playing picks up where it stood. Nothing in the game calls these; they are kept for platform hooks.

class AudioAdaper {
public:
    AudioAdaper() = delete;

    static void Pause();
    static void Reset();
    static void SetGameSound();
};
