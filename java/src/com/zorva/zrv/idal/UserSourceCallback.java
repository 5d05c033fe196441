package com.zorva.zrv.idal;

public interface UserSourceCallback {
    void onResult(boolean isOrganic, String userSource);
}
