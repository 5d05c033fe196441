package com.meadowraid.standin;

import android.content.pm.PackageManager;
import android.os.Build;
import com.meadowraid.engine.GameActivity;

/** Test controls for the stand-in device: its system version, installed packages and activity. */
public final class Device {
    private Device() {
    }

    public static void setSystemVersion(int sdkInt) {
        Build.VERSION.SDK_INT = sdkInt;
    }

    public static void install(String packageName) {
        PackageManager.install(packageName);
    }

    /** Without an activity, every query that starts from it fails as on a device still starting up. */
    public static void setActivityPresent(boolean present) {
        GameActivity.currentActivity = present ? GameActivity.MAIN : null;
    }

    public static void reset() {
        Build.VERSION.SDK_INT = Build.VERSION.DEFAULT_SDK_INT;
        PackageManager.uninstallAll();
        GameActivity.currentActivity = GameActivity.MAIN;
    }
}
