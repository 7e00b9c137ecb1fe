#pragma once
// The reward world (save, counters, interface service with header and popup layer, fly-in
// layer) with an achievement catalogue and the achievements window of a scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AchievementData.h"
#include "data/GSetting.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "rewards/RewardsFixture.h"
#include "ui/AchievementNotice.h"
#include "ui/AchievementObject.h"
#include "ui/AchievementUI.h"

namespace achievements_test {

// One row of each reward kind; 7 pays in notes, which has no reward icon; 8 is the rating row.
inline const char* kCatalogue =
    "Id,Name,Condition,ConditionValue,EarnType,Earn\n"
    "1,Gold,PLAY_COUNT,10,GOLD,50\n"
    "2,Diamond,PLAY_COUNT,20,DIAMOND,5\n"
    "3,Live,LOGIN_DAY,2,LIVE,3\n"
    "4,Ball,TOTAL_STAR,10,BALL,7\n"
    "5,Road,GET_SCORE,500,ROAD,4\n"
    "6,Song,THREE_STAR,1,SONG,2\n"
    "7,Note,REVIVE,1,NOTE,3\n"
    "8,Rate,RATE_FIVE_STAR,1,GOLD,100\n";

class AchievementWorld : public rewards_test::RewardWorld {
protected:
    AchievementWorld() {
        SetCatalogue(kCatalogue);
        canvas = &engine::GameObject::CreateWith<engine::gui::RectTransform>("Canvas");
        canvas->AddComponent<engine::gui::Canvas>();
        AchievementUI::AddToScene();
        list = AchievementUI::Instance.get();
        Steps(1);
    }
    ~AchievementWorld() override { GSetting::ListAchievement.clear(); }

    static void SetCatalogue(const std::string& csv) {
        auto parsed = ParseAchievementList(csv);
        ASSERT_TRUE(parsed) << csv;
        GSetting::ListAchievement = *parsed;
    }
    // A catalogue of n gold rows on PLAY_COUNT, ids 1..n, thresholds 1..n.
    static std::string LongCatalogue(int n) {
        std::string csv = "Id,Name,Condition,ConditionValue,EarnType,Earn\n";
        for (int i = 1; i <= n; ++i)
            csv += std::to_string(i) + ",Play" + std::to_string(i) + ",PLAY_COUNT," + std::to_string(i) +
                   ",GOLD,10\n";
        return csv;
    }

    void Open() {
        list->Init();
        StepSeconds(0.3);
    }
    AchievementObject* Row(int id) const {
        for (auto& r : list->allItems)
            if (r && r->itemInfor.Id == id) return r.get();
        return nullptr;
    }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (auto& r : list->allItems)
            if (r) ids.push_back(r->itemInfor.Id);
        return ids;
    }
    static bool Shown(const engine::Transform& parent, const char* path) {
        const engine::Transform* t = parent.Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    static std::string SpriteName(const engine::Ref<engine::gui::Image>& img) {
        return img && img->sprite ? img->sprite->name : "<none>";
    }
    // The toasts on the popup layer now.
    std::vector<AchievementNotice*> Toasts() const {
        std::vector<AchievementNotice*> out;
        for (engine::Transform* c : ui->popupParent->children())
            if (auto* n = c->gameObject().GetComponent<AchievementNotice>()) out.push_back(n);
        return out;
    }
    static float ToastY(const AchievementNotice& n) {
        return static_cast<engine::gui::RectTransform&>(*n.window).anchoredPosition.y;
    }
    // Whether the row lies wholly inside the list's visible area.
    bool InView(const AchievementObject& row) const {
        engine::gui::Canvas::ForceUpdateCanvases();
        engine::Vector2 r[4], v[4];
        static_cast<const engine::gui::RectTransform&>(row.transform()).GetWorldCorners(r);
        list->viewPort->GetWorldCorners(v);
        return r[0].y >= v[0].y - 0.5f && r[1].y <= v[1].y + 0.5f;
    }

    engine::GameObject* canvas = nullptr;
    AchievementUI* list = nullptr;
};

}  // namespace achievements_test
