// The settings panel on a whole launch: switches kept in the store, the language list and the
// language change reaching every text on screen, the hidden reload.
#include <fstream>

#include "HomeFixture.h"
#include "ScreensPresent.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/PlayerData.h"
#include "engine/core/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "songs/SuperpoweredSDK.h"
#include "ui/ChooseLanguage.h"
#include "ui/Credit.h"
#include "ui/FileSelector.h"
#include "ui/Setting.h"
#include "ui/SettingManager.h"

namespace hometest {
namespace {

class Settings : public HomeFlow {
protected:
    // A failed assertion in here leaves only this helper, not the test that called it.
    void OpenSettings() {
        LaunchHome();
        TapButton(*HomeController::Instance->btnSettings);
        Step();
        ASSERT_TRUE(SettingManager::Instance);
    }
    // Looks the instance up on each call, so it follows a relaunch. It dereferences without a
    // check, so call it after OpenSettings.
    static SettingManager& panel() { return *SettingManager::Instance; }
};

// Member pointers let one test body serve all the switches: button and label live on the panel,
// field is the value in memory and key is its name in the store.
struct SwitchCase {
    const char* name;
    engine::Ref<engine::gui::Button> SettingManager::*button;
    engine::Ref<engine::gui::Text> SettingManager::*label;
    const char* key;
    bool PlayerData::*field;
};

class SettingSwitch : public Settings, public testing::WithParamInterface<SwitchCase> {};

// Each step compares three places that must agree: the field in PlayerData, the stored number and
// the label.
TEST_P(SettingSwitch, ATapFlipsTheStoredSwitchAndItsLabelAndASecondTapPutsThemBack) {
    OpenSettings();
    const SwitchCase& c = GetParam();
    // The vibration button is allowed to be hidden, which is why the test invokes onClick instead
    // of tapping the screen.
    ASSERT_TRUE((panel().*c.button)->gameObject().activeInHierarchy() || c.field == &PlayerData::IsVibrate);
    const bool before = PlayerData::Instance.get()->*c.field;
    // The store is read with a default of 1, so a switch that was never saved counts as on.
    ASSERT_EQ(engine::PlayerPrefs::GetInt(c.key, 1), before ? 1 : 0);

    (panel().*c.button)->onClick.Invoke();
    EXPECT_EQ(PlayerData::Instance.get()->*c.field, !before);
    // Because a missing key would read as 1, finding 0 after switching off proves that the value
    // was really written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 1), before ? 0 : 1) << "written through to the store";
    // The label names the new state: a switch that was on before the tap now reads Off.
    EXPECT_EQ((panel().*c.label)->text, LocalizationManager::GetString(before ? "Off" : "On"));

    (panel().*c.button)->onClick.Invoke();
    EXPECT_EQ(PlayerData::Instance.get()->*c.field, before);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 1), before ? 1 : 0);
    EXPECT_EQ((panel().*c.label)->text, LocalizationManager::GetString(before ? "On" : "Off"));
}

INSTANTIATE_TEST_SUITE_P(
    Home, SettingSwitch,
    testing::Values(SwitchCase{"Sound", &SettingManager::btnSound, &SettingManager::lbSound, "SoundOn",
                               &PlayerData::IsSoundOn},
                    SwitchCase{"Music", &SettingManager::btnMusic, &SettingManager::lbMusic, "MusicOn",
                               &PlayerData::IsMusicOn},
                    SwitchCase{"Vibration", &SettingManager::btnVibrate, &SettingManager::lbVibrate,
                               "IsVibrate", &PlayerData::IsVibrate}),
    [](const testing::TestParamInfo<SwitchCase>& i) { return i.param.name; });

TEST_F(Settings, SwitchesSurviveARelaunchAndMusicOffSilencesThePlayer) {
    OpenSettings();
    TapButton(*panel().btnMusic);
    TapButton(*panel().btnSound);
    ASSERT_FALSE(PlayerData::Instance->IsMusicOn);
    EXPECT_EQ(SuperpoweredSDK::Instance->GetVolume(), 0.0f) << "the volumes are applied at once";

    // The old launch is destroyed before the new one is built. LaunchHome alone would construct
    // the second engine while the first still held the same folder.
    game_.reset();
    LaunchHome();
    // The player folder is kept between the two launches, so these values can only come from what
    // the first one stored.
    EXPECT_FALSE(PlayerData::Instance->IsMusicOn);
    EXPECT_FALSE(PlayerData::Instance->IsSoundOn);
    // Read without opening the settings tab: the label is already filled in when the home has been
    // built.
    EXPECT_EQ(SettingManager::Instance->lbMusic->text, LocalizationManager::GetString("Off"));
}

TEST_F(Settings, TheLanguageListOffersTenLanguagesAndChoosingOneChangesEveryTextAtOnce) {
    OpenSettings();
    // Kept from before the change, to show later that the tab's text really differs.
    const std::string homeTabEnglish = HomeController::Instance->btnHome->transform()
                                           .Find("Label")
                                           ->gameObject()
                                           .GetComponent<engine::gui::Text>()
                                           ->text;
    TapButton(*panel().btnLanguage);
    Run(0.5);
    auto* popup = engine::FindObjectOfType<ChooseLanguage>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->listLanguage.size(), 10u);
    // The rows follow this order and not the enum's numbers, so the tests below use row 0 for
    // English and row 5 for Japanese.
    const std::vector<Language> order = {
        Language::English,           Language::Spanish,           Language::French, Language::German,
        Language::Russian,           Language::Japanese,          Language::Korean, Language::Indonesian,
        Language::ChineseSimplified, Language::ChineseTraditional};
    EXPECT_EQ(popup->languages, order);
    auto labelOf = [&](int i) {
        return popup->listLanguage[i]->transform().Find("Lb")->gameObject().GetComponent<engine::gui::Text>();
    };
    EXPECT_EQ(labelOf(5)->text, UISupport::GetLanguage(Language::Japanese));
    EXPECT_EQ(labelOf(0)->color, popup->colorEnable) << "the saved language is highlighted";
    EXPECT_EQ(labelOf(5)->color, popup->colorDisable);

    // The tap goes by row, but the store receives the enum value of the language in that row.
    TapButton(*popup->listLanguage[5]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", 0), static_cast<int>(Language::Japanese));
    EXPECT_EQ(labelOf(5)->color, popup->colorEnable) << "the highlight moves; the list stays open";
    EXPECT_EQ(labelOf(0)->color, popup->colorDisable);

    // Every bound text on screen shows its Japanese text, without waiting for anything; a
    // hidden one takes it when it shows.
    auto expectCurrent = [](engine::GameObject& root) {
        // Counts the texts really compared, since a loop that found nothing would otherwise pass
        // unnoticed.
        int checked = 0;
        for (LocalizedText* t : root.GetComponentsInChildren<LocalizedText>()) {
            auto* text = t->gameObject().GetComponent<engine::gui::Text>();
            // A localized object without a Text component has nothing to compare and is not
            // counted.
            if (!text) continue;
            EXPECT_EQ(text->text, LocalizationManager::GetString(t->key)) << t->key;
            ++checked;
        }
        return checked;
    };
    int checked = 0;
    for (auto* canvas : engine::FindObjectsOfType<engine::gui::Canvas>())
        checked += expectCurrent(canvas->gameObject());
    // A floor on the count, so that the check cannot pass on an almost empty screen.
    EXPECT_GT(checked, 20);
    engine::GameObject& challenge = HomeController::Instance->btnChallenge->gameObject();
    // No step runs between showing the button and reading its label, so the text must be taken
    // during activation itself.
    challenge.SetActive(true);
    EXPECT_EQ(challenge.transform().Find("Label")->gameObject().GetComponent<engine::gui::Text>()->text,
              "チャレンジ");
    const std::string homeTab = HomeController::Instance->btnHome->transform()
                                    .Find("Label")
                                    ->gameObject()
                                    .GetComponent<engine::gui::Text>()
                                    ->text;
    EXPECT_EQ(homeTab, "ホーム");
    EXPECT_NE(homeTab, homeTabEnglish);
    // The switch labels are set from code according to their state, so they are checked apart from
    // the fixed texts.
    EXPECT_EQ(panel().lbSound->text, "オン");

    // Closing the list over the settings panel refreshes it.
    popup->btnCloseSub->onClick.Invoke();
    // Gives the popup time to close and be destroyed; only then does the search below find none.
    Run(0.5);
    EXPECT_EQ(engine::FindObjectOfType<ChooseLanguage>(), nullptr);
    EXPECT_EQ(panel().lbLanguage->text, UISupport::GetLanguage(Language::Japanese));
}

TEST_F(Settings, ChoosingTheCurrentLanguageAgainChangesNothingVisible) {
    OpenSettings();
    const std::string before = panel().lbSound->text;
    // English is already the saved language here, so applying it must leave the labels alone.
    SettingManager::ApplyLanguage(static_cast<int>(Language::English));
    EXPECT_EQ(panel().lbSound->text, before);
    SettingManager::ApplyLanguage(42);  // not a language: refused, nothing changes
    // Still 0 after both calls, so the refused 42 never reached the store.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", 0), 0);
    EXPECT_TRUE(log_.Contains("SetLanguage: no language 42"));
}

TEST_F(Settings, TheSixthHiddenTapReloadsTheStoredListAndABadFileKeepsTheCatalogue) {
    OpenSettings();
    // Remembered so that a reload which emptied or replaced the catalogue would show up as a
    // different size.
    const std::size_t songs = GSetting::ListSong.size();
    ASSERT_GT(songs, 1u);
    // A stored list that does not read: the catalogue stays as it is.
    {
        // The inner block closes the stream, which flushes the file to disk before the reload can
        // read it. The single row's path climbs out of its folder with "..", which makes the list
        // unreadable.
        std::ofstream bad(dir_ / "songconfig.csv", std::ios::trunc);
        bad << "Level,Path\n1,../escape.mp3\n";
    }
    // The counter climbs to 5 with no effect; the next press triggers the reload and sets it back
    // to 0, so another reload takes six more.
    for (int i = 0; i < 5; ++i) panel().btnSwitchContentMode->onClick.Invoke();
    EXPECT_EQ(panel().countSwitchContentMode, 5);
    EXPECT_FALSE(log_.Contains("SwitchContentMode:")) << "five taps do nothing";
    panel().btnSwitchContentMode->onClick.Invoke();
    EXPECT_EQ(panel().countSwitchContentMode, 0);
    EXPECT_TRUE(log_.Contains("SwitchContentMode:"));
    EXPECT_EQ(GSetting::ListSong.size(), songs);
    // The reload also leaves the settings tab and puts the home panel back in the centre.
    EXPECT_TRUE(HomeController::Instance->currentCenter == HomeController::Instance->homeTrans);
}

TEST_F(Settings, CreditsShowTheVersionAndATapAnywhereClosesThem) {
    OpenSettings();
    TapButton(*panel().btnCredit);
    Run(0.5);
    auto* credit = engine::FindObjectOfType<Credit>();
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->lbVersion->text, "V" + engine::Application::version());
    // Zero is the container's resting height; the half second above covers its slide.
    EXPECT_NEAR(credit->container->localPosition().y, 0, 1e-3) << "slid in";
    // Canvas coordinates: 100 from the left and 1500 down, so the tap is not aimed at any button.
    Tap(100, 1500);  // nowhere in particular
    Run(0.5);
    EXPECT_EQ(engine::FindObjectOfType<Credit>(), nullptr);
    EXPECT_EQ(PopupCount(), 0u);
}

TEST_F(Settings, StoreAndPrivacyPagesOpenOnlyAsWebAddresses) {
    OpenSettings();
    // A second capture that starts here, so log lines from the launch cannot be counted among the
    // opened pages.
    engine::LogCapture log;
    panel().btnPolicy->onClick.Invoke();
    panel().btnRate->onClick.Invoke();
    const std::vector<std::string> opened = screens_test::OpenedUrls(log);
    // Must stop the test on a mismatch, because the lines below index both entries.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], SettingManager::publisherSite + "/privacy-policy/");
    EXPECT_EQ(opened[1], UISupport::GetAppUrl());
    EXPECT_TRUE(engine::platform::UrlOpener::IsWebAddress(opened[1]));
    // Refused for its scheme, while the next address has a web scheme and is refused for the space
    // in it.
    EXPECT_FALSE(engine::platform::UrlOpener::Open("file:///etc/passwd"));
    EXPECT_FALSE(engine::platform::UrlOpener::Open("https://x.invalid/a b"));
}

TEST_F(Settings, TheImportButtonOpensTheFileBrowser) {
    OpenSettings();
    ASSERT_TRUE(FileSelector::Instance) << "the home scene holds the file browser";
    EXPECT_FALSE(FileSelector::Instance->isShown());
    // Calls the handler directly, so this covers what the button does and not where it sits.
    panel().BtnSelect_Click();
    Run(1);
    EXPECT_TRUE(FileSelector::Instance->isShown());
}

// The second settings window: held hidden by the home, its rows read the save when shown.
TEST_F(Settings, TheSecondSettingsWindowShowsTheSavedSwitchesAndHandsTheLanguageToTheList) {
    // Only the home is launched: this window is separate from the settings tab and does not need
    // it open.
    LaunchHome();
    ASSERT_TRUE(Setting::Instance);
    Setting& setting = *Setting::Instance;
    EXPECT_FALSE(setting.isShown());
    // Reads the value shown in a row, which sits in the button's child named "2.des".
    auto des = [](const engine::Ref<engine::gui::Button>& b) {
        return b->transform().Find("2.des")->gameObject().GetComponent<engine::gui::Text>()->text;
    };
    // Until Init is called the window exists but is not shown.
    setting.Init();
    Run(0.5);
    ASSERT_TRUE(setting.isShown());
    EXPECT_EQ(des(setting.btnSound), "On");
    EXPECT_EQ(des(setting.btnLanguage), "English");

    TapButton(*setting.btnSound);
    EXPECT_FALSE(PlayerData::Instance->IsSoundOn);
    // The default of 1 again makes a stored 0 the proof of a write.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOn", 1), 0);
    EXPECT_EQ(des(setting.btnSound), "Off");
    TapButton(*setting.btnMusic);
    EXPECT_FALSE(PlayerData::Instance->IsMusicOn);
    EXPECT_EQ(SuperpoweredSDK::Instance->GetVolume(), 0.0f);
    EXPECT_EQ(des(setting.btnMusic), "Off");

    TapButton(*setting.btnLanguage);
    // At 0.3 s the list must not be there yet; 0.4 s more makes 0.7 s, past the half-second wait,
    // and by then this window has hidden itself.
    Run(0.3);
    EXPECT_EQ(engine::FindObjectOfType<ChooseLanguage>(), nullptr) << "the list waits half a second";
    Run(0.4);
    EXPECT_NE(engine::FindObjectOfType<ChooseLanguage>(), nullptr);
    EXPECT_FALSE(setting.isShown());
}

// LanguageLabel is static and works from the number alone, so no launch is needed and plain TEST
// is enough.
TEST(SettingWindow, TheLanguageRowNamesBothChineseScriptsInFull) {
    EXPECT_EQ(Setting::LanguageLabel(static_cast<int>(Language::ChineseTraditional)), "Chinese Traditional");
    EXPECT_EQ(Setting::LanguageLabel(static_cast<int>(Language::ChineseSimplified)), "Chinese Simplified");
    EXPECT_EQ(Setting::LanguageLabel(static_cast<int>(Language::Japanese)), "Japanese");
}

}  // namespace
}  // namespace hometest
