/*
 * Settles a finished run in one synchronous pass through Settle, then plays the result back with
 * timed routines. Settle copies the figures and the song into members that the helpers and
 * routines read later, so these are filled before anything else starts. Best score, gold, unlocks
 * and leaderboard posts are handled in that pass. The achievement step follows, either directly or
 * after the mystery box window, and starts the score, star and gold animations and the button
 * slide. Each routine handle goes into routines_, so a new Settle can stop what the previous
 * result left running.
 */
#include "ui/EndGame.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "data/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "data/SongItemData.h"
#include "data/UIRectExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "run/FlatEffect.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "services/AnalyticHelper.h"
#include "services/LeaderBoardManager.h"
#include "songs/SoundManager.h"
#include "ui/ChallengeUI.h"
#include "ui/CurrencyLook.h"
#include "ui/MisteryBoxReward.h"
#include "ui/RunScreenSupport.h"
#include "ui/RunScreens.h"
#include "ui/ShopLook.h"
#include "ui/UISupport.h"
#include "ui/UITween.h"

using engine::GameObject;
using engine::Log;
using engine::Transform;
using engine::Vector3;
using namespace run_screens;

// Both singletons are optional: without a GameController the figures stay 0, and without an
// InfiniteRun the progress stays 0, so Settle still gets a complete result.
RunResult RunResult::FromDirector() {
    RunResult r;
    if (GameController* gc = GameController::Instance.get()) {
        r.score = gc->totalScore;
        r.stars = gc->GetStar();
        r.gold = gc->totalGold;
        r.notes = gc->noteCount;
        r.comboMax = gc->comboMax;
        r.mistery = gc->misteryCount;
    }
    if (InfiniteRun::Instance) r.progress = InfiniteRun::Instance->GetProgress();
    return r;
}

// Binds the children of the window by path, wires the buttons and leaves the window inactive until
// Settle shows it. The first instance to wake keeps Instance.
void EndGame::Awake() {
    if (!Instance) Instance = this;
    SettingWindow();
    if (!window) return;
    Transform& w = *window;
    lbSongName = TextAt(w, "SongName");
    lbTotalScore = TextAt(w, "TotalScore");
    lbBestScore = TextAt(w, "BestScore");
    objNewRecord = ObjectAt(w, "NewRecord");
    objGold = ObjectAt(w, "Gold");
    objNote = ObjectAt(w, "Note");
    lbGold = TextAt(w, "Gold/Value");
    lbNote = TextAt(w, "Note/Value");
    for (int i = 0; i < 3; ++i) stars[i] = ImageAt(w, ("Stars/" + std::to_string(i)).c_str());
    tranButtons = w.Find("Buttons");
    btnHome = ButtonAt(w, "Buttons/BtnHome");
    btnReplay = ButtonAt(w, "Buttons/BtnReplay");
    btnReplayAds = ButtonAt(w, "Buttons/BtnReplayAds");
    btnShare = ButtonAt(w, "Buttons/BtnShare");
    btnBuySong = ButtonAt(w, "Buttons/BtnBuySong");
    lbCongratulation = TextAt(w, "Congratulation");
    lbDescription = TextAt(w, "Description");
    objNewSong = ObjectAt(w, "NewSong");
    lbNewSongName = TextAt(w, "NewSong/Name");
    btnNewSongPlay = ButtonAt(w, "NewSong/BtnPlay");
    btnNewSongUnlock = ButtonAt(w, "NewSong/BtnUnlock");
    lbTryPlayTitle = TextAt(w, "TryPlayTitle");
    lbTryPlayDescription = TextAt(w, "TryPlayDescription");
    objUnlockedSong = ObjectAt(w, "UnlockedSong");
    objUnlockedSong_1 = ObjectAt(w, "UnlockedSong/Song1");
    objUnlockedSong_2 = ObjectAt(w, "UnlockedSong/Song2");
    // The same two nodes are bound twice: as objects that ShowUnlockSong shows and moves, and as
    // buttons that take the click.
    btnUnlockedSong_1 = ButtonAt(w, "UnlockedSong/Song1");
    btnUnlockedSong_2 = ButtonAt(w, "UnlockedSong/Song2");

    // A button that the layout lacks is skipped, so the other handlers are still attached.
    auto on = [](engine::Ref<engine::gui::Button>& b, auto handler) {
        if (b) b->onClick.AddListener(handler);
    };
    on(btnHome, [this] { BtnHome_Click(); });
    on(btnReplay, [this] { BtnReplay_Click(); });
    on(btnShare, [this] { BtnShare_Click(); });
    on(btnNewSongPlay, [this] { BtnNewSongPlay_Click(); });
    on(btnNewSongUnlock, [this] { BtnNewSongUnlock_Click(); });
    on(btnReplayAds, [this] { BtnReplayAds_Click(); });
    on(btnBuySong, [this] { BtnBuySong_Click(); });
    on(btnUnlockedSong_1, [this] { BtnPlayUnlockedSong1_Click(); });
    on(btnUnlockedSong_2, [this] { BtnPlayUnlockedSong2_Click(); });
    // Stays hidden until ShowTryPlay meets the event song.
    Show(btnBuySong, false);

    // Stars, the button icons and the unlock decorations animate on their own.
    if (aniFade) {
        // Images collected here are taken out of aniFade's list. If they stayed, the fade and the
        // star routines would both write the same colour. A path that isn't found adds a null,
        // which also drops empty entries from that list.
        std::vector<engine::gui::Image*> own;
        for (auto& s : stars) own.push_back(s.get());
        for (const char* path : {"Buttons/BtnHome/Icon", "Buttons/BtnShare/Icon", "SongUnlock/BG",
                                 "SongUnlock/Line/0", "SongUnlock/Line/1"}) {
            engine::gui::Image* img = ImageAt(w, path);
            if (!img) Log(std::string("EndGame: no ") + path + " to keep out of the fade");
            own.push_back(img);
        }
        auto& list = aniFade->listImage;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&own](const engine::Ref<engine::gui::Image>& i) {
                                      return std::find(own.begin(), own.end(), i.get()) != own.end();
                                  }),
                   list.end());
    }
    // Sprites already assigned are kept; the lookup by name only fills the gaps.
    if (!bgEndGameWin) bgEndGameWin = UISprite("bg_endgame_win");
    if (!bgEndGameLose) bgEndGameLose = UISprite("bg_endgame_lose");
    showAdsCount = 0;
    window->gameObject().SetActive(false);
}

// Returns a pointer into ListSong, or null when SelectedId is outside the list. Settle copies the
// song at once, so later changes to the list or the selection don't reach the result on screen.
const Song* EndGame::SelectedSong() {
    int id = GSetting::SelectedId;
    if (id < 0 || id >= static_cast<int>(GSetting::ListSong.size())) return nullptr;
    return &GSetting::ListSong[id];
}

void EndGame::Init() {
    Settle(RunResult::FromDirector());
}

// The order of the steps matters: members first, then storage, then the layout that reads the
// stored state, and last the step that starts the animations.
void EndGame::Settle(const RunResult& result) {
    // Routines of an earlier result would go on writing its score, stars and button position over
    // the new one.
    StopResultRoutines();
    result_ = result;
    std::ostringstream line;
    line << "Results at " << engine::Time::time() << " s: score " << result.score << ", stars "
         << result.stars << ", gold " << result.gold;
    Log(line.str());
    closing_ = leaving_ = false;
    Song song;
    if (const Song* selected = SelectedSong())
        song = *selected;
    else
        song.Path = GSetting::SelectedPath;
    // The routines run after this call has returned, so they need a member copy for the star
    // bonuses and the path. When the selection isn't in the catalogue, the copy carries just the
    // path, with the other fields at their defaults.
    song_ = song;

    // 1. The window comes up with the header; achievement notices wait for the buttons.
    misteryCount = result.mistery;
    // Back to the start position (y -1300); _ShowButton later slides the row up to y -770.
    if (tranButtons) tranButtons->SetLocalPosition(startButtonPos);
    // CheckShowAds reads misteryCount, so the count is assigned before the routine starts.
    routines_.push_back(StartCoroutine(CheckShowAds(0)));
    if (window) window->gameObject().SetActive(true);
    Show(btnNewSongPlay, false);
    Show(btnNewSongUnlock, true);
    UISupport::SetHeaderShown(true);
    SetCanShowAchievements(false);

    // 2-3. The run's figures; the note counter only while the music event runs.
    starCount = std::clamp(result.stars, 0, 3);
    bool noteEvent = GSetting::isEventNote && AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) < 3;
    Show(objNote, noteEvent);
    auto anchor = [](engine::Ref<GameObject>& obj, float x) {
        if (auto* rt = obj ? dynamic_cast<engine::gui::RectTransform*>(&obj->transform()) : nullptr)
            UIRectExtensions::SetAnchor(*rt, AnchorPresets::TopCenter, x, -980);
    };
    // Gold sits in the centre when it is alone. With the note counter shown, the two stand at -150
    // and 150.
    anchor(objGold, noteEvent ? -150.0f : 0.0f);
    if (noteEvent) {
        anchor(objNote, 150);
        SetText(lbNote, std::to_string(result.notes));
    }

    // 4. A try that earns three stars unlocks the song; a normal run reports its result.
    PlayerData* save = Save();
    // Must run before ShowStarUnlocks, which clears IsTryPlay after a three-star try. Unlocking
    // here also keeps OfferNewSong from offering the song just won. A try sends no Song_Result and
    // raises no SONG_END.
    if (GSetting::IsTryPlay) {
        if (starCount == 3 && save) save->UnlockLevel(song.Path);
    } else {
        AnalyticHelper::Song_Result(song, result.comboMax, misteryCount, result.progress, result.score,
                                    starCount, result.gold);
        if (starCount == 3) AchievementData::Raise(AchievementType::SONG_END);
    }

    // 5. Win or lose look.
    bool win = starCount == 3;
    if (window)
        if (auto* bg = ImageAt(*window, "Background")) {
            auto sprite = win ? bgEndGameWin : bgEndGameLose;
            if (sprite) {
                bg->sprite = sprite;
                bg->type = engine::gui::Image::Type::Sliced;
                // White removes a tint that an earlier result without a sprite may have left;
                // otherwise the sprite would be drawn in that colour.
                bg->color = engine::Color::White();
            } else {
                bg->color = win ? kWinTint : kLoseTint;
            }
        }
    auto starSprite = UISprite(win ? "star_end_win" : "star_end_lose");
    for (auto& s : stars)
        if (s && starSprite) s->sprite = starSprite;

    // 6-9. Best result, and the gold: credited now, so leaving early loses nothing.
    SetText(lbSongName, song.Name);
    // Comes before the leaderboard step, which reads the best score back from the save and so
    // includes this run.
    SettleScore(song, result);
    goldCount = result.gold;
    SetText(lbGold, std::to_string(goldCount));
    // Needs starCount and goldCount, both set above. It also comes before OfferNewSong, whose
    // price check reads the balance.
    CreditGold();

    // 10. Leaderboards.
    int best = save ? save->GetSongBestScore(song.Path) : result.score;
    // Posts two scores: the best for this song and the sum over the catalogue. Without a save the
    // first is this run's score and the second is 0.
    LeaderBoardManager& boards = LeaderBoardManager::Instance();
    boards.PostHighScoreToLeaderBoard(best, LeaderBoardManager::BoardIdOf(song));
    boards.PostHighScoreToLeaderBoard(OverallScore(), LeaderBoardManager::OverallLeaderboardId);

    // 11-13. The next-song offer, the try texts, the songs this result unlocked by stars.
    OfferNewSong();
    // These three steps build on each other: ShowTryPlay hides the offer during a try, and
    // ShowStarUnlocks may then replace both with the unlocked songs.
    ShowTryPlay(song);
    ShowStarUnlocks();

    // 14. Show; the mystery box first when boxes were collected.
    ShowUI();
    // Arms the achievement step for this result. It has to be set before the next call, because
    // CheckAchievement does nothing while the flag is false.
    isCheckAchievement = true;
    OpenMisteryBoxOrAchievements();

    // 15. The challenge sees the score.
    try {
        if (ChallengeUI::Instance)
            ChallengeUI::Instance->CheckChallenge(result.score, true);
        else
            Log("CheckChallenge " + std::to_string(result.score) + ": no challenge window");
    } catch (const std::exception& e) {
        // By now the result is stored and the window is up, so an exception from the challenge is
        // logged and goes no further.
        Log(e.what());
    }
}

// Compares the run with the stored values first and writes afterwards; reversed, no run could ever
// be a record.
void EndGame::SettleScore(const Song& song, const RunResult& result) {
    PlayerData* save = Save();
    int best = save ? save->GetSongBestScore(song.Path) : 0;
    int bestStar = save ? save->GetSongStar(song.Path) : 0;
    float percent = save ? save->GetSongPercent(song.Path) : 0;
    Log("BestScore: " + std::to_string(best));
    // A stored best of -1 marks a song without a result yet. Even a run of 0 points then counts as
    // a record, since -1 < 0. An equal score doesn't: 1200 against a stored 1200 shows the
    // best-score label instead.
    isNewSong = best == -1;
    isNewRecord = best < result.score;
    Show(objNewRecord, isNewRecord);
    Show(lbBestScore, !isNewRecord);
    if (!isNewRecord)
        SetText(lbBestScore, LocalizationManager::GetString("BestScore") + ": " + std::to_string(best));
    bestStar = std::max(bestStar, starCount);
    best = std::max(best, result.score);
    Log("bestStar " + std::to_string(bestStar));
    // Score, stars and progress are each kept at their own maximum, so a run with a higher score
    // but fewer stars lowers nothing.
    if (save) save->SetSongScore(song.Path, std::max(result.progress, percent), bestStar, best);
}

void EndGame::CreditGold() {
    // The balance changes with the last earned star, so a run without stars credits nothing.
    if (starCount < 1) return;
    PlayerData* save = Save();
    if (!save) {
        Log("EndGame: no save to credit " + std::to_string(goldCount + GetGoldBonus()) + " gold");
        return;
    }
    int bonus = GetGoldBonus();
    // Adds to the balance on each call, so it must run once per result. With a balance of 500, 40
    // gold from the run and a bonus of 20, it stores 560.
    save->SetIntValue("PlayerGold", save->Gold + goldCount + bonus);
    if (goldCount + bonus > 0) AnalyticHelper::Currency_Income(Currency::GOLD, "ingame", goldCount + bonus);
}

// The bonuses are totals for a star count and don't add up: three stars pay StarBonus3 alone.
// _ShowStar counts the label up to the same figure.
int EndGame::GetGoldBonus() const {
    switch (starCount) {
        case 3:
            return song_.StarBonus3;
        case 2:
            return song_.StarBonus2;
        case 1:
            return song_.StarBonus1;
        default:
            return 0;
    }
}

int EndGame::OverallScore() {
    PlayerData* save = Save();
    if (!save) return 0;
    int total = 0;
    // An unplayed song must not pull the sum down: 900, -1 and 300 give 1200, not 1199.
    for (const Song& s : GSetting::ListSong) total += std::max(0, save->GetSongBestScore(s.Path));
    return total;
}

// Ads and real money have no balance to check, so they always pass. The balance currencies fail
// without a save. Star-priced songs land in the default and are never offered for sale;
// IsUnlockSong grants them.
bool EndGame::isCanPay(const Song& song) {
    PlayerData* save = Save();
    switch (song.PriceType) {
        case Currency::GOLD:
            return save && save->Gold >= song.Price;
        case Currency::DIAMOND:
            return save && save->Diamond >= song.Price;
        case Currency::LIVE:
            return save && save->Live >= song.Price;
        case Currency::ADS:
        case Currency::USD:
            return true;
        default:
            return false;
    }
}

// Just answers the question and takes no life. Without a save, play is allowed.
bool EndGame::CanSpendLife() {
    PlayerData* save = Save();
    if (!save) return true;
    return save->IsVIP || save->isInfiniteLive() || save->Live > 0;
}

// Offers the first song in catalogue order that is locked and affordable, and keeps a copy of it
// in newSong.
void EndGame::OfferNewSong() {
    newSong.reset();
    for (const Song& s : GSetting::ListSong)
        if (!IsUnlocked(s.Path) && isCanPay(s)) {
            newSong = s;
            break;
        }
    if (!newSong) {
        Show(lbDescription, false);
        Show(objNewSong, false);
        return;
    }
    Show(lbDescription, true);
    // Places the text 145 above the offer block, because ShowUnlockSong may have moved it for an
    // earlier result.
    if (lbDescription && objNewSong) {
        Vector3 p = lbDescription->transform().localPosition();
        lbDescription->transform().SetLocalPosition(
            {p.x, objNewSong->transform().localPosition().y + 145, p.z});
    }
    SetText(lbDescription, LocalizationManager::GetString("EndGameUnlockNewSong"));
    Show(objNewSong, true);
    Show(btnNewSongUnlock, true);
    const std::string& name = newSong->Name;
    // Shows the part of the name before the first hyphen. Without a hyphen, find returns npos and
    // substr keeps the whole name.
    SetText(lbNewSongName, name.substr(0, name.find('-')));
    if (!btnNewSongUnlock) return;
    Transform& unlock = btnNewSongUnlock->transform();
    engine::gui::Image* icon = ImageAt(unlock, "Icon");
    engine::gui::Text* value = TextAt(unlock, "Value");
    std::string iconName = currency_look::CurrencyIcon(newSong->PriceType);
    std::string price = std::to_string(newSong->Price);
    if (newSong->PriceType == Currency::ADS) {
        iconName = "icon_video";
        price = "Free";
    }
    // A currency without an icon leaves both the icon and the price on the button as they were.
    // Ads never get here, since their icon was set just above.
    if (iconName.empty()) return;
    if (icon)
        if (auto sprite = UISprite(iconName)) icon->sprite = sprite;
    if (value) value->text = price;
}

void EndGame::ShowTryLayout(bool on) {
    Show(lbTryPlayTitle, on);
    Show(lbTryPlayDescription, on);
}

// Sets the replay buttons and texts for a normal run or a try. During a try it also hides the
// offer that OfferNewSong has just laid out.
void EndGame::ShowTryPlay(const Song& song) {
    if (!GSetting::IsTryPlay) {
        Show(btnReplay, true);
        Show(btnReplayAds, false);
        ShowTryLayout(false);
        return;
    }
    // Replay costs a video only when no tries are left, the run missed three stars and the song is
    // still locked. With TryPlayCount 0 and two stars on a locked song, BtnReplayAds replaces
    // BtnReplay.
    bool videoOnly = GSetting::TryPlayCount <= 0 && starCount != 3 && !IsUnlocked(song.Path);
    Show(btnReplay, !videoOnly);
    Show(btnReplayAds, videoOnly);
    ShowTryLayout(true);
    Show(lbDescription, false);
    Show(objNewSong, false);
    const char* title = "TryPlay_1";
    const char* description = "TryPlay_2";
    // The event song takes precedence over the three-star texts: even a perfect try of it shows
    // TryPlay_5 and the buy button.
    bool eventSong = GSetting::isEventNote &&
                     AchievementData::GetInt(AchievementType::NOTE_EVENT_EARN) <= 2 &&
                     GSetting::EventSongUnlocking && GSetting::EventSongUnlocking->Path == song.Path;
    if (eventSong) {
        nlohmann::json events = RemoteCfg::GetJson(RemoteKey::SongEvent);
        // The config comes from outside, so a value that isn't an array and entries that aren't
        // objects are passed over. The first entry with this song's path supplies iap.
        if (events.is_array())
            for (const auto& e : events)
                if (e.is_object() && e.value("path", std::string()) == song.Path) {
                    iap = e.value("iap", std::string());
                    break;
                }
        description = "TryPlay_5";
        Show(btnBuySong, true);
    } else if (starCount == 3) {
        title = "TryPlay_3";
        description = "TryPlay_4";
    }
    SetText(lbTryPlayTitle, LocalizationManager::GetString(title));
    SetText(lbTryPlayDescription, LocalizationManager::GetString(description));
}

void EndGame::ShowStarUnlocks() {
    Show(objUnlockedSong, false);
    if (GSetting::IsTryPlay) {
        if (starCount != 3) return;
        // The try is won, so what follows counts as normal play. ShowTryPlay needs the flag and
        // has already run. ShowUnlockSong will now see it as false, which is why the try texts are
        // hidden here.
        GSetting::IsTryPlay = false;
        if (IsUnlockSong()) {
            Show(btnReplay, true);
            Show(btnReplayAds, false);
            ShowTryLayout(false);
            ShowUnlockSong();
        }
        return;
    }
    if (IsUnlockSong()) ShowUnlockSong();
}

// Does more than test: it unlocks the songs it finds and lists them in unlockedSong. A second call
// for the same result finds them already unlocked and returns false.
bool EndGame::IsUnlockSong() {
    if (!RemoteCfg::GetBool(RemoteKey::ActiveSongUnlock)) return false;
    unlockedSong.clear();
    PlayerData* save = Save();
    for (const Song& s : GSetting::ListSong) {
        // For star-priced songs, Price is the number of stars needed on the song named in
        // SongUnlock. With two stars, a song priced 2 opens and one priced 3 doesn't.
        if (s.PriceType != Currency::STAR || s.SongUnlock.value_or("") != song_.Path || s.Price > starCount ||
            IsUnlocked(s.Path))
            continue;
        if (save) save->UnlockLevel(s.Path);
        unlockedSong.push_back({s.Name, s.Difficulty, s.Path});
    }
    return !unlockedSong.empty();
}

// Expects at least one entry in unlockedSong. There are two slots, so further songs are unlocked
// without being shown.
void EndGame::ShowUnlockSong() {
    if (GSetting::IsTryPlay) ShowTryLayout(false);
    Show(lbDescription, true);
    SetText(lbDescription, LocalizationManager::GetString("TryPlay_3") + " " +
                               LocalizationManager::GetString("EndGameUnlockedSong"));
    Show(objNewSong, false);
    Show(objUnlockedSong, true);
    auto placeY = [](Transform* t, float y) {
        if (!t) return;
        Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, y, p.z});
    };
    Transform* description = lbDescription ? &lbDescription->transform() : nullptr;
    Transform* slot1 = objUnlockedSong_1 ? &objUnlockedSong_1->transform() : nullptr;
    Transform* slot2 = objUnlockedSong_2 ? &objUnlockedSong_2->transform() : nullptr;
    // Two songs stand at y 95 and -95 with the text at -150; a single one is centred at 0 with the
    // text at -180.
    bool two = unlockedSong.size() >= 2;
    placeY(description, two ? -150.0f : -180.0f);
    placeY(slot1, two ? 95.0f : 0.0f);
    if (two) placeY(slot2, -95);
    Show(objUnlockedSong_1, true);
    Show(objUnlockedSong_2, two);
    for (size_t i = 0; i < 2 && i < unlockedSong.size(); ++i) {
        Transform* slot = i == 0 ? slot1 : slot2;
        if (!slot) continue;
        SetText(TextAt(*slot, "SongName"), unlockedSong[i].Name);
        SetText(TextAt(*slot, "Level"), LocalizationManager::GetString(unlockedSong[i].Difficulty));
    }
}

// Opens the challenge only if it is set on this song and Earn is still below Cap. It runs after
// the last star has landed, or directly when there are none.
void EndGame::CheckShowChallege() {
    const auto& challenge = GSetting::CurrentChallenge;
    if (challenge && challenge->Path == song_.Path && challenge->Earn < challenge->Cap) ChallengeUI::Open();
}

void EndGame::OpenMisteryBoxOrAchievements() {
    // The box window runs the achievement step when it closes; without one the step runs now,
    // or the score, the stars and the buttons would never come.
    bool boxWindow = GameController::Instance && MisteryBoxReward::Instance;
    if (misteryCount > 0 && boxWindow)
        GameController::Instance->CheckMisteryReward(0);
    else
        CheckAchievement();
}

void EndGame::CheckAchievement() {
    // Lets the step run once per result. RunAnimation comes back through
    // OpenMisteryBoxOrAchievements when there are no stars, and without this guard the two would
    // start each other endlessly.
    if (!isCheckAchievement) return;
    routines_.push_back(StartCoroutine(_CheckAchievement()));
}

void EndGame::ShowButton() {
    routines_.push_back(StartCoroutine(_ShowButton(0.25f)));
}

// ---- routines

engine::Routine EndGame::CheckShowAds(float delay) {
    // When boxes were collected and the first flag is on, the ad isn't dropped for good:
    // _CheckAchievement requests it later, unless the box was paid for by video.
    co_await engine::WaitForSeconds(delay);
    if (RemoteCfg::GetBool(RemoteKey::NoAdsWhenEarnMisteryBox) && misteryCount > 0)
        Log("NoAdsWhenEarnMisteryBox");
    else if (RemoteCfg::GetBool(RemoteKey::NoAdsWhenReviveAds) && showAdsCount > 0)
        Log("NoAdsWhenReviveAds");
    else
        RunScreens::RequestInterstitial();
}

engine::Routine EndGame::_CheckAchievement() {
    // Cleared before the first wait, so a second call during the 0.25 s pause finds the step
    // already taken.
    isCheckAchievement = false;
    if (RemoteCfg::GetBool(RemoteKey::NoAdsWhenEarnMisteryBox) && misteryCount > 0 &&
        !MisteryBoxReward::PaidByVideo()) {
        Log("Show Ads");
        co_await engine::WaitForSeconds(0.25f);
        RunScreens::RequestInterstitial();
    }
    if (starCount == 3 || isNewRecord)
        if (GameObject* snow = FlatEffect::SnowDrop()) snow->SetActive(true);
    ApplyAchievementCounters();
    routines_.push_back(StartCoroutine(RunAnimation()));
    // The buttons run on their own timer, so the player can leave before the stars have finished.
    routines_.push_back(StartCoroutine(_ShowButtonAfter(0.5f)));
}

void EndGame::ApplyAchievementCounters() {
    using AT = AchievementType;
    auto raise = [](AT type, int value) {
        // Keeps the higher of the stored and the new value, so a weaker run never lowers the
        // counter.
        AchievementData::SetInt(type, std::max(AchievementData::GetInt(type), value));
    };
    raise(AT::GET_SCORE, result_.score);
    if (PlayerData* save = Save()) {
        // Recounted from the save rather than added to, so replaying a song doesn't count its
        // stars twice. Songs with 3, 2 and 3 stars give a total of 8 and a three-star count of 2.
        // SettleScore has already stored this run's stars.
        int total = 0, three = 0;
        for (const std::string& path : save->UnlockedLevel) {
            int n = save->GetSongStar(path);
            total += n;
            if (n == 3) ++three;
        }
        AchievementData::SetInt(AT::TOTAL_STAR, total);
        AchievementData::SetInt(AT::THREE_STAR, three);
    }
    raise(AT::COLLECT_GOLD, result_.gold);
    // isNewSong was taken before the save was written, so a song counts on its first result and
    // not on replays.
    if (isNewSong) AchievementData::Raise(AT::PLAY_SONG_COUNT);
    if (song_.Path == HolidaySong) {
        if (starCount == 2) AchievementData::SetInt(AT::TWO_STAR_JINGLE_BELL, 1);
        if (starCount == 3) AchievementData::SetInt(AT::THREE_STAR_JINGLE_BELL, 1);
    }
}

engine::Routine EndGame::RunAnimation() {
    co_await engine::WaitForSeconds(moveTime + 0.2f);
    // Hides all three stars. Each _ShowStar fades its own back in, and the ones not earned stay
    // transparent.
    for (auto& s : stars)
        if (s) s->color = engine::Color(1, 1, 1, 0);
    routines_.push_back(StartCoroutine(_ShowScore(result_.score, 0.75f)));
    Log("Star = " + std::to_string(starCount));
    // Without stars no _ShowStar runs, so the challenge check that follows the last star has to
    // happen here.
    if (starCount == 0) {
        OpenMisteryBoxOrAchievements();
        CheckShowChallege();
        co_return;
    }
    // Delays are 0.6, 1.2 and 1.8 s with 0.5 s of growth each, so one star lands before the next
    // begins.
    for (int id = 0; id < starCount; ++id)
        routines_.push_back(StartCoroutine(_ShowStar(id, 0.5f, static_cast<float>(id + 1) * 0.6f)));
}

// The timer must be above 0, since each frame adds deltaTime / timer. At t = 0.5 a score of 8000
// shows 4000. The last line writes the exact integer, free of float rounding.
engine::Routine EndGame::_ShowScore(int score, float timer) {
    SetText(lbTotalScore, "0");
    for (float t = 0; t < 1;) {
        t += engine::Time::deltaTime() / timer;
        if (t >= 1) break;
        SetText(lbTotalScore, std::to_string(static_cast<int>(static_cast<float>(score) * t)));
        co_await engine::NextFrame();
    }
    SetText(lbTotalScore, std::to_string(score));
}

engine::Routine EndGame::_ShowStar(int id, float timer, float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Ref<engine::gui::Image> star = stars[id];
    if (star) {
        star->color = engine::Color(1, 1, 1, 0);
        star->transform().SetLocalScale({3, 3, 3});
    }
    const int bonus[3] = {song_.StarBonus1, song_.StarBonus2, song_.StarBonus3};
    // Each star continues from the previous star's total. With 40 gold and bonuses of 5, 10 and 20
    // the label runs 40 to 45, 45 to 50 and 50 to 60, ending at the amount CreditGold added.
    int from = goldCount + (id == 0 ? 0 : bonus[id - 1]);
    routines_.push_back(StartCoroutine(_ShowGold(from, goldCount + bonus[id])));
    engine::Routine grow = UITween::Run(timer, [star](float t) {
        if (!star) return;
        float s = UITween::Lerp(3, 1, t);
        star->transform().SetLocalScale({s, s, s});
        star->color.a = t;
    });
    co_await std::move(grow);
    SoundManager::Play(SoundKey::STAR_COLLECT);
    if (star) {
        star->transform().SetLocalScale({1, 1, 1});
        star->color = engine::Color::White();
    }
    // True for the last earned star only, so the challenge check runs once.
    if (starCount == id + 1) CheckShowChallege();
}

// Takes 0.5 s in all (0.1 wait, 0.2 up, 0.2 down), which fits the 0.6 s between stars; a longer
// run would have two routines writing the label at once.
engine::Routine EndGame::_ShowGold(int startGold, int endGold) {
    co_await engine::WaitForSeconds(0.1f);
    engine::Ref<engine::gui::Text> label = lbGold;
    engine::Routine up = UITween::Run(0.2f, [label, startGold, endGold](float t) {
        if (!label) return;
        label->text = std::to_string(
            static_cast<int>(UITween::Lerp(static_cast<float>(startGold), static_cast<float>(endGold), t)));
        float s = UITween::Lerp(1, 1.3f, t);
        label->transform().SetLocalScale({s, s, s});
    });
    co_await std::move(up);
    engine::Routine down = UITween::Run(0.2f, [label](float t) {
        if (!label) return;
        float s = UITween::Lerp(1.3f, 1, t);
        label->transform().SetLocalScale({s, s, s});
    });
    co_await std::move(down);
}

engine::Routine EndGame::_ShowButtonAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    ShowButton();
}

engine::Routine EndGame::_ShowButton(float timer) {
    engine::Ref<Transform> row = tranButtons;
    if (row) row->SetLocalPosition(startButtonPos);
    // A timer of 0 skips the slide and puts the row straight at its end position.
    if (timer > 0) {
        Vector3 from = startButtonPos, to = endButtonPos;
        engine::Routine slide = UITween::Run(timer, [row, from, to](float t) {
            if (row) row->SetLocalPosition(UITween::Lerp(from, to, t));
        });
        co_await std::move(slide);
    }
    if (row) row->SetLocalPosition(endButtonPos);
    // Lifts the block Settle placed on achievement notices, even when the layout has no button
    // row.
    SetCanShowAchievements(true);
}

// Reaches only routines recorded in routines_, so a new StartCoroutine call here must push its
// handle too, or it would outlive its result.
void EndGame::StopResultRoutines() {
    for (auto h : routines_)
        if (h) StopCoroutine(h);
    routines_.clear();
}

// Parses the label text, so it gives the intermediate number during the count-up and 0 when the
// label is missing.
int EndGame::shownScore() const {
    return lbTotalScore ? std::atoi(lbTotalScore->text.c_str()) : 0;
}

// Lags behind the balance: right after Settle it gives the run's gold alone, and the star bonus
// appears as the stars land.
int EndGame::shownGold() const {
    return lbGold ? std::atoi(lbGold->text.c_str()) : 0;
}

// ---- shared steps

void EndGame::SetCanShowAchievements(bool on) {
    if (AchievementData::Instance) AchievementData::Instance->SetCanShow(on);
}

// Counterpart of the snow that _CheckAchievement switches on for three stars or a new record.
void EndGame::HideOverlay() {
    if (GameObject* snow = FlatEffect::SnowDrop()) snow->SetActive(false);
}
