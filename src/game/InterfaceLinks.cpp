/*
 * Fills the slots of UILinks with small functions that forward to the save, the sounds, the
 * downloader, analytics and the URL opener. The slots speak in plain ints, strings and bools, and
 * the functions here turn those into the enums the targets expect. The save and the downloader are
 * looked up on each call, so the slots can be filled before either exists.
 */
#include "game/InterfaceLinks.h"

#include <functional>

#include "data/LinkSlots.h"
#include "data/PlayerData.h"
#include "engine/platform/UrlOpener.h"
#include "services/AnalyticHelper.h"
#include "songs/FileDownloader.h"
#include "songs/SoundManager.h"
#include "ui/UILinks.h"

namespace {

// Null while there is no PlayerData. Asking anew each time keeps the links from holding on to an
// old instance.
PlayerData* Save() {
    return PlayerData::Instance.get();
}

}  // namespace

void ConnectInterfaceLinks() {
    UILinks& ui = UILinks::slots();
    using Action = std::function<void()>;
    using Count = std::function<int()>;
    using IdAction = std::function<void(int)>;
    using Switch = std::function<void(bool)>;

    // Numbers outside the range of SoundKey are dropped: -1 plays nothing, while
    // CHALLENGE_COMPLETE itself still plays. The check takes that key as the highest, so a key
    // added after it would stay silent until the bound is moved.
    FillEmpty(ui.playSound, IdAction([](int key) {
                  if (key >= 0 && key <= static_cast<int>(SoundKey::CHALLENGE_COMPLETE))
                      SoundManager::Play(static_cast<SoundKey>(key));
              }));
    FillEmpty(ui.downloadProgress, std::function<float()>([] {
                  return FileDownloader::Instance ? FileDownloader::Instance->GetProgress() : 0.0f;
              }));

    // Without a save the counters read 0 and the infinite-lives check reads false, so a screen can
    // ask at any time.
    FillEmpty(ui.gold, Count([] { return Save() ? Save()->Gold : 0; }));
    FillEmpty(ui.diamond, Count([] { return Save() ? Save()->Diamond : 0; }));
    FillEmpty(ui.live, Count([] { return Save() ? Save()->Live : 0; }));
    FillEmpty(ui.infiniteLive, std::function<bool()>([] { return Save() && Save()->isInfiniteLive(); }));
    // Without a save, this and the other writing links do nothing: the change is dropped, not kept
    // for later.
    FillEmpty(ui.setIntValue,
              std::function<void(const std::string&, int)>([](const std::string& key, int value) {
                  if (Save()) Save()->SetIntValue(key, value);
              }));
    FillEmpty(ui.setTimeResetFreeGold, Action([] {
                  if (Save()) Save()->SetTimeResetFreeGold();
              }));
    FillEmpty(ui.setTimeResetFreeDiamon, Action([] {
                  if (Save()) Save()->SetTimeResetFreeDiamon();
              }));
    FillEmpty(ui.setInfinite24hLive, Action([] {
                  if (Save()) Save()->SetInfinite24hLive();
              }));
    FillEmpty(ui.unlockRoad, IdAction([](int id) {
                  if (Save()) Save()->UnlockRoad(id);
              }));
    FillEmpty(ui.unlockBall, IdAction([](int id) {
                  if (Save()) Save()->UnlockBall(id);
              }));
    FillEmpty(ui.setADSOn, Switch([](bool on) {
                  if (Save()) Save()->SetADSOn(on);
              }));
    FillEmpty(ui.setVIP, Switch([](bool on) {
                  if (Save()) Save()->SetVIP(on);
              }));

    FillEmpty(ui.buttonClick, std::function<void(const std::string&)>(
                                  [](const std::string& name) { AnalyticHelper::Button_Click(name); }));
    // The currency arrives as an int and is cast back without a range check, so callers must pass
    // a value of the Currency enum. The same holds for priceType in itemBuy.
    FillEmpty(ui.currencyIncome, std::function<void(int, const std::string&, int)>(
                                     [](int currency, const std::string& source, int amount) {
                                         AnalyticHelper::Currency_Income(static_cast<Currency>(currency),
                                                                         source, amount);
                                     }));
    FillEmpty(ui.itemBuy,
              std::function<void(const std::string&, const std::string&, float, int)>(
                  [](const std::string& name, const std::string& earnType, float price, int priceType) {
                      AnalyticHelper::Item_Buy(name, earnType, price, static_cast<Currency>(priceType));
                  }));
    FillEmpty(ui.openUrl, std::function<void(const std::string&)>(
                              [](const std::string& url) { engine::platform::UrlOpener::Open(url); }));
}
