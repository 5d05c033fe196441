package android.content;

import android.content.pm.PackageManager;

/** The device context as far as the game asks it: only for its package manager. */
public class Context {
    private static final PackageManager PACKAGE_MANAGER = new PackageManager();

    public PackageManager getPackageManager() {
        return PACKAGE_MANAGER;
    }
}
