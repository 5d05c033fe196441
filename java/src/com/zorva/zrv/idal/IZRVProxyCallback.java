package com.zorva.zrv.idal;

public interface IZRVProxyCallback {
    void onInitSuccess();

    void onInitFail();

    void onPause();

    void onResume();

    void pauseGame();

    void resumeGame();
}
