package com.zorva.zrv.idal;

public interface IZRVAdCallback {
    void onClosed();

    void onClicked();

    void onSkip();

    void onLoaded();

    void onLoadFail(int code, String msg);

    void onShow();

    void onShowFail(int code, String msg);
}
