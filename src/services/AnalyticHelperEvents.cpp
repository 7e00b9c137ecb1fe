// The events of AnalyticHelper: names and parameter order are what the reports read.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/GSetting.h"
#include "data/GameTime.h"
#include "data/Song.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/AnalyticHelper.h"

namespace {

// Turns an enum value into the text used in event names and parameters. Renaming what EnumName
// returns for a value therefore changes the reports.
std::string Name(auto value) {
    return std::string(EnumName(value));
}

std::string LowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string FloatText(float value) {
    char buf[32];
    // std::to_chars writes the shortest text that reads back as the same float and ignores the
    // locale, so 2.5f gives "2.5" everywhere. It adds no terminating zero, hence the string is
    // built from the range up to end. A failure yields empty text.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

std::string AnalyticHelper::UnlockName(const Song& song) {
    // Level is tested before the price, so a level 0 song is "Default" whatever its PriceType
    // says. A currency without a row below gives empty text, which AddSongParams takes as a sign
    // to leave the parameter out.
    if (song.Level == 0) return "Default";
    switch (song.PriceType) {
        case Currency::GOLD:
            return "Currency - Soft";
        case Currency::DIAMOND:
            return "Currency - Hard";
        case Currency::ADS:
            return "Ad";
        case Currency::AV:
            return "Progression";
        default:
            return "";
    }
}

// Appends to the list the caller has begun, normally right after "location". A level 5 song priced
// in GOLD adds name, level 5 and "Currency - Soft"; a song with no unlock name adds just the first
// two, so later parameters move up one place.
void AnalyticHelper::AddSongParams(Params& p, const Song& song) {
    p.push_back({"name", song.Path});
    p.push_back({"level", song.Level});
    if (std::string unlock = UnlockName(song); !unlock.empty()) p.push_back({"unlock", unlock});
}

// The block shared by Song_Result and Song_Fail. Since both build on it, a parameter added or
// moved here changes both events.
void AnalyticHelper::AddRunParams(Params& p, const Song& song, int comboMax, int mistery, float progress,
                                  int score, int star, int gold) {
    AddSongParams(p, song);
    p.push_back({"combo_max", comboMax});
    p.push_back({"mistery_box", mistery});
    p.push_back({"progress", progress});
    p.push_back({"score", score});
    p.push_back({"star", star});
    // StartPlayTime has to be a reading of the same GameTime clock. A run begun at 100 and
    // reported at 130 gives a playtime of 30.
    p.push_back({"playtime", GameTime::GetTime() - GSetting::StartPlayTime});
    p.push_back({"currency", gold});
}

void AnalyticHelper::Button_Click(const std::string& name) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", name});
    LogEvent("button_click", p);
}

// Sends the event first, then raises the matching counter in the shared user-property record. The
// step becomes part of the event name, so click and show arrive as different events. The counters
// live in memory until Pause calls Save on the record.
void AnalyticHelper::VideoAds(Click_Show ci, VIDEOREWARD type) {
    Params p = GetDefaultParam(true);
    p.push_back({"reward", Name(type)});
    LogEvent("videoads_" + Name(ci), p);
    switch (ci) {
        case Click_Show::click:
            ++userProperties.videoads_click;
            break;
        case Click_Show::show:
            ++userProperties.videoads_show;
            break;
        case Click_Show::finish:
            ++userProperties.videoads_finish;
            break;
        // A request is sent as an event but has no counter.
        case Click_Show::request:
            break;
    }
}

// Follows VideoAds but sends no reward parameter, as a full-screen ad pays nothing that could be
// named here.
void AnalyticHelper::FullAds(Click_Show ci) {
    LogEvent("fullads_" + Name(ci), GetDefaultParam(true));
    switch (ci) {
        case Click_Show::click:
            ++userProperties.fullads_click;
            break;
        case Click_Show::show:
            ++userProperties.fullads_show;
            break;
        case Click_Show::finish:
            ++userProperties.fullads_finish;
            break;
        case Click_Show::request:
            break;
    }
}

void AnalyticHelper::BannerAds(Click_Show ci) {
    LogEvent("bannerads_" + Name(ci), GetDefaultParam(true));
    // Only click and show have banner counters; the other steps are still sent as events.
    if (ci == Click_Show::click) ++userProperties.bannerads_click;
    if (ci == Click_Show::show) ++userProperties.bannerads_show;
}

// The sign tells the direction of the money: a price of 500 in GOLD is sent as -500, while
// anything bought with ADS is sent as 0 even if a value is passed. Callers therefore give the
// price as a positive number. The log line at the end shows the value as it was passed, without
// the sign change.
void AnalyticHelper::Item_Buy(const std::string& name, const std::string& type, float value,
                              Currency getType) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", name});
    p.push_back({"type", type});
    // A video costs the player nothing; a price is money going out.
    p.push_back({"value", getType == Currency::ADS ? 0.0f : -value});
    p.push_back({"get_type", Name(getType)});
    LogEvent("item_buy", p);
    engine::Log(FloatText(value) + " " + Name(getType));
}

void AnalyticHelper::Item_Usage(const std::string& name, const std::string& type) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", name});
    p.push_back({"type", type});
    LogEvent("item_usage", p);
}

void AnalyticHelper::Currency_Income(Currency currency, const std::string& source, int value) {
    Params p = GetDefaultParam(true);
    // Lower case here, unlike "get_type" in Item_Buy, which keeps the enum's own spelling. The
    // same currency thus appears in two forms across the two events.
    p.push_back({"type", LowerCase(Name(currency))});
    p.push_back({"source", source});
    // Sent with the sign it came with, so an income is positive where a purchase in Item_Buy is
    // negative.
    p.push_back({"value", value});
    LogEvent("currency_income", p);
}

// Reached through ReportSongCounter for the selected song, and open to direct calls with any song.
// Song_End differs only in the event name.
void AnalyticHelper::Song_Start(const Song& song) {
    Params p = GetDefaultParam(true);
    AddSongParams(p, song);
    LogEvent("song_start", p);
}

void AnalyticHelper::Song_End(const Song& song) {
    Params p = GetDefaultParam(true);
    AddSongParams(p, song);
    LogEvent("song_end", p);
}

void AnalyticHelper::Song_Try(const Song& song) {
    Params p = GetDefaultParam(true);
    // The trial events identify the song by its path alone and carry neither level nor unlock, so
    // they do not use AddSongParams.
    p.push_back({"name", song.Path});
    LogEvent("song_try", p);
}

void AnalyticHelper::Song_Try_Replay(const Song& song) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", song.Path});
    LogEvent("song_try_replay", p);
}

void AnalyticHelper::Song_Revive(const Song& song, float progress, int score, int reviveTime) {
    Params p = GetDefaultParam(true);
    // Uses the short song block, not AddRunParams, so a revive carries no combo, star, playtime or
    // currency.
    AddSongParams(p, song);
    p.push_back({"progress", progress});
    p.push_back({"score", score});
    p.push_back({"revive_time", reviveTime});
    LogEvent("song_revive", p);
}

void AnalyticHelper::Song_Result(const Song& song, int comboMax, int mistery, float progress, int score,
                                 int star, int gold) {
    Params p = GetDefaultParam(true);
    AddRunParams(p, song, comboMax, mistery, progress, score, star, gold);
    LogEvent("song_result", p);
}

void AnalyticHelper::Song_Fail(const Song& song, int comboMax, int mistery, float progress, int score,
                               int star, int gold, const std::string& obstacle) {
    Params p = GetDefaultParam(true);
    AddRunParams(p, song, comboMax, mistery, progress, score, star, gold);
    // Keeps a fixed place for "challenge" ahead of "obstacle", always as empty text. The explicit
    // std::string makes the value a string like the one that follows it.
    p.push_back({"challenge", std::string()});
    p.push_back({"obstacle", obstacle});
    LogEvent("song_fail", p);
}

void AnalyticHelper::MisteryBoxPrompt(const Song& song, float progress) {
    Params p = GetDefaultParam(true);
    // The mystery box events write name and level themselves instead of calling AddSongParams,
    // which would put "unlock" in between.
    p.push_back({"name", song.Path});
    p.push_back({"level", song.Level});
    p.push_back({"progress", progress});
    LogEvent("mistery_box_prompt", p);
}

// The common body of the open, double and preview events, which differ only in the event name.
// Both gifts are always sent, each followed by its quantity, so the list has the same length
// whatever was won.
void AnalyticHelper::MisteryBoxEvent(const std::string& event, const Song& song, float progress,
                                     const std::string& gift1, int quant1, const std::string& gift2,
                                     int quant2) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", song.Path});
    p.push_back({"level", song.Level});
    p.push_back({"progress", progress});
    p.push_back({"gift_1", gift1});
    p.push_back({"quant_1", quant1});
    p.push_back({"gift_2", gift2});
    p.push_back({"quant_2", quant2});
    LogEvent(event, p);
}

void AnalyticHelper::MisteryBoxOpen(const Song& song, float progress, const std::string& gift1, int quant1,
                                    const std::string& gift2, int quant2) {
    MisteryBoxEvent("mistery_box_open", song, progress, gift1, quant1, gift2, quant2);
}

void AnalyticHelper::MisteryBoxDouble(const Song& song, float progress, const std::string& gift1, int quant1,
                                      const std::string& gift2, int quant2) {
    MisteryBoxEvent("mistery_box_double", song, progress, gift1, quant1, gift2, quant2);
}

void AnalyticHelper::MisteryBoxPreview(const Song& song, float progress, const std::string& gift1, int quant1,
                                       const std::string& gift2, int quant2) {
    MisteryBoxEvent("mistery_box_preview", song, progress, gift1, quant1, gift2, quant2);
}

void AnalyticHelper::ChallengeResult(const std::string& name, int stage) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", name});
    // The stage goes out exactly as passed, with no range check; the same holds for the step in
    // ClaimMusicEvent.
    p.push_back({"stage", stage});
    LogEvent("challenge_result", p);
}

void AnalyticHelper::ClaimMusicEvent(int step) {
    Params p = GetDefaultParam(true);
    p.push_back({"step", step});
    LogEvent("claim_music_event", p);
}

void AnalyticHelper::BuyGlobalSale(const std::string& package) {
    Params p = GetDefaultParam(true);
    // The package travels under the key "name" here and in BuySpecialOffer, while the Purchase
    // events further down have a separate "package" key.
    p.push_back({"name", package});
    LogEvent("buy_global_sale", p);
}

void AnalyticHelper::BuySpecialOffer(const std::string& package) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", package});
    LogEvent("buy_special_offer", p);
}

void AnalyticHelper::MusicEventUnlockEventSong(const std::string& songName) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", songName});
    // The event name is not the method name in snake case: it has no second "event". Search the
    // reports for the text given here.
    LogEvent("music_event_unlock_song", p);
    engine::Log("MusicEventUnlockEventSong " + songName);
}

void AnalyticHelper::DownloadFailed(const std::string& downloadUrl, const std::string& error, int count) {
    // Starts from an empty list, so "url" is the first parameter and the current screen does not
    // appear.
    Params p = GetDefaultParam(false);
    p.push_back({"url", downloadUrl});
    p.push_back({"error", error});
    p.push_back({"retry_times", count});
    LogEvent("download_failed_new", p);
}

// The screen goes out as "item_name" with no "location". When SetCurrentLocation reports a screen
// beneath a popup, GetCurrentLocation would still return the popup, so the name passed in is the
// one to send.
void AnalyticHelper::Screen(LOCATION_NAME name) {
    Params p = GetDefaultParam(false);
    p.push_back({"item_name", Name(name)});
    LogEvent("screen", p);
}

// This and the methods down to LastSongException go through FireString, which sends an empty list.
// They carry no "location", so the event name is all that tells them apart.
void AnalyticHelper::Tutorial() {
    FireString("tutorial");
}
void AnalyticHelper::Tutorial_Start() {
    FireString("tutorial_start");
}
void AnalyticHelper::Tutorial_Finish() {
    FireString("tutorial_finish");
}
void AnalyticHelper::WrongTouchPlay() {
    FireString("wrong_touch_play");
}
void AnalyticHelper::BtnGlobalSale() {
    FireString("btn_global_sale");
}
void AnalyticHelper::BtnSpecialOffer() {
    FireString("btn_special_offer");
}
void AnalyticHelper::MusicEventClickBanner() {
    FireString("music_event_click_banner");
}
void AnalyticHelper::MusicEventClickSong() {
    FireString("music_event_click_song");
}
void AnalyticHelper::MusicEventClickTry() {
    FireString("music_event_click_try");
}
void AnalyticHelper::MusicEventShowBanner() {
    FireString("music_event_show_banner");
}
void AnalyticHelper::ChallengeClick() {
    FireString("challenge_click");
}
void AnalyticHelper::ChallengePlayClick() {
    FireString("challenge_play_click");
}
void AnalyticHelper::ChallengeDoubleClick() {
    FireString("challenge_double_click");
}
void AnalyticHelper::LastSongException() {
    FireString("last_song_exception");
}

// Both overloads send the event "share" but with different keys: this one gives name, level,
// perhaps unlock, and app; the other gives song_id, item_name and unlock. A reader of the event
// has to accept either form.
void AnalyticHelper::Share(const Song& song) {
    Params p = GetDefaultParam(true);
    AddSongParams(p, song);
    p.push_back({"app", engine::Application::productName()});
    LogEvent("share", p);
}

void AnalyticHelper::Share(const std::string& songId, const std::string& itemName,
                           const std::string& unlock) {
    Params p = GetDefaultParam(true);
    p.push_back({"song_id", songId});
    p.push_back({"item_name", itemName});
    // Sent even when the text is empty, whereas the overload above drops an empty unlock.
    p.push_back({"unlock", unlock});
    LogEvent("share", p);
}

// The step forms the end of the event name, as with the ad events, but no counter is raised. The
// price is text and is passed on unparsed, so it can hold a formatted amount.
void AnalyticHelper::IAP_Click(Click_Show ci, const std::string& itemId, const std::string& itemName,
                               const std::string& itemPrice) {
    Params p = GetDefaultParam(true);
    p.push_back({"item_id", itemId});
    p.push_back({"item_name", itemName});
    p.push_back({"item_price", itemPrice});
    LogEvent("iap_" + Name(ci), p);
}

// The three Purchase events share one parameter list, location, name and package, and are told
// apart by event name alone. They report no price and grant nothing.
void AnalyticHelper::PurchasePackage(const std::string& name, const std::string& package) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", name});
    p.push_back({"package", package});
    LogEvent("purchase_package", p);
}

void AnalyticHelper::PurchaseSale(const std::string& name, const std::string& package) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", name});
    p.push_back({"package", package});
    LogEvent("purchase_sale", p);
}

void AnalyticHelper::PurchaseOffer(const std::string& name, const std::string& package) {
    Params p = GetDefaultParam(true);
    p.push_back({"name", name});
    p.push_back({"package", package});
    LogEvent("purchase_offer", p);
}
