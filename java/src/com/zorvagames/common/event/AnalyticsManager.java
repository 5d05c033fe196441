package com.zorvagames.common.event;

import com.meadowraid.standin.CallLog;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The publisher's native analytics object: events are recorded, and remote values are whatever a test
 * set with {@link #setValue}, else the default the caller gave.
 */
public final class AnalyticsManager {
    private static final AnalyticsManager INSTANCE = new AnalyticsManager();
    private static final String NAME = "AnalyticsManager.";

    private final Map<String, String> values = new ConcurrentHashMap<>();

    private AnalyticsManager() {
    }

    public static AnalyticsManager getInstance() {
        CallLog.record(NAME + "getInstance");
        return INSTANCE;
    }

    /** A remote value for the getters; null removes it. */
    public static void setValue(String key, String value) {
        if (value == null) {
            INSTANCE.values.remove(key);
        } else {
            INSTANCE.values.put(key, value);
        }
    }

    public static void resetValues() {
        INSTANCE.values.clear();
    }

    public void onEvent(String event) {
        CallLog.record(NAME + "onEvent", event);
    }

    public void onEvent(String eventId, String value) {
        CallLog.record(NAME + "onEvent", eventId, value);
    }

    public void onEvent(String eventId, Map<String, String> values) {
        CallLog.record(NAME + "onEvent", eventId, values);
    }

    public void onEvent(String eventId, String key01, String value01, String key02, String value02) {
        CallLog.record(NAME + "onEvent", eventId, key01, value01, key02, value02);
    }

    public int getInt(String key, int def) {
        CallLog.record(NAME + "getInt", key, def);
        String value = values.get(key);
        if (value == null) {
            return def;
        }
        try {
            return Integer.parseInt(value.trim());
        } catch (NumberFormatException notANumber) {
            return def;
        }
    }

    public String getString(String key, String def) {
        CallLog.record(NAME + "getString", key, def);
        return values.getOrDefault(key, def);
    }

    public boolean getBool(String key, boolean def) {
        CallLog.record(NAME + "getBool", key, def);
        String value = values.get(key);
        return value == null ? def : Boolean.parseBoolean(value.trim());
    }
}
