/*
 * Fills one reusable row of the home list and answers its buttons. objectType picks the form: 0 is
 * a song, 1 the login banner, 2 the music-event banner. The caller sets objectType and songInfor
 * and then calls Init, which paints the picture, finds and resets the children, wires the buttons
 * once, and branches into the song layout or the banner. A song row is laid out from the save, the
 * remote configuration and the shared song list, and the click handlers read songInfor at the
 * moment of the tap, so a reused row acts on its current song.
 */
#include "ui/SongObject.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/LocalizedText.h"
#include "data/PlayerData.h"
#include "data/PlayerDataText.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "engine/core/Log.h"
#include "engine/gui/SpriteAtlas.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/LeaderBoardManager.h"
#include "songs/SoundManager.h"
#include "ui/CurrencyLook.h"
#include "ui/HomeController.h"
#include "ui/PremiumShop.h"
#include "ui/ShopLook.h"
#include "ui/UIParts.h"
#include "ui/UISupport.h"
#include "ui/WindowLook.h"

using engine::Color;
using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Transform;
using engine::gui::Button;
using engine::gui::Image;
using engine::gui::Sprite;
using engine::gui::Text;
using ui_parts::ChildObject;
using ui_parts::ChildOf;
using ui_parts::SetText;
using ui_parts::Show;
using ui_parts::Shown;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kLockedName{1, 1, 1, 0.5f};
constexpr Color kLockedLevel{1, 1, 1, 0.3f};
constexpr Color kNewLabel{0.02745098f, 0.49803922f, 0.60784316f, 1};
// The card colours while the song pictures are not drawn yet.
constexpr Color kCard{0.16f, 0.19f, 0.33f, 1};
constexpr Color kLockedCard{0.12f, 0.13f, 0.22f, 1};

// A picture by name; until the art has it, a plain sprite of that name stands in, so the
// row still says which state it shows.
std::shared_ptr<Sprite> Named(std::shared_ptr<Sprite> found, const std::string& name) {
    if (found) return found;
    auto stand = std::make_shared<Sprite>();
    stand->name = name;
    return stand;
}

// The home screen's pictures: row states, labels, badges and event pictures by name.
std::shared_ptr<Sprite> HomeSprite(const std::string& name) {
    const HomeController* home = HomeController::Instance.get();
    return Named(home && home->uiAtlas ? home->uiAtlas->GetSprite(name) : nullptr, name);
}

// The song picture of a theme, "song_<theme>" until the home has it.
std::shared_ptr<Sprite> SongSprite(int theme) {
    const HomeController* home = HomeController::Instance.get();
    const bool known = home && theme >= 0 && theme < static_cast<int>(home->songSprites.size());
    return Named(known ? home->songSprites[static_cast<std::size_t>(theme)] : nullptr,
                 "song_" + std::to_string(theme));
}

std::shared_ptr<Sprite> SongDisable() {
    const HomeController* home = HomeController::Instance.get();
    return Named(home && !home->songDisable.empty() ? home->songDisable.front() : nullptr, "song_disable");
}

// How a stand-in picture shows its state until the art has it; a real picture is drawn as it is.
std::optional<Color> StandInTint(const std::string& name) {
    // Built once and looked up by sprite name. A name that is not listed gives no tint, and Paint
    // then falls back to the caller's colour.
    static const std::map<std::string, Color> tints = {
        {"star_home_gray", {0.42f, 0.44f, 0.52f, 1}},
        {"star_home_bright", {1, 0.8f, 0.2f, 1}},
        {"icon_gold", {1, 0.8f, 0.2f, 1}},
        {"icon_diamond", {0.35f, 0.8f, 1, 1}},
        {"icon_live", {0.93f, 0.3f, 0.38f, 1}},
        {"song_lock", {0, 0, 0, 0.22f}},
        {"song_unlock", {1, 1, 1, 0.1f}},
        {"song_unlock_event", {0.62f, 0.4f, 1, 0.25f}},
        {"label_hot", {0.93f, 0.3f, 0.38f, 1}},
        {"label_new", {1, 1, 1, 1}},
    };
    auto it = tints.find(name);
    return it == tints.end() ? std::nullopt : std::optional<Color>(it->second);
}

// Sets picture and colour together. A picture with pixels is drawn in white, a listed name takes
// its tint, and otherwise the standIn colour is used: song_note_event is not listed, so it gets
// kCard. With none of these the image keeps its earlier colour.
void Paint(Image* img, std::shared_ptr<Sprite> sprite, std::optional<Color> standIn = std::nullopt) {
    if (!img || !sprite) return;
    if (sprite->pixels)
        img->color = Color::White();
    else if (auto tint = StandInTint(sprite->name))
        img->color = *tint;
    else if (standIn)
        img->color = *standIn;
    // Moved last, because the tint lookup above still reads the sprite's name.
    img->sprite = std::move(sprite);
}

PlayerData* Save() {
    return PlayerData::Instance.get();
}

// Without a save every song reads as locked.
bool IsUnlocked(const std::string& path) {
    PlayerData* pd = Save();
    return pd && pd->IsUnlockedLevel(path);
}

bool IsWonEventSong(const std::string& path) {
    PlayerData* pd = Save();
    return pd && pd->HasWonEventSong(path);
}

// The configuration's event-song list; anything but a list reads as empty.
nlohmann::json SongEventList() {
    nlohmann::json list = RemoteCfg::GetJson(RemoteKey::SongEvent);
    if (!list.is_array()) {
        // A null value passes without a log line, as the setting may simply be absent; any other
        // type that is not a list is reported.
        if (!list.is_null()) Log("SongEvent is not a list; no event songs");
        return nlohmann::json::array();
    }
    return list;
}

}  // namespace

// ---------------------------------------------------------------- layout

void SongObject::Init() {
    // Comes before everything else so that a rank answer still on its way for the previous layout
    // no longer matches and is dropped.
    ++layoutGeneration_;
    if (objectType == 0) songId = songInfor.Level;

    songImg = ChildOf<Image>(&transform(), "Picture");
    if (objectType == 2) {
        Paint(songImg.get(), HomeSprite("song_note_event"), kCard);
        // Once per home screen.
        if (HomeController* home = HomeController::Instance.get(); home && !home->isSendShowBanner) {
            home->isSendShowBanner = true;
            AnalyticHelper::MusicEventShowBanner();
        }
    } else if (objectType == 1) {
        Paint(songImg.get(), HomeSprite("facebook_loggedin"), kCard);
    } else {
        int theme = songInfor.Theme;
        // Theme carries a flag in its hundreds: 103 means picture 3 with isShowTheme set, while 3
        // means the same picture without it.
        isShowTheme = theme > 99;
        if (isShowTheme) theme -= 100;
        // Tested after the 100 is taken off. A number above the highest known theme falls back to
        // picture 1 and loses the flag, without a log line.
        if (theme > GSetting::MaxThemeId) {
            isShowTheme = false;
            theme = 1;
        }
        // Only a value that was negative in the song data gets here, since 100 is subtracted from
        // nothing smaller than 100.
        if (theme < 0) {
            Log("Theme out of range: " + std::to_string(songInfor.Theme) + " for " + songInfor.Path);
            isShowTheme = false;
            theme = 1;
        }
        Paint(songImg.get(), SongSprite(theme), kCard);
    }

    // With star unlocking switched off, a star-priced song costs one video instead. This has to
    // happen before the layout, which chooses the buttons by PriceType.
    if (objectType == 0 && !RemoteCfg::GetBool(RemoteKey::ActiveSongUnlock) &&
        songInfor.PriceType == Currency::STAR) {
        songInfor.PriceType = Currency::ADS;
        songInfor.Price = 1;
        WriteBackStarPrice();
    }

    FindChildren();
    // LayoutStarPriced moves this button to x 360, so a row reused for another song must get its
    // normal place back.
    if (btnTry) btnTry->transform().SetLocalPosition({133, -55, 0});
    Show(btnPlay, true);
    // Hides what an earlier song may have left on. The layout code below mostly switches on only
    // the marks it needs and relies on this clean start.
    for (const auto& obj :
         {objComingSoon, objEventSong, objUnlockBySong, objNoteEvent, objNoteEventId, objLabel})
        Show(obj, false);
    Show(objChallenge, false);
    Show(btnNoteEvent, false);
    Show(btnUnlockNote, false);

    // Listeners add up, so wiring again on each reuse would make one tap run its handler several
    // times. FindChildren must have run before this.
    if (!isLoaded) {
        WireButtons();
        isLoaded = true;
    }
    Show(btnTry, false);

    if (objectType == 2 || objectType == 1) {
        Show(songName, false);
        Show(border, false);
        Show(songLevel, false);
        if (starsTransform) starsTransform->gameObject().SetActive(false);
        for (const auto& b : {btnPlay, btnTry, btnUnlock, btnUnlockAds, btnRanking}) Show(b, false);
        Show(btnFacebookLogin, objectType == 1);
        SetText(songIdCount, "");
        if (objectType == 2) {
            Show(objNoteEvent, true);
            LoadNoteEvent();
        } else {
            std::string earn = "5";
            // The label shows the first achievement's Earn, or +5 while the achievement list is
            // still empty.
            if (!GSetting::ListAchievement.empty())
                earn = std::to_string(GSetting::ListAchievement.front().Earn);
            SetText(lbEarnLogin, "+" + earn);
        }
    } else {
        LayoutSongRow();
    }

    // Runs after the layout because LayoutLocked turns the difficulty on. Star-priced rows are
    // left out, as their layout has already hidden it.
    if (!RemoteCfg::GetBool(RemoteKey::ActiveSongDifficult) && songInfor.PriceType != Currency::STAR)
        Show(songLevel, false);
    // A banner holds no song of its own: it asks for no rank.
    if (objectType == 0) RequestRank();
}

// Copies the changed price into the shared list, so that code reading the song from there agrees
// with this row. There is no early exit: each entry with this path is changed, duplicates
// included.
void SongObject::WriteBackStarPrice() {
    for (Song& s : GSetting::ListSong) {
        if (s.Path != songInfor.Path) continue;
        s.PriceType = Currency::ADS;
        s.Price = 1;
    }
}

void SongObject::FindChildren() {
    const Transform* root = &transform();
    songIdCount = ChildOf<Text>(root, "Id");
    border = ChildOf<Image>(root, "Border");
    songName = ChildOf<Text>(root, "SongName");
    songLevel = ChildOf<Text>(root, "Level");
    if (songLevel) {
        if (auto* lt = songLevel->gameObject().GetComponent<LocalizedText>()) lt->SetEnabled(true);
    }
    starsTransform = root->Find("Stars");
    // All three slots are assigned on each pass. A missing star leaves an empty reference, which
    // Paint and ShowStars skip.
    for (int i = 0; i < 3; ++i) {
        Transform* star =
            starsTransform && i < starsTransform->childCount() ? starsTransform->GetChild(i) : nullptr;
        stars[static_cast<std::size_t>(i)] =
            star ? Ref<Image>(star->gameObject().GetComponent<Image>()) : Ref<Image>();
    }
    btnPlay = ChildOf<Button>(root, "BtnPlay");
    btnTry = ChildOf<Button>(root, "BtnTry");
    btnUnlock = ChildOf<Button>(root, "BtnUnlock");
    btnUnlockAds = ChildOf<Button>(root, "BtnUnlockAds");
    btnRanking = ChildOf<Button>(root, "BtnRanking");
    btnFacebookLogin = ChildOf<Button>(root, "BtnFacebookLogin");
    objComingSoon = ChildObject(root, "ComingSoon");
    lbEarnLogin = ChildOf<Text>(root, "BtnFacebookLogin/Achievement/Lb");
    objChallenge = ChildOf<Image>(root, "Challenge");
    objUnlockBySong = ChildObject(root, "ObjUnlockBySong");
    objEventSong = ChildObject(root, "NoteEvent");
    objNoteEvent = ChildObject(root, "ObjNoteEvent");
    objNoteEventId = ChildObject(root, "ObjNoteEventId");
    // The same object as objNoteEvent, taken as a button: the whole banner is the tap area, so
    // showing or hiding one does so for both.
    btnNoteEvent = ChildOf<Button>(root, "ObjNoteEvent");
    btnUnlockNote = ChildOf<Button>(root, "BtnUnlockNote");
    txtSongName = ChildOf<Text>(root, "ObjNoteEvent/SongName");
    txtSongAuthor = ChildOf<Text>(root, "ObjNoteEvent/SongAuthor");
    txtSongName1 = ChildOf<Text>(root, "ObjNoteEvent/SongName1");
    txtRemainTime = ChildOf<Text>(root, "ObjNoteEvent/Time");
    objLabel = ChildObject(root, "ObjLabel");
    lbLabel = ChildOf<Text>(root, "ObjLabel/Lb");
    lbRanking = ChildOf<Text>(root, "BtnRanking/Value");
}

// A prefab without one of the buttons is accepted, since missing ones are skipped. The handlers
// capture only the row, which is why a new song needs no new wiring.
void SongObject::WireButtons() {
    auto wire = [](const Ref<Button>& b, auto fn) {
        if (b) b->onClick.AddListener(fn);
    };
    wire(btnPlay, [this] { BtnPlay_Click(); });
    wire(btnTry, [this] { BtnTry_Click(); });
    wire(btnUnlock, [this] { BtnUnlock_Click(); });
    wire(btnUnlockAds, [this] { BtnUnlockAds_Click(); });
    wire(btnRanking, [this] { BtnRanking_Click(); });
    wire(btnFacebookLogin, [this] { BtnFacebookLogin_Click(); });
    wire(btnNoteEvent, [this] { BtnNoteEvent_Click(); });
    wire(btnUnlockNote, [this] { BtnBuyEventSong_Click(); });
}

void SongObject::LayoutSongRow() {
    const std::string& path = songInfor.Path;
    // A free song is unlocked in the save simply by being laid out. It must come before the
    // IsUnlocked test further down, so the row already appears unlocked in this pass.
    if (songInfor.PriceType == Currency::NONE && !IsUnlocked(path)) {
        Log("Unlock Path: " + path);
        if (PlayerData* pd = Save()) pd->UnlockLevel(path);
    }
    Show(songName, true);
    Show(btnFacebookLogin, false);

    // The shown number is the list position with several groups taken off. For index 9 it starts
    // at 10; two unlocked event songs make it 8, a running event with at most two steps earned
    // makes it 7, and one popular song (Level -1) makes it 6. A result below 1 shows no number.
    int n = SongItemData::GetIndexByPath(path) + 1;
    if (PlayerData* pd = Save(); pd && !pd->UnlockedEventSong.empty())
        n -= static_cast<int>(pd->UnlockedEventSong.size());
    if (GSetting::isEventNote && AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) <= 2) n -= 1;
    if (RemoteCfg::GetBool(RemoteKey::ActivePopularSong))
        n -= static_cast<int>(std::count_if(GSetting::ListSong.begin(), GSetting::ListSong.end(),
                                            [](const Song& s) { return s.Level == -1; }));
    SetText(songIdCount, n >= 1 ? std::to_string(n) : std::string());

    Show(border, true);
    if (songInfor.PriceType == Currency::NOTE || IsWonEventSong(path)) Show(objEventSong, true);
    // Has to run before the label is decided, because a visible challenge mark can suppress the
    // label.
    CheckChallenge();

    if (IsUnlocked(path)) {
        if (songName) songName->color = kWhite;
        Paint(border.get(), HomeSprite("song_unlock"));
        Show(songLevel, false);
        ShowStars();
        Show(btnPlay, true);
        Show(btnRanking, true);
        for (const auto& b : {btnTry, btnUnlock, btnUnlockAds}) Show(b, false);
    } else {
        LayoutLocked();
        // Placed after LayoutLocked, since the event layout may have hidden this mark; a Level of
        // -1 shows it again.
        if (songInfor.Level == -1) Show(objEventSong, true);
    }

    SetText(songName, songInfor.Name);
    if (RemoteCfg::GetBool(RemoteKey::ActiveHotTag) && !songInfor.Label.empty()) {
        const bool badge = Shown(objChallenge) || Shown(objEventSong);
        // A label without an end date is shown even beside a badge. One with an end date needs the
        // date to be ahead and neither the challenge nor the event mark to be visible.
        if (songInfor.LabelEnd.empty() || (LabelStillRunning() && !badge)) ShowLabel();
    }
}

void SongObject::ShowStars() {
    if (starsTransform) starsTransform->gameObject().SetActive(true);
    // All stars go gray first and the earned ones are then painted over, so a reused row keeps
    // none from its last song. Without a save they stay gray.
    for (const auto& s : stars) Paint(s.get(), window_look::UISprite("star_home_gray"));
    PlayerData* pd = Save();
    if (!pd) return;
    for (const SongScore& score : pd->ListSongScore) {
        if (score.Path != songInfor.Path) continue;
        Log(score.Path + " = " + std::to_string(score.Star));
        // Only three stars exist, so the saved number is held to 0..3 before it is used as a loop
        // bound: a saved 5 lights three stars and is logged. The first score entry for the path
        // decides.
        const int bright = std::clamp(score.Star, 0, 3);
        if (bright != score.Star)
            Log("Stars out of range for " + score.Path + "; shown as " + std::to_string(bright));
        for (int i = 0; i < bright; ++i)
            if (stars[static_cast<std::size_t>(i)])
                Paint(stars[static_cast<std::size_t>(i)].get(), window_look::UISprite("star_home_bright"));
        break;
    }
}

void SongObject::LayoutLocked() {
    if (songName) songName->color = kLockedName;
    if (songLevel) songLevel->color = kLockedLevel;
    // Looks at the raw Theme, not the reduced one: a song with theme 3 gets the common disabled
    // picture while locked, but one with 103 keeps its own picture.
    if (songInfor.Theme <= 99 && songImg) {
        Paint(songImg.get(), SongDisable(), kLockedCard);
    }
    Paint(border.get(), HomeSprite("song_lock"));
    Show(songLevel, true);
    if (songLevel) {
        // With a LocalizedText on the label the key goes to that component; without one the
        // translated word is written directly.
        if (auto* lt = songLevel->gameObject().GetComponent<LocalizedText>())
            lt->ChangeKey(songInfor.Difficulty);
        else
            songLevel->text = LocalizationManager::GetString(songInfor.Difficulty);
    }
    if (starsTransform) starsTransform->gameObject().SetActive(false);

    const bool tryOffered = RemoteCfg::GetBool(RemoteKey::ActiveTryPlay) && songInfor.TryPlay;
    // Each case has to set all five buttons. Init resets only play and try, so an unlock, video or
    // ranking button left out here would keep the state of the row's previous song.
    switch (songInfor.PriceType) {
        case Currency::STAR:
            LayoutStarPriced();
            break;
        case Currency::NOTE:
            LayoutEventSong();
            break;
        case Currency::COMING_SOON:
            for (const auto& b : {btnPlay, btnTry, btnUnlock, btnUnlockAds, btnRanking}) Show(b, false);
            Show(objComingSoon, true);
            break;
        case Currency::ADS:
            for (const auto& b : {btnPlay, btnTry, btnUnlock, btnRanking}) Show(b, false);
            Show(btnUnlockAds, true);
            break;
        default: {
            Show(btnPlay, false);
            Show(btnTry, tryOffered);
            Show(btnUnlock, true);
            if (btnUnlock) {
                SetText(ChildOf<Text>(&btnUnlock->transform(), "value"), std::to_string(songInfor.Price));
                const std::string icon = currency_look::CurrencyIcon(songInfor.PriceType);
                // When the currency has no icon name the picture already on the button stays.
                if (auto img = ChildOf<Image>(&btnUnlock->transform(), "icon"); img && !icon.empty())
                    Paint(img.get(), window_look::UISprite(icon));
            }
            Show(btnUnlockAds, false);
            Show(btnRanking, false);
            break;
        }
    }
}

void SongObject::LayoutStarPriced() {
    Show(btnPlay, false);
    Show(btnTry, RemoteCfg::GetBool(RemoteKey::ActiveTryPlay) && songInfor.TryPlay);
    for (const auto& b : {btnUnlock, btnUnlockAds, btnRanking}) Show(b, false);
    if (btnTry) btnTry->transform().SetLocalPosition({360, -55, 0});
    Show(songLevel, false);
    SetText(songLevel, "");
    Show(objUnlockBySong, true);

    // Names the song whose stars open this one. A song without SongUnlock, or with a path that is
    // not in the list, leaves the name empty and the row still lays out.
    std::string unlockName;
    if (RemoteCfg::GetBool(RemoteKey::ActiveSongUnlock)) {
        const std::string unlockPath = songInfor.SongUnlock.value_or("");
        Log(unlockPath);
        for (const Song& s : GSetting::ListSong) {
            if (s.Path != unlockPath) continue;
            unlockName = s.Name;
            Log(unlockName);
            break;
        }
    }
    Log("PRICE: " + std::to_string(songInfor.Price));
    if (!objUnlockBySong) return;
    // The texts are told apart by order alone: the first takes the star requirement and the second
    // the song's name, so reordering the children would swap them.
    std::vector<Text*> texts = objUnlockBySong->GetComponentsInChildren<Text>(true);
    static const char* const kRequire[] = {"REQUIRE_1_STAR", "REQUIRE_2_STAR", "REQUIRE_3_STAR"};
    // The range check guards the array index. Price 2 reads entry 1, REQUIRE_2_STAR; a price
    // outside 1..3 leaves the text as it was.
    if (texts.size() >= 1 && songInfor.Price >= 1 && songInfor.Price <= 3)
        texts[0]->text = LocalizationManager::GetString(kRequire[songInfor.Price - 1]);
    if (texts.size() >= 2) texts[1]->text = unlockName;
}

// Builds the picture name from the event list, then chooses between the won and the locked look.
// No entry gives song_event_song_0, a plain background is put after song_event_, and a background
// containing theme_ with theme 4 gives song_4. The loop does not stop at a match, so the last
// entry for the path wins.
void SongObject::LayoutEventSong() {
    std::string prefix = "song_event_";
    std::string bgName = "song_0";
    bool fromTheme = false;
    for (const auto& entry : SongEventList()) {
        if (RemoteCfg::StringField(entry, "path") != songInfor.Path) continue;
        const std::string background = RemoteCfg::StringField(entry, "background");
        if (background.find("theme_") != std::string::npos) {
            int theme = 0;
            // A theme that is missing or not a number reads as 0, giving song_0.
            if (auto it = entry.find("theme"); it != entry.end() && it->is_number()) theme = it->get<int>();
            bgName = "song_" + std::to_string(theme);
            prefix.clear();
            fromTheme = true;
        } else {
            bgName = background;
            prefix = "song_event_";
            fromTheme = false;
        }
    }
    Log("bgName " + bgName);
    Paint(songImg.get(), HomeSprite(prefix + bgName), kCard);
    Show(objNoteEventId, true);

    // Reached only when the path is not in the unlocked levels, so winning is a second way to make
    // a song playable, and this branch repeats the unlocked look for it.
    if (IsWonEventSong(songInfor.Path)) {
        Show(btnPlay, true);
        for (const auto& b : {btnTry, btnUnlock, btnUnlockAds, btnRanking, btnUnlockNote}) Show(b, false);
        Show(objNoteEvent, false);
        Show(objEventSong, false);
        if (songName) songName->color = kWhite;
        Paint(border.get(), HomeSprite("song_unlock_event"));
        Show(songLevel, false);
        ShowStars();
    } else {
        // A song whose picture comes from a theme offers no try, whatever the configuration says.
        Show(btnTry, RemoteCfg::GetBool(RemoteKey::ActiveTryPlayEventSong) && !fromTheme);
        for (const auto& b : {btnPlay, btnUnlock, btnUnlockAds, btnRanking}) Show(b, false);
        Show(objNoteEvent, false);
        Show(objEventSong, true);
        Show(btnUnlockNote, true);
        if (btnUnlockNote)
            SetText(ChildOf<Text>(&btnUnlockNote->transform(), "value"), std::to_string(songInfor.Price));
    }
}

// Decides for a label with an end date only. The comparison is strict, so the label is over at the
// end moment itself, and a date that cannot be parsed counts as past rather than leaving the label
// up for good.
bool SongObject::LabelStillRunning() const {
    try {
        const double end = PlayerData::DTimeToUTime(save_text::ParseIsoDateTime(songInfor.LabelEnd));
        return PlayerData::Now() < end;
    } catch (const std::exception& e) {
        Log("LabelEnd of " + songInfor.Path + " does not read (" + e.what() + "); the label has ended");
        return false;
    }
}

void SongObject::ShowLabel() {
    Show(objLabel, true);
    SetText(lbLabel, LocalizationManager::GetString(songInfor.Label));
    // Only HOT has its own look. Any other label gets the label_new picture and text colour but
    // still shows its own translated word.
    const bool hot = songInfor.Label == "HOT";
    if (objLabel) {
        if (auto* img = objLabel->GetComponent<Image>())
            Paint(img, HomeSprite(hot ? "label_hot" : "label_new"));
    }
    if (lbLabel) lbLabel->color = hot ? kWhite : kNewLabel;
}

// Shows the challenge mark on the one song named in the save. Init has already hidden it, so an
// early return means no mark.
void SongObject::CheckChallenge() {
    if (objectType != 0) return;
    PlayerData* pd = Save();
    if (AchievementData::GetInt(AchievementType::ACTIVE_CHALLENGE) != 1 || !pd || pd->CurrChallenge.empty() ||
        !GSetting::CurrentChallenge)
        return;
    if (songInfor.Path == pd->CurrChallenge && objChallenge) {
        objChallenge->gameObject().SetActive(true);
        Paint(objChallenge.get(), HomeSprite("song_challenge"));
        if (auto title = ChildOf<Image>(&objChallenge->transform(), "Challenge"))
            Paint(title.get(), HomeSprite("song_challenge_title"));
    }
    // Once Cap and Earn are both 3 the mark is taken away again, even from the matching song.
    if (GSetting::CurrentChallenge->Cap == 3 && GSetting::CurrentChallenge->Earn == 3)
        Show(objChallenge, false);
}

void SongObject::RequestRank() {
    const std::string board = LeaderBoardManager::BoardIdOf(songInfor);
    // A song without a board sends no request, and the rank text stays as it is.
    if (board.empty()) return;
    // The answer may come after the row shows another song or is gone: it lands only on
    // this very layout.
    Ref<SongObject> self(this);
    // Kept by value in the callback. If the request leaves at generation 5 and the row is laid out
    // again, the member is 6 when the answer arrives and the answer is ignored.
    const std::uint64_t generation = layoutGeneration_;
    LeaderBoardManager::Instance().GetUserRank(
        [self, generation](int rank) {
            if (!self || self->layoutGeneration_ != generation || !self->lbRanking) return;
            // A rank of zero or less is no real place and is shown as 9999.
            self->lbRanking->text = rank <= 0 ? "9999" : std::to_string(rank);
        },
        board);
}

// ---------------------------------------------------------------- music-event banner

void SongObject::LoadNoteEvent() {
    data = RemoteCfg::GetJson(RemoteKey::NoteEvent);
    const Transform* root = objNoteEvent ? &objNoteEvent->transform() : nullptr;
    sprFill = ChildOf<Image>(root, "Fill");
    for (int k = 0; k < 3; ++k)
        rewards[static_cast<std::size_t>(k)] = root ? root->Find("Step/" + std::to_string(k + 1)) : nullptr;

    // Three steps with rising positive counts, or the banner shows an empty event.
    bool wellFormed = data.is_array() && data.size() >= 3;
    // Stops at the first bad step, so notes[k - 1] is always a count accepted just before. Counts
    // 100, 300, 200 fail at the third step because 200 does not exceed 300.
    for (int k = 0; wellFormed && k < 3; ++k) {
        const auto& step = data[static_cast<std::size_t>(k)];
        auto it = step.is_object() ? step.find("count") : step.end();
        wellFormed = step.is_object() && it != step.end() && it->is_number_integer() && it->get<int>() > 0 &&
                     (k == 0 || it->get<int>() > notes[static_cast<std::size_t>(k - 1)]);
        if (wellFormed) notes[static_cast<std::size_t>(k)] = it->get<int>();
    }
    if (!wellFormed) {
        Log("NoteEvent is not three steps with rising counts; the banner shows no event");
        // Steps accepted before the bad one are already stored, so all three are cleared to keep a
        // half-read event off the banner.
        notes = {0, 0, 0};
        data = nlohmann::json::array();
    }
    for (int k = 0; k < 3; ++k) {
        const Transform* step = rewards[static_cast<std::size_t>(k)].get();
        SetText(ChildOf<Text>(step, "Notes"), std::to_string(notes[static_cast<std::size_t>(k)]));
        for (const char* part : {"Gift/Border", "Gift/Highlight", "Gift/Finish"})
            Show(ChildObject(step, part), false);
    }
    currNote = AchievementData::GetInt(AchievementType::NOTE_EVENT);
    lastEarn = AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN);

    float fill = 0;
    currEarn = 0;
    // Each of the first two steps spans 0.33 of the bar and the third runs from 0.66 up to 0.99.
    // With counts 100, 200, 400 and 150 notes the fill is 0.33 + 0.33 * 50 / 100 = 0.495 and
    // currEarn is 1. The rising, positive counts checked above keep every divisor above zero.
    if (wellFormed) {
        const float c1 = static_cast<float>(notes[0]), c2 = static_cast<float>(notes[1]),
                    c3 = static_cast<float>(notes[2]), n = static_cast<float>(currNote);
        if (n < c1) {
            fill = 0.33f * n / c1;
        } else if (n < c2) {
            fill = 0.33f + 0.33f * (n - c1) / (c2 - c1);
            currEarn = 1;
        } else if (n < c3) {
            fill = 0.66f + 0.33f * (n - c2) / (c3 - c2);
            currEarn = 2;
        } else {
            // Assigned as exactly 1 and not computed, which is why the comparisons with 1.0f
            // further down are reliable.
            fill = 1;
            currEarn = 3;
        }
    }
    earnPercent = fill;

    auto gift = [this](int k) { return ChildOf<Image>(rewards[static_cast<std::size_t>(k)].get(), "Gift"); };
    // A reached gift has activeColor while lastEarn is below its step and deactiveColor
    // afterwards. With fill 0.7 and lastEarn 1, the first gift is inactive and the second active.
    auto colourGift = [&](int k, bool claimable) {
        if (auto g = gift(k)) g->color = claimable ? activeColor : deactiveColor;
    };
    if (fill > 0.33f) colourGift(0, lastEarn < 1);
    if (fill > 0.66f) colourGift(1, lastEarn < 2);
    if (fill == 1.0f) colourGift(2, lastEarn < 3);

    if (sprFill) sprFill->fillAmount = fill;
    auto pin = [this](int k, bool on) {
        Show(ChildObject(rewards[static_cast<std::size_t>(k)].get(), "Pin"), on);
    };
    if (fill == 1.0f) {
        for (int k = 0; k < 3; ++k) pin(k, true);
    } else if (fill >= 0.66f) {
        pin(0, true);
        pin(1, true);
        pin(2, false);
    } else if (fill >= 0.33f) {
        pin(0, true);
        pin(1, false);
        pin(2, false);
    }

    SetText(txtSongName, "");
    SetText(txtSongName1, "");
    SetText(txtSongAuthor, "");
    // The banner names the song given by the third step. Its earn list holds only a path, so the
    // name and author are looked up in the event-song list, and if several match, the later one
    // overwrites the text.
    if (wellFormed && data[2].contains("earn") && data[2]["earn"].is_array()) {
        const nlohmann::json songEvents = SongEventList();
        for (const auto& reward : data[2]["earn"]) {
            if (RemoteCfg::StringField(reward, "earnType") != "SONG") continue;
            const std::string path = RemoteCfg::StringField(reward, "earn");
            for (const auto& entry : songEvents) {
                if (RemoteCfg::StringField(entry, "path") != path) continue;
                const std::string author = RemoteCfg::StringField(entry, "author");
                // A song without an author uses the separate SongName1 text; otherwise the name
                // and author texts are filled as a pair.
                if (author.empty()) {
                    SetText(txtSongName1, RemoteCfg::StringField(entry, "name"));
                } else {
                    SetText(txtSongName, RemoteCfg::StringField(entry, "name"));
                    SetText(txtSongAuthor, author);
                }
            }
        }
    }

    // An event that has ended counts as zero time left. The upper bound keeps the conversion to a
    // whole number within range for a very distant end time.
    const double left = std::max(0.0, GSetting::NoteEventEndTime - PlayerData::Now());
    const long long s = static_cast<long long>(std::min(left, 1e15));
    // Whole days, rounded down: 200000 seconds give 2 with DaysLeft, 100000 give 1 with DayLeft,
    // and anything under a day gives 0.
    SetText(txtRemainTime, std::to_string(s / 86400) + " " +
                               LocalizationManager::GetString(s >= 172800 ? "DaysLeft" : "DayLeft"));
}

// ---------------------------------------------------------------- buttons

void SongObject::BtnPlay_Click() {
    // Blocks a second start only while PlaySong is still running, as the flag is cleared at the
    // end of this same call.
    if (isPlayClick) return;
    isPlayClick = true;
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("song_play");
    // A copy, so the path stays the same for the call and the log even if starting the song causes
    // this row to be laid out anew.
    const std::string path = songInfor.Path;
    if (HomeController::Instance)
        HomeController::Instance->PlaySong(path, true);
    else
        Log("SongObject: no home screen to start " + path);
    isPlayClick = false;
}

// Buys the song with lives, diamonds or gold and starts it at once. Any other price type stops
// after the click sound and report. When the balance is too small the shop for that currency opens
// and nothing is charged.
void SongObject::BtnUnlock_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("song_unlock");
    PlayerData* pd = Save();
    const Currency type = songInfor.PriceType;
    if (!pd || (type != Currency::LIVE && type != Currency::DIAMOND && type != Currency::GOLD)) return;
    // A negative price would pass the balance test and pay the player: 500 less -300 is 800.
    if (songInfor.Price < 0) {
        Log("Refused unlock of " + songInfor.Path + ": price " + std::to_string(songInfor.Price));
        return;
    }
    const int balance = type == Currency::LIVE      ? pd->Live
                        : type == Currency::DIAMOND ? pd->Diamond
                                                    : pd->Gold;
    if (balance < songInfor.Price) {
        PremiumShop::OpenCurrencyShop(type);
        return;
    }
    // The key has to name the same currency as the balance read above, because the new total is
    // written whole and would otherwise overwrite a different one.
    const char* key = type == Currency::LIVE      ? "PlayerLive"
                      : type == Currency::DIAMOND ? "PlayerDiamond"
                                                  : "PlayerGold";
    pd->SetIntValue(key, balance - songInfor.Price);
    pd->UnlockLevel(songInfor.Path);
    // Lives raise no achievement; only diamonds and gold do.
    if (type == Currency::DIAMOND) AchievementData::Raise(AchievementType::UNLOCK_SONG_BY_DIAMOND);
    if (type == Currency::GOLD) AchievementData::Raise(AchievementType::UNLOCK_SONG_BY_GOLD);
    AnalyticHelper::Item_Buy(songInfor.Name, "SONG", static_cast<float>(songInfor.Price), type);
    BtnPlay_Click();
}

void SongObject::BtnUnlockAds_Click() {
    SoundManager::Play(SoundKey::BUY);
    AnalyticHelper::Button_Click("song_unlock_ads");
    if (!AdsManager::instance) {
        Log("SongObject: no video service for " + songInfor.Path);
        return;
    }
    // The song is not unlocked here. The video call carries only the kind of reward, so the path
    // has to be stored before it starts.
    AdsManager::instance->videoUnlockLevel = songInfor.Path;
    AdsManager::instance->ShowRewardAds(VIDEOREWARD::UNLOCK_SONG, nullptr, true);
}

void SongObject::BtnTry_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Song_Try(songInfor);
    AnalyticHelper::Button_Click("song_try");
    // A path that is not in the list selects index 0, while SelectedPath still holds the real
    // song.
    GSetting::SelectedId = std::max(0, SongItemData::GetIndexByPath(songInfor.Path));
    GSetting::SelectedPath = songInfor.Path;
    if (AdsManager::instance) {
        AdsManager::instance->videoReward = VIDEOREWARD::TRYPLAY;
        AdsManager::instance->ShowRewardAds(VIDEOREWARD::TRYPLAY, nullptr, true);
    } else {
        Log("SongObject: no video service for " + songInfor.Path);
    }
    // Outside the service check, so a try on an event song is reported even when no video can be
    // shown.
    if (songInfor.PriceType == Currency::NOTE) AnalyticHelper::MusicEventClickTry();
}

void SongObject::BtnDeleteSong_Click() {
    SoundManager::Play(SoundKey::CLICK);
    // The popup receives no song, so the selection must be in place before it opens.
    GSetting::SelectedId = std::max(0, SongItemData::GetIndexByPath(songInfor.Path));
    GSetting::SelectedPath = songInfor.Path;
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_DELETE_SONG, 0);
}

void SongObject::BtnRanking_Click() {
    LeaderBoardManager::Instance().ShowLeaderBoard(LeaderBoardManager::BoardIdOf(songInfor));
}

void SongObject::BtnFacebookLogin_Click() {
    AnalyticHelper::Button_Click("song_facebook_login");
}

void SongObject::BtnNoteEvent_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("music_event");
    AnalyticHelper::MusicEventClickBanner();
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_NOTE_EVENT_UI, 0);
}

// Charges nothing itself: it opens the same popup as the banner, and only the reported events tell
// the two taps apart.
void SongObject::BtnBuyEventSong_Click() {
    SoundManager::Play(SoundKey::CLICK);
    AnalyticHelper::Button_Click("buy_event_song");
    AnalyticHelper::MusicEventClickSong();
    if (UISupport::Instance) UISupport::Instance->ShowPopup(UISupport::POPUP_NOTE_EVENT_UI, 0);
}
