#pragma once
// An advertisement provider of the SDK stack. A load callback hears true for a loaded advertisement and
// false for a failed load; a show callback hears the show's statuses.

#include <functional>

#include "publisher/ZorvaAdStatus.h"
#include "publisher/ZorvaBannerAlign.h"

class IZorvaAdInterface {
public:
    using LoadCallback = std::function<void(bool loaded)>;
    using VideoCallback = std::function<void(ZorvaVideoStatus)>;
    using IntersitialCallback = std::function<void(ZorvaIntersitialStatus)>;

    virtual ~IZorvaAdInterface() = default;

    virtual void Init() = 0;
    virtual void LoadBanner(LoadCallback _callback) = 0;
    virtual void LoadInterstitial(LoadCallback _callback) = 0;
    virtual void LoadVideo(LoadCallback _callback) = 0;
    virtual void LoadNative(LoadCallback _callback) = 0;
    virtual void ShowVideo(VideoCallback _callback) = 0;
    virtual void ShowIntersitial(IntersitialCallback _callback) = 0;
    virtual void ShowBanner(Zorva::ZorvaBannerAlign _pos) = 0;
    virtual void ShowNative(float x, float y, float width, float height) = 0;
    virtual void RemoveBanner(bool _clean) = 0;
    virtual void RemoveNative(bool _isClean) = 0;
    virtual bool IsReadyVideo() = 0;
    virtual bool IsReadyIntersitial() = 0;
    virtual bool IsReadyBanner() = 0;
    virtual bool IsReadyNative() = 0;
};
