package android.os;

/** The stand-in device's system version; settable so tests can play an older device. */
public final class Build {
    private Build() {
    }

    public static final class VERSION {
        public static final int DEFAULT_SDK_INT = 30;
        public static volatile int SDK_INT = DEFAULT_SDK_INT;

        private VERSION() {
        }
    }
}
