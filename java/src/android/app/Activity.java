package android.app;

import android.content.Context;

/** The foreground activity of the desktop stand-in device. */
public class Activity extends Context {
}
