package android.content.pm;

import android.content.Intent;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/** Knows the packages installed on the stand-in device; tests install and remove them. */
public class PackageManager {
    private static final Set<String> INSTALLED = ConcurrentHashMap.newKeySet();

    /** A launch intent for an installed package, null for any other (and for null). */
    public Intent getLaunchIntentForPackage(String packageName) {
        if (packageName == null || !INSTALLED.contains(packageName)) {
            return null;
        }
        return new Intent(packageName);
    }

    public static void install(String packageName) {
        INSTALLED.add(packageName);
    }

    public static void uninstallAll() {
        INSTALLED.clear();
    }
}
