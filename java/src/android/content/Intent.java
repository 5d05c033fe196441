package android.content;

/** A launch intent; the game only tests whether there is one. */
public class Intent {
    private final String packageName;

    public Intent(String packageName) {
        this.packageName = packageName;
    }

    public String getPackage() {
        return packageName;
    }
}
