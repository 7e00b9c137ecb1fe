#pragma once
// The real screens that other screens ask about, made without their scenes: a home screen that
// never runs its own arrival, the save on an empty store, clicks counted on the real sound
// manager, what the currency shop window shows, what analytics received and what the URL
// opener was asked to open.

#include <string>
#include <variant>
#include <vector>
#include "engine/core/GameObject.h"

#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"
#include "songs/SoundManager.h"
#include "ui/HomeController.h"
#include "ui/PremiumShop.h"

namespace screens_test {

// The real save on an empty store.
inline PlayerData& FreshSave() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::DeleteAll();
    return engine::GameObject::Create("PlayerData").AddComponent<PlayerData>();
}

// The text of one parameter of each recorded event of that name.
inline std::vector<std::string> EventTexts(const engine::sdk::RecordingSink& sink, const std::string& event,
                                           const std::string& param) {
    std::vector<std::string> texts;
    for (const auto& e : sink.events) {
        if (e.name != event) continue;
        for (const auto& p : e.params)
            if (p.name == param) {
                if (const auto* text = std::get_if<std::string>(&p.value))
                    texts.push_back(*text);
                else if (const auto* number = std::get_if<int>(&p.value))
                    texts.push_back(std::to_string(*number));
            }
    }
    return texts;
}

// What the desktop's URL opener was asked to open, as it logs it ("Open <address>", or its
// refusal).
inline std::vector<std::string> OpenedUrls(const engine::LogCapture& log) {
    std::vector<std::string> opened;
    for (const std::string& l : log.lines())
        if (l.rfind("Open ", 0) == 0) opened.push_back(l.substr(5));
    return opened;
}

// A home screen that never runs its own arrival: HomeController::Present() answers true while
// it lives.
inline HomeController& QuietHome() {
    auto& holder = engine::GameObject::Create("Home");
    holder.SetActive(false);
    auto& home = holder.AddComponent<HomeController>();
    HomeController::Instance = &home;
    return home;
}

// The real sound manager with only the click in its table: each click moves it to its next
// channel, so the clicks are counted by the channel steps.
class Clicks {
public:
    Clicks() : sounds_(SoundManager::Create()) { sounds_.soundDict = {{SoundKey::CLICK, "click"}}; }
    // Clicks since the last call (at most three between calls).
    int Take() {
        const int steps = (sounds_.channel - seen_ + 4) % 4;
        seen_ = sounds_.channel;
        return steps;
    }

private:
    SoundManager& sounds_;
    int seen_ = 0;
};

// The currency of the list the scene's currency shop window shows: none while it is closed.
inline std::vector<int> ShopsShown() {
    const PremiumShop* shop = PremiumShop::Instance.get();
    if (!shop || !shop->isOpen()) return {};
    return {static_cast<int>(shop->currCurrency)};
}

inline void CloseShop() {
    if (PremiumShop::Instance && PremiumShop::Instance->isOpen()) PremiumShop::Instance->BtnCloseSub_Click();
}

}  // namespace screens_test
