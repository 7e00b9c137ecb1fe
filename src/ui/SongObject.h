#pragma once
// One row of the home song list: a pooled copy of the row template, given a song record (or
// the music-event banner) and laid out by Init. A row is reused for other songs as the list
// scrolls; every reuse calls Init again, and everything it shows is decided there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "data/Song.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"
#include "services/ServiceEnums.h"

class SongObject : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Home/SongObject";

    SongObject() = default;
    // A copy of the template starts unwired and without a song.
    SongObject(const SongObject& o) : Component(o) {}

    Song songInfor;      // a copy of the row's record in GSetting::ListSong
    int objectType = 0;  // 0 song row, 1 social-login invitation, 2 music-event banner
    int songId = 0;      // the song's Level

    // songImg: the song picture (child "Picture", drawn over the card).
    engine::Ref<engine::gui::Image> songImg, border;
    engine::Ref<engine::gui::Text> songIdCount, songName, songLevel;
    engine::Ref<engine::Transform> starsTransform;
    std::array<engine::Ref<engine::gui::Image>, 3> stars;
    engine::Ref<engine::gui::Button> btnPlay, btnTry, btnUnlock, btnUnlockAds, btnRanking, btnFacebookLogin;
    engine::Ref<engine::GameObject> objComingSoon;
    engine::Ref<engine::gui::Text> lbEarnLogin;
    engine::Ref<engine::gui::Image> objChallenge;
    engine::Ref<engine::GameObject> objUnlockBySong;
    bool isLoaded = false;
    bool isPlayClick = false;
    engine::Ref<engine::GameObject> objEventSong, objNoteEvent, objNoteEventId;
    engine::Ref<engine::gui::Button> btnNoteEvent, btnUnlockNote;
    engine::Ref<engine::gui::Image> sprFill;
    std::array<engine::Ref<engine::Transform>, 3> rewards;
    std::array<int, 3> notes{};
    nlohmann::json data;
    int currNote = 0, lastEarn = 0, currEarn = 0;
    int earnStep = 0;  // not used
    float earnPercent = 0;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color deactiveColor{1, 1, 1, 0.5f};
    engine::Ref<engine::gui::Text> txtSongName, txtSongAuthor, txtSongName1, txtRemainTime;
    engine::Ref<engine::GameObject> objLabel;
    engine::Ref<engine::gui::Text> lbLabel;
    engine::Ref<engine::gui::Text> lbRanking;
    bool isShowTheme = false;

    // Lays the row out for songInfor and objectType. Called by the home list for every row
    // it places, after it set both fields.
    void Init();
    // Shows or hides the challenge badge; also called by the home screen when the day's
    // challenge changes.
    void CheckChallenge();
    void ShowLabel();
    // Fills the music-event banner from the configuration and the event counters.
    void LoadNoteEvent();

    void BtnPlay_Click();
    void BtnTry_Click();
    // Asks to delete this song from the device (no button is wired to it).
    void BtnDeleteSong_Click();
    void BtnUnlock_Click();
    void BtnUnlockAds_Click();
    void BtnRanking_Click();
    void BtnFacebookLogin_Click();
    void BtnNoteEvent_Click();
    void BtnBuyEventSong_Click();

    static void RegisterPrefab();

protected:
    void OnDisable() override { ++layoutGeneration_; }

private:
    void FindChildren();
    void WireButtons();
    void LayoutSongRow();
    void LayoutLocked();
    void LayoutStarPriced();
    void LayoutEventSong();
    void ShowStars();
    void RequestRank();
    bool LabelStillRunning() const;
    void WriteBackStarPrice();

    // Which layout the rank answers belong to: raised by every Init and when the row goes
    // back to its pool, so a late answer for an earlier song is dropped.
    std::uint64_t layoutGeneration_ = 0;
};
