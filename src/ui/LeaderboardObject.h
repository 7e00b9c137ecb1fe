#pragma once
// One row of the board window: a pooled copy of the row template, given a user entry and laid
// out by Init (rank or medal, avatar, name, score on the board). A row is reused for other
// entries; every reuse calls Init again.

#include <cstdint>
#include <string>

#include "data/CoreUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

class LeaderboardObject : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Home/LeaderboardObject";
    static constexpr float kWidth = 820, kHeight = 200;

    LeaderboardObject() = default;
    // A copy of the template starts without an entry.
    LeaderboardObject(const LeaderboardObject& o) : Component(o) {}

    UserEntry itemInfor;
    engine::Ref<engine::gui::Text> lbId;
    engine::Ref<engine::gui::Image> sprTop;        // medal of the first three
    engine::Ref<engine::gui::RawImage> sprAvatar;  // "Avatar/Mask/Pic"
    engine::Ref<engine::gui::Text> lbName;
    engine::Ref<engine::gui::Text> lbScore;

    // Id is the row's place (0 for the first); asks the window for the entry's avatar.
    void Init(int Id, const std::string& boardId);

    // Counts the layouts: an avatar that arrives for an earlier one is not shown.
    std::uint64_t layoutCount() const { return layoutCount_; }

    static void RegisterPrefab();

private:
    std::uint64_t layoutCount_ = 0;
};

// The board window's data component; it carries nothing.
class LeaderboardData : public engine::Component {};
