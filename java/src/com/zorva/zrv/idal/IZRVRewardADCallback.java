package com.zorva.zrv.idal;

public interface IZRVRewardADCallback {
    void onClosed();

    void onClicked();

    void onSkip();

    void onLoaded();

    void onLoadFail(int code, String msg);

    void onShow();

    void onShowFail(int code, String msg);

    void onReward(String msg, int code, boolean isReward);
}
