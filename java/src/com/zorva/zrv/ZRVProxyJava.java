package com.zorva.zrv;

import com.meadowraid.standin.CallLog;
import com.zorva.zrv.idal.IZRVAdCallback;
import com.zorva.zrv.idal.IZRVProxyCallback;
import com.zorva.zrv.idal.IZRVRewardADCallback;
import com.zorva.zrv.idal.UserSourceCallback;
import com.zorva.zrv.idal.ZRVCalllback;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The desktop stand-in of the publisher SDK. Every call is recorded in {@link CallLog}; answers come only
 * when a test fires them ({@link StandInControl}) or, for play, from the auto-answer mode.
 */
public final class ZRVProxyJava {
    private static final ZRVProxyJava INSTANCE = new ZRVProxyJava();
    private static final String NAME = "ZRVProxyJava.";

    volatile IZRVAdCallback bannerCallback;
    volatile IZRVAdCallback interstitialCallback;
    volatile IZRVAdCallback videoCallback;
    volatile IZRVRewardADCallback rewardCallback;
    volatile ZRVCalllback commonCallback;
    volatile IZRVProxyCallback proxyCallback;
    volatile UserSourceCallback userSourceCallback;

    volatile String channel;
    final Map<String, String> config = new ConcurrentHashMap<>();
    final Map<String, Boolean> ready = new ConcurrentHashMap<>();
    final AutoAnswer autoAnswer = new AutoAnswer(this);

    private ZRVProxyJava() {
        resetState();
    }

    public static ZRVProxyJava getInstance() {
        CallLog.record(NAME + "getInstance");
        return INSTANCE;
    }

    static ZRVProxyJava instance() {
        return INSTANCE;
    }

    void resetState() {
        bannerCallback = null;
        interstitialCallback = null;
        videoCallback = null;
        rewardCallback = null;
        commonCallback = null;
        proxyCallback = null;
        userSourceCallback = null;
        channel = "standin";
        config.clear();
        ready.clear();
        autoAnswer.configureFromSystemProperties();
    }

    private static void record(String method, Object... args) {
        CallLog.record(NAME + method, args);
    }

    private boolean isReady(String slot) {
        return ready.getOrDefault(slot, Boolean.TRUE);
    }

    // Callback registration.

    public void setBannerAdCallback(IZRVAdCallback callback) {
        record("setBannerAdCallback", callback);
        bannerCallback = callback;
    }

    public void setInterstitalAdCallback(IZRVAdCallback callback) {
        record("setInterstitalAdCallback", callback);
        interstitialCallback = callback;
    }

    public void setRewardAdCallback(IZRVRewardADCallback callback) {
        record("setRewardAdCallback", callback);
        rewardCallback = callback;
    }

    public void setVideoAdCallback(IZRVAdCallback callback) {
        record("setVideoAdCallback", callback);
        videoCallback = callback;
    }

    public void setZrvCallback(ZRVCalllback callback) {
        record("setZrvCallback", callback);
        commonCallback = callback;
    }

    public void init(IZRVProxyCallback callback) {
        record("init", callback);
        proxyCallback = callback;
        autoAnswer.initialised();
    }

    public void getUserSource(UserSourceCallback callback) {
        record("getUserSource", callback);
        userSourceCallback = callback;
        autoAnswer.userSourceAsked();
    }

    // Advertisements.

    public void showBannerAd(int position) {
        record("showBannerAd", position);
        autoAnswer.bannerShown();
    }

    public void hideBannerAd() {
        record("hideBannerAd");
    }

    public void showInterstitialAd() {
        record("showInterstitialAd");
        autoAnswer.interstitialShown(false);
    }

    public void showInterstitialAd(String adPos, int ivType) {
        record("showInterstitialAd", adPos, ivType);
        autoAnswer.interstitialShown(false);
    }

    public void showRewardAd(String adPos, int itemCount) {
        record("showRewardAd", adPos, itemCount);
        autoAnswer.rewardShown();
    }

    public void showRewardAd(String adPos, int itemCount, Map<String, String> extraEvent) {
        record("showRewardAd", adPos, itemCount, extraEvent);
        autoAnswer.rewardShown();
    }

    public void showVideoAd(String adPos, int itemCount) {
        record("showVideoAd", adPos, itemCount);
        autoAnswer.interstitialShown(true);
    }

    public boolean isBannerAdReady() {
        record("isBannerAdReady");
        return isReady("banner");
    }

    public boolean isInterstitialAdReady() {
        record("isInterstitialAdReady");
        return isReady("interstitial");
    }

    public boolean isRewardAdReady() {
        record("isRewardAdReady");
        return isReady("reward");
    }

    public boolean isVideoAdReady() {
        record("isVideoAdReady");
        return isReady("video");
    }

    public void loadInterstitialAD() {
        record("loadInterstitialAD");
    }

    public void loadRewardAD() {
        record("loadRewardAD");
    }

    public void loadVideoAD() {
        record("loadVideoAD");
    }

    // Events and remote values.

    public void onEvent(String eventName) {
        record("onEvent", eventName);
    }

    public void onEvent(String eventName, String key01, String value01) {
        record("onEvent", eventName, key01, value01);
    }

    public void onEvent(String eventName, String key01, String value01, String key02, String value02) {
        record("onEvent", eventName, key01, value01, key02, value02);
    }

    public void onEvent(String eventName, HashMap<String, String> keyValues) {
        record("onEvent", eventName, keyValues);
    }

    public void levelStart(String levelId) {
        record("levelStart", levelId);
    }

    public void levelEnd(String levelId, int stageResult) {
        record("levelEnd", levelId, stageResult);
    }

    public void LogTrackingEvent(int eventType) {
        record("LogTrackingEvent", eventType);
    }

    public String getChannel() {
        record("getChannel");
        return channel;
    }

    public int getConfigInt(String key, int defaultValue) {
        record("getConfigInt", key, defaultValue);
        String value = config.get(key);
        if (value == null) {
            return defaultValue;
        }
        try {
            return Integer.parseInt(value.trim());
        } catch (NumberFormatException e) {
            return defaultValue;
        }
    }

    public String getConfigString(String key, String defaultValue) {
        record("getConfigString", key, defaultValue);
        return config.getOrDefault(key, defaultValue);
    }

    public boolean getConfigBool(String key, boolean defaultValue) {
        record("getConfigBool", key, defaultValue);
        String value = config.get(key);
        return value == null ? defaultValue : Boolean.parseBoolean(value.trim());
    }

    // Pages, dialogs and the rest.

    public void review() {
        record("review");
    }

    public void openPrivacy() {
        record("openPrivacy");
    }

    public void openAgreement() {
        record("openAgreement");
    }

    public void openPrivacyDialog() {
        record("openPrivacyDialog");
    }

    public void moreGames() {
        record("moreGames");
    }

    public void shake(long milliseconds) {
        record("shake", milliseconds);
    }

    public void cancelShake() {
        record("cancelShake");
    }

    public void dialogTips(String title) {
        record("dialogTips", title);
    }

    public void openUrlBrowser(String url) {
        record("openUrlBrowser", url);
    }

    public void openWebUrl(String url) {
        record("openWebUrl", url);
    }

    public void toast() {
        record("toast");
    }

    public void pushMsg() {
        record("pushMsg");
    }

    public void setLogEnable(boolean enable) {
        record("setLogEnable", enable);
    }
}
