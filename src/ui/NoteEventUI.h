#pragma once
// The music event's popup: a bar with three note steps, the notes collected, the days left and
// the event song. Its claim grants every step reached since the last claim, once; the third
// step's song opens UnlockEventSong. Opened by the popup factory as "NoteEventUI" (home event
// button, the song list's event banner, NoteEventTry). The event's data helpers the two other
// event popups share live here too.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class NoteEventUI : public PopupUI {
public:
    // One reward of a step: an amount as decimal text, or for SONG the song's file name.
    struct StepReward {
        Currency earnType = Currency::NONE;
        std::string value;
    };
    struct Step {
        int count = 0;
        std::vector<StepReward> earn;
    };
    using Steps = std::array<Step, 3>;
    // The three steps of a NoteEvent text: counts positive and rising. Nothing (logged) when the
    // text is not that; a reward that cannot be granted (unknown type, an amount that is not a
    // whole number from 0, a song that is not a plain file name) is logged and left out, so a
    // claim never stops halfway.
    static std::optional<Steps> ReadSteps(const nlohmann::json& data);

    // The bar's target fill and the steps reached with notes collected.
    struct Progress {
        float fill = 0;
        int reached = 0;
    };
    static Progress ProgressOf(int notes, const std::array<int, 3>& counts);

    // One row of the configuration's event-song list.
    struct EventSong {
        std::string path, name, author, background, iap;
    };
    static std::optional<EventSong> FindEventSong(const std::string& path);
    // The event popups' background for a song: empty keeps the default one.
    static std::string BackgroundSprite(const EventSong& song);
    // A sprite of the event atlas; nullptr while the atlas lacks it.
    static std::shared_ptr<engine::gui::Sprite> EventSprite(const std::string& name);
    // The trial and won-song popups' face: finds the "SongName", "SongNameShadow" and
    // "SongAuthor" texts under the popup's window (the backdrop and the shadow keep their own
    // alpha through the fade-in), puts the "Background" in the event's background and shows the
    // running event song's name (twice: text and shadow) and artist. The song's row, or nothing
    // when the event has no song in the list.
    static std::optional<EventSong> DressSongPopup(PopupUI& popup, engine::Ref<engine::gui::Text>& name,
                                                   engine::Ref<engine::gui::Text>& shadow,
                                                   engine::Ref<engine::gui::Text>& author);
    // "<whole days> <text of DaysLeft or DayLeft>" for the seconds to the event's end.
    static std::string DaysLeftText(double secondsLeft);

    NoteEventUI();
    NoteEventUI(const NoteEventUI&) = default;

    static inline engine::Ref<NoteEventUI> instance;

    engine::Ref<engine::gui::Image> sprFill;
    engine::Ref<engine::GameObject> objCongratulation;
    engine::Ref<engine::GameObject> objDescription;
    engine::Ref<engine::gui::Button> btnClaim;
    engine::Ref<engine::gui::Button> btnDoubleRewards;
    engine::Ref<engine::gui::Button> btnCloseSub;
    engine::Ref<engine::gui::Text> lbStatus;
    std::array<engine::Ref<engine::Transform>, 3> rewards;
    std::array<int, 3> notes{};
    nlohmann::json data;
    int currNote = 0;
    int lastEarn = 0;
    int currEarn = 0;
    int earnStep = 0;  // not used
    float earnPercent = 0;
    engine::Color activeColor = engine::Color::White();
    engine::Color deactiveColor = engine::Color::White();
    engine::Ref<engine::gui::Text> txtRemainTime;
    engine::Vector3 targetPos{};
    engine::Ref<engine::gui::Text> txtSongName, txtSongName1, txtSongAuthor;
    bool isEarn = false;

    void Init();
    void BtnClaim_Click();
    // Grants one reward: currency icons fly from sourcePos to the header, the event song is
    // won once.
    void Reward(Currency currency, const std::string& value, engine::Vector3 sourcePos);
    void BtnDoubleRewards_Click();
    // The double video's reward: the claim when nothing was claimed in this opening, else the
    // claimed steps' currencies once more. Once per opening.
    void OnAdsDone();
    void BtnCloseSub_Click();

    // The template and the factory's set-up of each copy.
    static void RegisterPrefab();

private:
    // Grants steps lastEarn+1..currEarn and saves them as claimed; false when none was waiting.
    bool Claim(bool report);
    void GrantStep(int step);
    void ShowClaimed(int step);
    void AfterClaim();
    engine::Routine FillBar();

    Steps steps_{};
    bool wellFormed_ = false;
};
