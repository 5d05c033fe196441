package com.meadowraid.standin;

import java.util.Map;
import java.util.TreeMap;
import java.util.function.IntSupplier;

/** Small Java-side answers the bridge's own tests check their round trips against. */
public final class Probe {
    private Probe() {
    }

    public static String echo(String text) {
        return text;
    }

    public static int length(String text) {
        return text == null ? -1 : text.length();
    }

    public static String nothing() {
        return null;
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static long twice(long value) {
        return value * 2;
    }

    public static boolean not(boolean value) {
        return !value;
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static String describe(Object value) {
        return String.valueOf(value);
    }

    public static int hashOf(Object value) {
        return value.hashCode();
    }

    public static boolean same(Object a, Object b) {
        return a.equals(b);
    }

    public static String sorted(Map<String, String> map) {
        return new TreeMap<>(map).toString();
    }

    public static int supply(IntSupplier supplier) {
        return supplier.getAsInt();
    }

    public static String currentThreadName() {
        return Thread.currentThread().getName();
    }

    public static int countThreadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) {
                count++;
            }
        }
        return count;
    }

    /** Runs the task on a new Java thread and returns once it is done. */
    public static void runOnNewThread(Runnable task) throws InterruptedException {
        Thread thread = new Thread(task, "probe-worker");
        thread.start();
        thread.join();
    }
}
