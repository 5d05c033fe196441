package com.zorvagames;

import com.meadowraid.standin.CallLog;

/** The publisher's activity, as far as the game talks to it: it is told when the game's start is done. */
public final class ZorvaActivity {
    private ZorvaActivity() {
    }

    public static void initSuccess() {
        CallLog.record("ZorvaActivity.initSuccess");
    }
}
