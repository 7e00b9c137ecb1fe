#pragma once
// The analytics facade. Screens call its static operations at interesting moments; each one
// composes one event (a name and parameters in a fixed order) and hands it to the analytics
// sink, which sends nothing from this machine. The service object, kept across scene loads,
// holds the current screen for the "location" parameter and counts play sessions; the
// user-property record lives beside it.
//
// Every operation is safe without the service: events are still composed ("location" then
// reads "POPUP_CLOSE"), and the session operations log and do nothing.

#include <functional>
#include <string>

#include "data/Enums.h"
#include "data/Links.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/Analytics.h"
#include "services/ServiceEnums.h"
#include "services/UserProperties.h"

class Song;

// What the analytics read above this service: whether the run director exists (the game
// scene shows). Filled by the composition root.
struct AnalyticsLinks {
    std::function<bool()> runShowing;

    void CheckLinks(links::LinkCheck& check) const;
    static AnalyticsLinks& slots();
};

class AnalyticHelper : public engine::Component {
public:
    using Params = engine::sdk::AnalyticsParams;

    static engine::Ref<AnalyticHelper> instance;
    static UserProperties userProperties;

    LOCATION_NAME current_location = LOCATION_NAME::POPUP_CLOSE;
    LOCATION_NAME current_popup = LOCATION_NAME::POPUP_CLOSE;

    // Session bookkeeping. Times are calendar seconds (engine::WallClock::LocalNow).
    int sessionDuration = 0;  // whole seconds of use in this session
    int playDuration = 0;     // never raised
    double startActiveTime = 0;
    double lastActiveTime = 0;
    float sessionTimeMinutes = 30;  // a pause longer than this starts a new session
    int sessionID = 0;

    // The sinks.
    static void LogEvent(const std::string& name, const Params& param);
    static void SetUserProperty(const std::string& name, const std::string& value);

    // A new parameter list: "location" first when includeScreen, else empty.
    static Params GetDefaultParam(bool includeScreen);
    // The popup showing, else the screen; "POPUP_CLOSE" without the service.
    static std::string GetCurrentLocation();
    static void SetCurrentLocation(LOCATION_NAME location, bool isPopup);
    // An event without parameters.
    static void FireString(const std::string& data);

    // Sessions.
    // Re-reads the stored session number and starts the next session. Called once the
    // configuration has loaded (Configuration::reportGameLoaded, set when the service starts).
    static void GameLoaded(bool isFirstGame);
    static void IncreaseSession();
    static void Start_Session();
    static void End_Session();

    // Events, each with "location" first unless noted.
    static void Button_Click(const std::string& name);
    static void VideoAds(Click_Show ci, VIDEOREWARD type);  // also counts the step
    static void FullAds(Click_Show ci);                     // also counts the step
    static void BannerAds(Click_Show ci);                   // also counts click and show
    static void Item_Buy(const std::string& name, const std::string& type, float value, Currency getType);
    static void Item_Usage(const std::string& name, const std::string& type);
    static void Currency_Income(Currency currency, const std::string& source, int value);
    static void Song_Start(const Song& song);
    static void Song_End(const Song& song);
    static void Song_Try(const Song& song);
    static void Song_Try_Replay(const Song& song);
    static void Song_Revive(const Song& song, float progress, int score, int reviveTime);
    static void Song_Result(const Song& song, int comboMax, int mistery, float progress, int score, int star,
                            int gold);
    static void Song_Fail(const Song& song, int comboMax, int mistery, float progress, int score, int star,
                          int gold, const std::string& obstacle);
    static void MisteryBoxPrompt(const Song& song, float progress);
    static void MisteryBoxOpen(const Song& song, float progress, const std::string& gift1, int quant1,
                               const std::string& gift2, int quant2);
    static void MisteryBoxDouble(const Song& song, float progress, const std::string& gift1, int quant1,
                                 const std::string& gift2, int quant2);
    static void MisteryBoxPreview(const Song& song, float progress, const std::string& gift1, int quant1,
                                  const std::string& gift2, int quant2);
    static void ChallengeResult(const std::string& name, int stage);
    static void ClaimMusicEvent(int step);
    static void BuyGlobalSale(const std::string& package);
    static void BuySpecialOffer(const std::string& package);
    static void MusicEventUnlockEventSong(const std::string& songName);
    static void DownloadFailed(const std::string& downloadUrl, const std::string& error,
                               int count);   // no location
    static void Screen(LOCATION_NAME name);  // no location
    // The song counters' report: start or end of the selected song.
    static void ReportSongCounter(AchievementType type);

    // Events without parameters.
    static void Tutorial();
    static void Tutorial_Start();
    static void Tutorial_Finish();
    static void WrongTouchPlay();
    static void BtnGlobalSale();
    static void BtnSpecialOffer();
    static void MusicEventClickBanner();
    static void MusicEventClickSong();
    static void MusicEventClickTry();
    static void MusicEventShowBanner();
    static void ChallengeClick();
    static void ChallengePlayClick();
    static void ChallengeDoubleClick();
    static void LastSongException();

    // Kept for screens that may report them; nothing calls these yet.
    static void Share(const Song& song);
    static void Share(const std::string& songId, const std::string& itemName, const std::string& unlock);
    static void IAP_Click(Click_Show ci, const std::string& itemId, const std::string& itemName,
                          const std::string& itemPrice);
    static void PurchasePackage(const std::string& name, const std::string& package);
    static void PurchaseSale(const std::string& name, const std::string& package);
    static void PurchaseOffer(const std::string& name, const std::string& package);

    // The "unlock" parameter of a song event, or empty when the song reports none.
    static std::string UnlockName(const Song& song);

protected:
    // The first copy becomes instance and survives scene loads; a later copy destroys its
    // object. Reads the stored session number, starts the clocks and loads the record.
    void Awake() override;
    // Pause: adds the time since the last start and saves; resume: a new session after a
    // long pause.
    void OnApplicationPause(bool paused) override;

private:
    // The balances and unlocks from the save (0 without it), the star and song counters from
    // AchievementData while it exists, and whether the run shows.
    static PlayerFigures Figures();
    static void AddSongParams(Params& p, const Song& song);
    static void AddRunParams(Params& p, const Song& song, int comboMax, int mistery, float progress,
                             int score, int star, int gold);
    static void MisteryBoxEvent(const std::string& event, const Song& song, float progress,
                                const std::string& gift1, int quant1, const std::string& gift2, int quant2);
    void Pause();
    void Resume();
};
