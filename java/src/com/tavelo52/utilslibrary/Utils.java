package com.tavelo52.utilslibrary;

import android.app.Activity;
import com.meadowraid.standin.CallLog;

/** The vibration plug-in. On the desktop there is no motor, so a vibration is only recorded. */
public final class Utils {
    private final Activity activity;

    private Utils(Activity activity) {
        this.activity = activity;
    }

    public static Utils createInstance(Activity activity) {
        CallLog.record("Utils.createInstance", activity);
        return new Utils(activity);
    }

    public void Vibrate(int milliseconds, int amplitude) {
        CallLog.record("Utils.Vibrate", milliseconds, amplitude);
    }

    @Override
    public String toString() {
        return "Utils(" + activity + ")";
    }
}
