package com.zorva.zrv;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * For play on the desktop: answers each request after a short delay with one configured outcome, from
 * the SDK's own thread as the real SDK does. Off unless set by {@link StandInControl#setAutoAnswer} or
 * by the system properties "meadowraid.sdk.autoAnswer" (off, reward, noreward, fail),
 * "meadowraid.sdk.autoAnswerDelayMs" and "meadowraid.sdk.showFailCode".
 */
final class AutoAnswer {
    enum Outcome { OFF, REWARD, NO_REWARD, FAIL }

    static final int DEFAULT_DELAY_MS = 300;
    static final int DEFAULT_FAIL_CODE = 57;

    private static final ScheduledExecutorService TIMER = Executors.newSingleThreadScheduledExecutor(task -> {
        Thread thread = new Thread(task, "zrv-auto-answer");
        thread.setDaemon(true);
        return thread;
    });

    private final ZRVProxyJava sdk;
    private volatile Outcome outcome = Outcome.OFF;
    private volatile int delayMs = DEFAULT_DELAY_MS;
    private volatile int failCode = DEFAULT_FAIL_CODE;

    AutoAnswer(ZRVProxyJava sdk) {
        this.sdk = sdk;
    }

    void configure(String outcomeName, int delay, int code) {
        outcome = parse(outcomeName);
        delayMs = Math.max(0, delay);
        failCode = code;
    }

    void configureFromSystemProperties() {
        configure(System.getProperty("meadowraid.sdk.autoAnswer", "off"),
                  Integer.getInteger("meadowraid.sdk.autoAnswerDelayMs", DEFAULT_DELAY_MS),
                  Integer.getInteger("meadowraid.sdk.showFailCode", DEFAULT_FAIL_CODE));
    }

    private static Outcome parse(String name) {
        switch (name == null ? "" : name.trim().toLowerCase()) {
            case "reward":
                return Outcome.REWARD;
            case "noreward":
                return Outcome.NO_REWARD;
            case "fail":
                return Outcome.FAIL;
            default:
                return Outcome.OFF;
        }
    }

    void initialised() {
        later(() -> {
            if (sdk.proxyCallback != null) {
                sdk.proxyCallback.onInitSuccess();
            }
        });
    }

    void userSourceAsked() {
        later(() -> {
            if (sdk.userSourceCallback != null) {
                sdk.userSourceCallback.onResult(true, "organic");
            }
        });
    }

    void bannerShown() {
        later(() -> {
            if (sdk.bannerCallback == null) {
                return;
            }
            if (outcome == Outcome.FAIL) {
                sdk.bannerCallback.onShowFail(failCode, "stand-in show failure");
            } else {
                sdk.bannerCallback.onLoaded();
                sdk.bannerCallback.onShow();
            }
        });
    }

    void interstitialShown(boolean video) {
        later(() -> {
            var callback = video ? sdk.videoCallback : sdk.interstitialCallback;
            if (callback == null) {
                return;
            }
            if (outcome == Outcome.FAIL) {
                callback.onShowFail(failCode, "stand-in show failure");
            } else {
                callback.onShow();
                callback.onClosed();
            }
        });
    }

    void rewardShown() {
        later(() -> {
            var callback = sdk.rewardCallback;
            if (callback == null) {
                return;
            }
            if (outcome == Outcome.FAIL) {
                callback.onShowFail(failCode, "stand-in show failure");
                return;
            }
            boolean granted = outcome == Outcome.REWARD;
            callback.onShow();
            callback.onReward(granted ? "reward" : "closed", 0, granted);
            callback.onClosed();
        });
    }

    private void later(Runnable answer) {
        if (outcome != Outcome.OFF) {
            TIMER.schedule(answer, delayMs, TimeUnit.MILLISECONDS);
        }
    }
}
