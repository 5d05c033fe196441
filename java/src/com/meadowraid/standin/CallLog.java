package com.meadowraid.standin;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.concurrent.ConcurrentHashMap;

/**
 * Every call the game makes into a stand-in library, one line each ("ZRVProxyJava.levelEnd(\"3\", 1)"),
 * for tests to read back. A test may also name calls that must throw, to play a failing library.
 */
public final class CallLog {
    private static final List<String> LINES = new ArrayList<>();
    private static final Set<String> FAILING = ConcurrentHashMap.newKeySet();

    private CallLog() {
    }

    /** Records the call, then throws if the call was named by {@link #throwOn}. */
    public static void record(String call, Object... args) {
        StringBuilder line = new StringBuilder(call).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) {
                line.append(", ");
            }
            line.append(describe(args[i]));
        }
        line.append(')');
        synchronized (LINES) {
            LINES.add(line.toString());
        }
        if (FAILING.contains(call)) {
            throw new IllegalStateException("stand-in failure in " + call);
        }
    }

    /** The recorded lines, oldest first, each ended by a newline. */
    public static String text() {
        StringBuilder all = new StringBuilder();
        synchronized (LINES) {
            for (String line : LINES) {
                all.append(line).append('\n');
            }
        }
        return all.toString();
    }

    public static String last() {
        synchronized (LINES) {
            return LINES.isEmpty() ? null : LINES.get(LINES.size() - 1);
        }
    }

    public static void clear() {
        synchronized (LINES) {
            LINES.clear();
        }
    }

    /** Calls like "ZRVProxyJava.showRewardAd" or "Utils.createInstance" throw until {@link #reset}. */
    public static void throwOn(String call) {
        FAILING.add(call);
    }

    public static void reset() {
        clear();
        FAILING.clear();
    }

    private static String describe(Object arg) {
        if (arg instanceof String) {
            return "\"" + arg + "\"";
        }
        if (arg instanceof Map) {
            // A map's own order is arbitrary; sorted keys make the line comparable.
            return new TreeMap<Object, Object>((Map<?, ?>) arg).toString();
        }
        return String.valueOf(arg);
    }
}
