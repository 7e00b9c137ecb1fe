#pragma once
// Schedules the reminder notifications at every start and holds the hook that runs once the
// configuration table has loaded. Lives across scene loads; the first copy wins.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Configuration : public engine::Component {
public:
    static engine::Ref<Configuration> instance;

    bool gameloaded = false;

    // Where the end of the configuration load reports to. Analytics and the advertisement
    // service fill these in; until then the call is logged and skipped.
    static inline std::function<void(bool isFirstGame)> reportGameLoaded;  // analytics game start
    static inline std::function<void(float delay)> setNextAdsTime;         // interstitial delay

    // Cancels every reminder and schedules the four again, counting from now, with the texts
    // of the current language. Called at every start after the language table is built.
    static void ScheduleNotification();
    // The first-game flag ("IsFirstGame"), the analytics game start and the first ad delay.
    void GameLoaded();
    void InitSettings() {}

protected:
    // The first copy becomes the instance and survives scene loads; a later copy destroys
    // its own object.
    void Awake() override;
    // Sets up the notification service (clicks do nothing, received ones are not handled).
    void Start() override;
    void OnDestroy() override;
};
