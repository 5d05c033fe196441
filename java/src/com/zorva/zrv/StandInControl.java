package com.zorva.zrv;

import com.meadowraid.standin.CallLog;
import com.meadowraid.standin.Device;
import com.zorva.zrv.idal.IZRVAdCallback;
import com.zorva.zrv.idal.IZRVProxyCallback;
import com.zorva.zrv.idal.IZRVRewardADCallback;
import com.zorva.zrv.idal.UserSourceCallback;
import com.zorva.zrv.idal.ZRVCalllback;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.concurrent.atomic.AtomicReference;

/**
 * Test hooks of the stand-in SDK. Each fire method answers through the callback the game registered,
 * from a new Java thread as the real SDK would, and returns only once the game's proxy has handled it,
 * so a test sees the answer's effect (for most answers: one action in the main-thread queue) at once.
 * A fire method returns false when no callback of that kind is registered.
 */
public final class StandInControl {
    private StandInControl() {
    }

    /** Forgets registered callbacks, remote values and failures, and clears the call log. */
    public static void reset() {
        ZRVProxyJava.instance().resetState();
        CallLog.reset();
        Device.reset();
    }

    public static void setChannel(String channel) {
        ZRVProxyJava.instance().channel = channel;
    }

    public static void setConfig(String key, String value) {
        ZRVProxyJava.instance().config.put(key, value);
    }

    /** "banner", "interstitial", "reward" or "video"; every kind is ready until told otherwise. */
    public static void setReady(String kind, boolean ready) {
        ZRVProxyJava.instance().ready.put(kind, ready);
    }

    /** Outcome "off", "reward", "noreward" or "fail" (a show failure with {@code failCode}). */
    public static void setAutoAnswer(String outcome, int delayMs, int failCode) {
        ZRVProxyJava.instance().autoAnswer.configure(outcome, delayMs, failCode);
    }

    /** onInitSuccess, onInitFail, onPause, onResume, pauseGame or resumeGame. */
    public static boolean fireInitAnswer(String method) throws Exception {
        return deliver(ZRVProxyJava.instance().proxyCallback, IZRVProxyCallback.class, method, new Class<?>[0]);
    }

    /** onClosed, onClicked, onSkip, onLoaded or onShow of the "banner", "interstitial", "video" or "reward" slot. */
    public static boolean fireAdAnswer(String slot, String method) throws Exception {
        return deliver(slotCallback(slot), slotType(slot), method, new Class<?>[0]);
    }

    /** onLoadFail or onShowFail, with a code and a message. */
    public static boolean fireAdFailure(String slot, String method, int code, String msg) throws Exception {
        return deliver(slotCallback(slot), slotType(slot), method, new Class<?>[] {int.class, String.class}, code, msg);
    }

    public static boolean fireReward(String msg, int code, boolean isReward) throws Exception {
        return deliver(ZRVProxyJava.instance().rewardCallback, IZRVRewardADCallback.class, "onReward",
                       new Class<?>[] {String.class, int.class, boolean.class}, msg, code, isReward);
    }

    public static boolean fireCommon(int code, String msg) throws Exception {
        return deliver(ZRVProxyJava.instance().commonCallback, ZRVCalllback.class, "onCall",
                       new Class<?>[] {int.class, String.class}, code, msg);
    }

    public static boolean fireUserSource(boolean isOrganic, String userSource) throws Exception {
        return deliver(ZRVProxyJava.instance().userSourceCallback, UserSourceCallback.class, "onResult",
                       new Class<?>[] {boolean.class, String.class}, isOrganic, userSource);
    }

    private static Object slotCallback(String slot) {
        ZRVProxyJava sdk = ZRVProxyJava.instance();
        switch (slot) {
            case "banner":
                return sdk.bannerCallback;
            case "interstitial":
                return sdk.interstitialCallback;
            case "video":
                return sdk.videoCallback;
            case "reward":
                return sdk.rewardCallback;
            default:
                throw new IllegalArgumentException("no callback slot " + slot);
        }
    }

    private static Class<?> slotType(String slot) {
        return slot.equals("reward") ? IZRVRewardADCallback.class : IZRVAdCallback.class;
    }

    private static boolean deliver(Object callback, Class<?> type, String method, Class<?>[] parameters,
                                   Object... args) throws Exception {
        if (callback == null) {
            return false;
        }
        Method target = type.getMethod(method, parameters);
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread answer = new Thread(() -> {
            try {
                target.invoke(callback, args);
            } catch (InvocationTargetException e) {
                failure.set(e.getCause());
            } catch (ReflectiveOperationException | RuntimeException e) {
                failure.set(e);
            }
        }, "zrv-answer");
        answer.start();
        answer.join();
        if (failure.get() != null) {
            throw new IllegalStateException("answer " + method + " failed", failure.get());
        }
        return true;
    }
}
