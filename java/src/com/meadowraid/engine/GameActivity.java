package com.meadowraid.engine;

import android.app.Activity;

/** The engine's activity; the game reads the running one from {@link #currentActivity}. */
public class GameActivity extends Activity {
    public static final GameActivity MAIN = new GameActivity();
    public static volatile Activity currentActivity = MAIN;

    @Override
    public String toString() {
        return "GameActivity";
    }
}
