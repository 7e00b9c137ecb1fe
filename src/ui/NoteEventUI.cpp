/*
 * Reads the music event's steps from the remote configuration, compares them with the player's
 * collected notes and pays out the steps reached. Init turns the configuration into steps_, notes,
 * currEarn and lastEarn; the later methods work from those fields and don't read the steps again.
 * The claim button and the finished video both end in Claim, which grants the steps one by one
 * through GrantStep and Reward, stores the new mark and refreshes the home screen. Step numbers
 * run from 1 in Claim and GrantStep but from 0 in the arrays and ShowClaimed. The static helpers
 * also serve the other event popups.
 */
#include "ui/NoteEventUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "data/AchievementData.h"
#include "data/Balance.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "data/TextParse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/SpriteAtlas.h"
#include "run/GameController.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"
#include "ui/CurrencyLook.h"
#include "ui/HomeController.h"
#include "ui/RewardFlight.h"
#include "ui/RunScreenSupport.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::Log;
using engine::Transform;
using namespace run_screens;

namespace {

constexpr float kFillTime = 0.5f;
// The fill at which each step's pin lights. These must equal the fills ProgressOf returns at
// exactly a step's count, or a pin would light early or not at all.
constexpr float kStepFill[3] = {0.33f, 0.66f, 1.0f};

// A reward amount as the whole number it must be; nothing for fractions, signs and text.
std::optional<int> Amount(const nlohmann::json& earn) {
    // Whole JSON numbers and numbers with a decimal point are stored as different kinds, so each
    // has its own check: 50 and 50.0 both give 50, while 50.5 and -1 give nothing. The range is
    // tested before the cast, since INT_MAX + 1 would not fit.
    if (earn.is_number_integer()) {
        const long long v = earn.get<long long>();
        if (v >= 0 && v <= INT_MAX) return static_cast<int>(v);
        return std::nullopt;
    }
    if (earn.is_number_float()) {
        const double v = earn.get<double>();
        if (v >= 0 && v <= INT_MAX && std::floor(v) == v) return static_cast<int>(v);
    }
    return std::nullopt;
}

// Turns one configuration entry into a reward, or logs why not and returns nothing. The step
// number runs from 1 and is used only in the log text.
std::optional<NoteEventUI::StepReward> ReadReward(const nlohmann::json& r, int step) {
    const std::string where = "NoteEvent step " + std::to_string(step) + ": ";
    const std::string typeName = RemoteCfg::StringField(r, "earnType");
    const auto type = ParseEnum<Currency>(typeName);
    if (!type) {
        Log(where + "reward type \"" + typeName + "\" is not known; left out");
        return std::nullopt;
    }
    auto earn = r.find("earn");
    // A song is handled before the amounts because its "earn" is a file name, not a number. A
    // missing or non-text value is checked as an empty name.
    if (*type == Currency::SONG) {
        const std::string path = earn != r.end() && earn->is_string() ? earn->get<std::string>() : "";
        if (!IsPlainFileName(path)) {
            Log(where + "song \"" + path + "\" is not a plain file name; left out");
            return std::nullopt;
        }
        return NoteEventUI::StepReward{*type, path};
    }
    if (*type != Currency::GOLD && *type != Currency::DIAMOND && *type != Currency::LIVE)
        return NoteEventUI::StepReward{*type, ""};  // carried, granted as nothing
    const auto amount = earn != r.end() ? Amount(*earn) : std::nullopt;
    if (!amount) {
        Log(where + "amount of " + typeName + " is not a whole number from 0; left out");
        return std::nullopt;
    }
    // The checked amount goes back to text because StepReward has one string for amounts and song
    // names alike; Reward parses it again.
    return NoteEventUI::StepReward{*type, std::to_string(*amount)};
}

bool HaveWonEventSong(const std::string& path) {
    const PlayerData* save = PlayerData::Instance.get();
    // Without a save the answer is false, so callers treat the song as not yet won.
    return save && save->HasWonEventSong(path);
}

}  // namespace

// ---------------------------------------------------------------- event data

std::optional<NoteEventUI::Steps> NoteEventUI::ReadSteps(const nlohmann::json& text) {
    // Entries after the third are accepted and ignored. A bad count rejects the whole list,
    // whereas a bad reward only drops itself.
    if (!text.is_array() || text.size() < 3) {
        Log("NoteEvent is not a list of three steps; the event has no steps");
        return std::nullopt;
    }
    Steps out;
    for (int k = 0; k < 3; ++k) {
        const auto& step = text[static_cast<std::size_t>(k)];
        auto count = step.is_object() ? step.find("count") : step.end();
        // Counts are truncated to whole notes; each step needs more than the one before.
        const bool number = step.is_object() && count != step.end() && count->is_number();
        const double c = number ? count->get<double>() : 0;
        const int previous = k == 0 ? 0 : out[static_cast<std::size_t>(k - 1)].count;
        // The comparison uses the truncated value: after a step of 10, a count of 10.9 becomes 10
        // and is refused, while 11 passes. Counts that start at 1 or more and strictly rise are
        // also what keeps ProgressOf from dividing by zero.
        if (!number || !(c >= 1 && c <= INT_MAX) || static_cast<int>(c) <= previous) {
            Log("NoteEvent step " + std::to_string(k + 1) +
                " has no count above the step before; the event has no steps");
            return std::nullopt;
        }
        Step& s = out[static_cast<std::size_t>(k)];
        s.count = static_cast<int>(c);
        auto earn = step.find("earn");
        // A step without a reward list stays valid; it can be reached and claimed but grants
        // nothing.
        if (earn == step.end() || !earn->is_array()) continue;
        for (const auto& r : *earn)
            if (auto reward = ReadReward(r, k + 1)) s.earn.push_back(*reward);
    }
    return out;
}

// Each step owns a third of the bar, filled in proportion to the notes within it. With counts 100,
// 250 and 500, 175 notes give 0.33 + 0.33 * 75 / 150 = 0.495 and one step reached. The counts must
// be positive and rising, as ReadSteps ensures. Negative notes count as 0.
NoteEventUI::Progress NoteEventUI::ProgressOf(int c, const std::array<int, 3>& t) {
    const auto f = [](int n) { return static_cast<float>(n); };
    if (c < t[0]) return {0.33f * f(std::max(c, 0)) / f(t[0]), 0};
    if (c < t[1]) return {0.33f + 0.33f * f(c - t[0]) / f(t[1] - t[0]), 1};
    // This branch stays at about 0.99 or below, so the bar is full only when the third count is
    // met.
    if (c < t[2]) return {0.66f + 0.33f * f(c - t[1]) / f(t[2] - t[1]), 2};
    return {1.0f, 3};
}

std::optional<NoteEventUI::EventSong> NoteEventUI::FindEventSong(const std::string& path) {
    // The list is checked before the path, so a malformed configuration is logged even when no
    // song is asked for. A null one is passed over silently.
    const nlohmann::json list = RemoteCfg::GetJson(RemoteKey::SongEvent);
    if (!list.is_array()) {
        if (!list.is_null()) Log("SongEvent is not a list; no event songs");
        return std::nullopt;
    }
    if (path.empty()) return std::nullopt;
    for (const auto& entry : list) {
        // The first row with the path wins; later duplicates are never reached.
        if (RemoteCfg::StringField(entry, "path") != path) continue;
        return EventSong{path, RemoteCfg::StringField(entry, "name"), RemoteCfg::StringField(entry, "author"),
                         RemoteCfg::StringField(entry, "background"), RemoteCfg::StringField(entry, "iap")};
    }
    return std::nullopt;
}

std::string NoteEventUI::BackgroundSprite(const EventSong& song) {
    // A background naming a "theme_" has no popup sprite of its own here, so it is treated like an
    // empty one and the caller keeps the default.
    if (song.background.empty() || song.background.find("theme_") != std::string::npos) return {};
    return "bg_popup_note_event_" + song.background;
}

std::shared_ptr<engine::gui::Sprite> NoteEventUI::EventSprite(const std::string& name) {
    const UISupport* ui = UISupport::Instance.get();
    // Also gives nullptr when UISupport or its atlas is absent, so callers must test the result.
    if (!ui || !ui->eventAtlas) return nullptr;
    return ui->eventAtlas->GetSprite(name);
}

std::optional<NoteEventUI::EventSong> NoteEventUI::DressSongPopup(PopupUI& popup,
                                                                  engine::Ref<engine::gui::Text>& name,
                                                                  engine::Ref<engine::gui::Text>& shadow,
                                                                  engine::Ref<engine::gui::Text>& author) {
    // The window must already be set, so call this after SettingWindow. It also belongs before
    // ShowPopup, so that the fade lists are trimmed before the entrance uses them.
    if (!popup.window) return std::nullopt;
    Transform& window = *popup.window;
    name = TextAt(window, "SongName");
    shadow = TextAt(window, "SongNameShadow");
    author = TextAt(window, "SongAuthor");
    if (popup.aniFade) {
        if (popup.background) std::erase(popup.aniFade->listImage, popup.background);
        if (shadow) std::erase(popup.aniFade->listText, shadow);
    }
    // The default background goes in first; a song with no sprite of its own, or one the atlas
    // lacks, then simply leaves it in place.
    engine::gui::Image* back = ImageAt(window, "Background");
    if (back)
        if (auto sprite = EventSprite("bg_popup_note_event_normal")) back->sprite = sprite;
    // The template's texts are cleared before the lookup, so a missing song leaves blanks and not
    // the template's wording.
    for (auto* t : {&name, &shadow, &author}) SetText(*t, "");
    const std::string path = GSetting::EventSongUnlocking ? GSetting::EventSongUnlocking->Path : "";
    auto song = FindEventSong(path);
    if (!song) {
        Log("No event song \"" + path + "\" in SongEvent");
        return std::nullopt;
    }
    SetText(name, song->name);
    SetText(shadow, song->name);
    SetText(author, song->author);
    const std::string sprite = BackgroundSprite(*song);
    if (!sprite.empty()) {
        Log("Event background " + sprite);
        if (auto s = EventSprite("bg_popup_note_event_" + song->background); s && back) back->sprite = s;
    }
    return song;
}

std::string NoteEventUI::DaysLeftText(double secondsLeft) {
    // An event already over counts as 0 seconds, and the upper bound keeps the cast within long
    // long.
    const double clamped = std::clamp(secondsLeft, 0.0, 1e15);
    const long long s = static_cast<long long>(clamped);
    // Days are rounded down, and the plural starts at two full days: 172800 seconds give 2 with
    // "DaysLeft", 172799 give 1 with "DayLeft". Zero days also use "DayLeft".
    return std::to_string(s / 86400) + " " +
           LocalizationManager::GetString(s > 172799 ? "DaysLeft" : "DayLeft");
}

// ---------------------------------------------------------------- the popup

NoteEventUI::NoteEventUI() {
    animate = PopUpAnimate::FADEIN;
    hasBtnClose = false;  // its close button has its own handler
    destroyOnClose = true;
    moveTime = 0.3f;
}

void NoteEventUI::Init() {
    // Set-up.
    SettingWindow();
    if (!instance) instance = this;
    // isEarn allows one claim per opening, and this is where it is cleared.
    isEarn = false;
    // Only the alpha differs from activeColor: the claim button turns half transparent when there
    // is nothing to claim.
    deactiveColor.a = 0.5f;
    data = RemoteCfg::GetJson(RemoteKey::NoteEvent);
    if (!window) return;
    Transform& w = *window;
    // The dim backdrop and the claim button's tint keep their own alpha through the fade.
    if (aniFade && background) std::erase(aniFade->listImage, background);
    sprFill = ImageAt(w, "Progress/Fill");
    objCongratulation = ObjectAt(w, "Congratulations");
    objDescription = ObjectAt(w, "Description");
    btnClaim = ButtonAt(w, "BtnClaim");
    btnDoubleRewards = ButtonAt(w, "BtnDoubleRewards");
    btnCloseSub = ButtonAt(w, "0.BtnClose");
    lbStatus = TextAt(w, "Status");
    txtRemainTime = TextAt(w, "RemainTime/Time");
    txtSongName = TextAt(w, "Progress/SongName");
    txtSongName1 = TextAt(w, "Progress/SongName1");
    txtSongAuthor = TextAt(w, "Progress/SongAuthor");
    if (btnClaim) btnClaim->onClick.AddListener([this] { BtnClaim_Click(); });
    if (btnDoubleRewards) {
        btnDoubleRewards->onClick.AddListener([this] { BtnDoubleRewards_Click(); });
        Show(btnDoubleRewards, false);
    }
    if (btnCloseSub) btnCloseSub->onClick.AddListener([this] { BtnCloseSub_Click(); });
    for (auto* t : {&txtSongName, &txtSongName1, &txtSongAuthor}) SetText(*t, "");
    engine::gui::Image* claimImage =
        btnClaim ? btnClaim->gameObject().GetComponent<engine::gui::Image>() : nullptr;
    if (aniFade && claimImage) std::erase(aniFade->listImage, claimImage);

    // The steps, none claimed or lit yet.
    const auto read = ReadSteps(data);
    // Malformed data leaves three empty steps with counts of 0, so the flag is needed to tell them
    // from real ones.
    wellFormed_ = read.has_value();
    steps_ = read.value_or(Steps{});
    for (int k = 0; k < 3; ++k) {
        rewards[static_cast<std::size_t>(k)] = w.Find("Progress/Step/" + std::to_string(k + 1));
        // The count is copied before the check for the step's object, so progress is right even if
        // the template lacks that step.
        notes[static_cast<std::size_t>(k)] = steps_[static_cast<std::size_t>(k)].count;
        Transform* step = rewards[static_cast<std::size_t>(k)].get();
        if (!step) continue;
        SetText(TextAt(*step, "Notes"), std::to_string(notes[static_cast<std::size_t>(k)]));
        for (const char* part : {"Gift/Border", "Gift/Highlight", "Gift/Finish", "Pin"})
            if (auto* go = ObjectAt(*step, part)) go->SetActive(false);
    }

    // Notes collected and the steps they reach.
    currNote = AchievementData::GetInt(AchievementType::NOTE_EVENT);
    // The saved mark is used to pick array entries, so it is held to 0..3 whatever the save
    // contains.
    lastEarn = std::clamp(AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN), 0, 3);
    SetText(lbStatus, LocalizationManager::GetString("YouHave") + " " + std::to_string(currNote) + "/" +
                          std::to_string(notes[2]) + " " + LocalizationManager::GetString("notes"));
    // With malformed steps all counts are 0, and ProgressOf would answer a full bar with three
    // steps reached. The default Progress keeps the bar empty and nothing claimable.
    const Progress progress = wellFormed_ ? ProgressOf(currNote, notes) : Progress{};
    earnPercent = progress.fill;
    currEarn = progress.reached;

    // Steps claimed before show as finished, also with exactly a step's notes.
    for (int k = 0; k < std::min(lastEarn, currEarn); ++k) ShowClaimed(k);

    // Something to claim or not.
    const bool claimable = lastEarn < currEarn;
    if (claimImage) claimImage->color = claimable ? activeColor : deactiveColor;
    if (objDescription)
        if (auto* text = objDescription->GetComponent<LocalizedText>())
            text->ChangeKey(claimable ? "NoteEventEarn" : "NoteEventNothingEarn");
    Show(objCongratulation, claimable);

    // Days left.
    SetText(txtRemainTime, DaysLeftText(GSetting::NoteEventEndTime - PlayerData::Now()));

    // The event song of the third step.
    for (const StepReward& r : steps_[2].earn) {
        if (r.earnType != Currency::SONG) continue;
        if (auto song = FindEventSong(r.value)) {
            // A song without an artist uses the separate "SongName1" text; otherwise name and
            // artist fill their own pair. All three were blanked above, so the unused layout stays
            // empty.
            if (song->author.empty()) {
                SetText(txtSongName1, song->name);
            } else {
                SetText(txtSongName, song->name);
                SetText(txtSongAuthor, song->author);
            }
        }
    }

    // Entrance, then the bar fills.
    if (sprFill) sprFill->fillAmount = 0;
    ShowPopup();
    StartCoroutine(FillBar());
}

engine::Routine NoteEventUI::FillBar() {
    co_await engine::WaitForSeconds(moveTime);
    std::array<bool, 3> lit{};
    // The callback keeps its own copy of lit, and mutable lets it change that copy between frames,
    // so each pin is switched on once.
    engine::Routine fill = UITween::Run(kFillTime, [this, lit](float t) mutable {
        const float now = UITween::Lerp(0, earnPercent, t);
        if (sprFill) sprFill->fillAmount = now;
        for (int k = 0; k < 3; ++k) {
            // The fill climbs no higher than earnPercent, so only the pins of reached steps light
            // up: a target of 0.495 lights the first alone.
            if (lit[static_cast<std::size_t>(k)] || now < kStepFill[k]) continue;
            lit[static_cast<std::size_t>(k)] = true;
            if (Transform* step = rewards[static_cast<std::size_t>(k)].get())
                if (auto* pin = ObjectAt(*step, "Pin")) pin->SetActive(true);
        }
    });
    co_await std::move(fill);
}

// Takes the step's index from 0. The closed box gives way to the finished mark, and a step missing
// from the template is skipped.
void NoteEventUI::ShowClaimed(int step) {
    Transform* t = rewards[static_cast<std::size_t>(step)].get();
    if (!t) return;
    for (const char* part : {"Gift/Border", "Gift/Highlight", "Gift/Box"})
        if (auto* go = ObjectAt(*t, part)) go->SetActive(false);
    if (auto* go = ObjectAt(*t, "Gift/Finish")) go->SetActive(true);
}

void NoteEventUI::BtnClaim_Click() {
    SoundManager::Play(SoundKey::CLICK);
    Claim(true);
}

bool NoteEventUI::Claim(bool report) {
    // Stops a second grant, whether from a repeated tap or from the video finishing after the
    // button was used.
    if (currEarn <= lastEarn || isEarn) return false;
    isEarn = true;
    // With lastEarn 1 and currEarn 3 this grants steps 2 and 3 and marks indexes 1 and 2 as
    // finished.
    for (int k = lastEarn + 1; k <= currEarn; ++k) {
        GrantStep(k);
        ShowClaimed(k - 1);
        if (report) AnalyticHelper::ClaimMusicEvent(k);
    }
    // The mark is stored after the loop, when all waiting steps have been granted. lastEarn
    // follows so that this popup agrees with the save.
    AchievementData::SetInt(AchievementType::NOTE_EVENT_EARN, currEarn);
    lastEarn = currEarn;
    if (btnClaim)
        if (auto* image = btnClaim->gameObject().GetComponent<engine::gui::Image>())
            image->color = deactiveColor;
    if (report) Log("currEarn " + std::to_string(currEarn));
    AfterClaim();
    return true;
}

void NoteEventUI::GrantStep(int step) {
    Transform* t = rewards[static_cast<std::size_t>(step - 1)].get();
    Transform* gift = t ? t->Find("Gift") : nullptr;
    // The gift's position is only where the icons start flying. Without a gift object they start
    // from the zero vector, and the reward is still granted.
    const engine::Vector3 from = gift ? reward_flight::AnimationPos(*gift) : engine::Vector3{};
    for (const StepReward& r : steps_[static_cast<std::size_t>(step - 1)].earn)
        Reward(r.earnType, r.value, from);
}

void NoteEventUI::AfterClaim() {
    // The third step ends the event until the next launch.
    if (currEarn == 3) GSetting::isEventNote = false;
    // The rest refreshes the home screen and has nothing to do elsewhere, such as over a run.
    if (!HomeController::Present()) return;
    // Song data is reloaded before the home screen rebuilds its list from it, so that the list
    // doesn't show the state before the claim.
    if (SongItemData::Instance) SongItemData::Instance->LoadData();
    if (HomeController* home = HomeController::Instance.get()) {
        home->LoadSong(true);
        home->LoadChallenge();
    }
}

void NoteEventUI::Reward(Currency currency, const std::string& value, engine::Vector3 sourcePos) {
    // An empty key means the currency has no stored balance. Such currencies fall through to the
    // song branch, and those other than SONG are granted nothing.
    if (const char* key = balance::Key(currency); *key) {
        PlayerData* save = PlayerData::Instance.get();
        const std::optional<int> amount = ParseInt(value);
        // ReadSteps has checked its amounts already, but this method is public and can be given
        // any text.
        if (!amount || *amount < 0) {
            Log("NoteEventUI: amount \"" + value + "\" is not a whole number from 0; nothing granted");
            return;
        }
        if (!save) return;
        if (Transform* bar = reward_flight::HeaderBar(currency))
            if (Transform* icon = bar->Find("Icon")) targetPos = reward_flight::AnimationPos(*icon);
        // The flight starts before the balance is written, and the flag for it is set only if
        // icons really fly. The amount is added either way.
        const bool flies = reward_flight::FlyToHeader(currency, sourcePos);
        if (flies && UISupport::Instance) UISupport::Instance->isPassShowCurrency = true;
        const long long now = balance::Of(currency);
        // The sum is made in long long and capped: 2147483000 + 1000 would be 2147484000, so
        // 2147483647 is stored. Adding in int would overflow.
        save->SetIntValue(key, static_cast<int>(std::min<long long>(now + *amount, INT_MAX)));
        return;
    }
    if (currency != Currency::SONG) return;
    // The song needs both a row in the configured list and a running event song. The row only
    // opens the way; the name and path saved below come from EventSongUnlocking.
    if (!FindEventSong(value) || !GSetting::EventSongUnlocking) return;
    GSetting::NoteEventUnlockSong = value;
    const Song& song = *GSetting::EventSongUnlocking;
    // A song already won ends here, so it is neither saved again nor announced by the popup.
    if (HaveWonEventSong(song.Path)) return;
    if (PlayerData* save = PlayerData::Instance.get()) save->UnlockEventSong(song.Name, song.Path);
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_UNLOCK_EVENT_SONG, 0);
}

// The tap grants nothing itself; the claim is made in OnAdsDone.
void NoteEventUI::BtnDoubleRewards_Click() {
    SoundManager::Play(SoundKey::CLICK);
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardAds(VIDEOREWARD::X2_NOTE_EVENT, nullptr, true);
    else
        Log("NoteEventUI: no video service");
}

void NoteEventUI::OnAdsDone() {
    // The video's reward is the claim itself, without the button's report; after a claim in
    // this opening there is nothing left to grant.
    Claim(false);
}

void NoteEventUI::BtnCloseSub_Click() {
    Close();
    // Over a run, closing also leaves for the home scene; without a GameController the popup just
    // closes.
    if (GameController::Instance) LoadLevel(UISupport::SCENE_HOME);
}
