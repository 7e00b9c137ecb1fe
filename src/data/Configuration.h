#pragma once
// Schedules the reminder notifications at every start and holds the hook that runs once the
// configuration table has loaded. Lives across scene loads; the first copy wins.

#include <functional>

#include "data/Links.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Configuration : public engine::Component {
public:
    static engine::Ref<Configuration> instance;

    bool gameloaded = false;

    // Where the end of the configuration load reports to (analytics and the advertisement
    // service, filled by the composition root).
    static inline std::function<void(bool isFirstGame)> reportGameLoaded;  // analytics game start
    // Starts the interstitial delay from now; option 0 is the delay before the first one.
    static inline std::function<void(int option)> setNextAdsTime;
    static void CheckLinks(links::LinkCheck& check) {
        check("Configuration.reportGameLoaded", reportGameLoaded);
        check("Configuration.setNextAdsTime", setNextAdsTime);
    }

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
