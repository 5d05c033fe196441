package com.zorva.zrv.idal;

public interface ZRVCalllback {
    void onCall(int code, String msg);
}
