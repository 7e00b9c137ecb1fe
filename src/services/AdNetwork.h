#pragma once
// An advertisement network as the advertisement service sees it. The base answers "loaded"
// to both availability queries and does nothing else; an adapter turns its network's events
// into AdsManager callbacks, always on the main thread.

#include "engine/core/Component.h"

class AdNetwork : public engine::Component {
public:
    enum class BANNER_STATUS { LOADING = 0, LOADED = 1, SHOWED = 2, HIDE = 3, FAILED = 4 };

    BANNER_STATUS bannerStatus = BANNER_STATUS::LOADING;

    virtual void init() {}
    virtual bool isAdVideoAvailable() { return true; }
    virtual void cacheAdVideo() {}
    virtual void showAdVideo() {}
    virtual bool isInterstitialVideoAvailable() { return true; }
    virtual void cacheInterstitialVideo() {}
    virtual void showInterstitialVideo() {}
    virtual void loadBanner() {}
    virtual void showBanner() {}
    virtual void hideBanner() {}
    virtual void appPause(bool /*pauseStatus*/) {}
};
