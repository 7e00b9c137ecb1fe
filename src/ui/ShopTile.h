#pragma once
// What a skin tile of the shop's ball and road tabs shares: the skin's picture, its border, a
// lock while the skin is not unlocked, the tile's own button, and what selecting it offers
// under the tab (select, the in-use marker, an unlock for a video, for its price, or only the
// note that an achievement unlocks it). Tiles are pooled; the tab sets itemInfor and calls
// Init on every reuse. BallShopObject and RoadShopObject say where the parts go and how the
// selection is drawn.

#include <memory>
#include <vector>

#include "data/ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"

class PlayerData;
class ShopManager;

class ShopTile : public engine::Component {
public:
    ShopItem itemInfor;
    engine::Ref<engine::gui::Image> imgItem, imgBorder;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::gui::Button> btnSelect;
    int itemId = 1;
    bool isLock = true;

    void Init();
    // Shows this skin in its tab: every tile's border follows, then the tab's buttons.
    void OnSelect();
    void CheckLockItem();

protected:
    // The tab's parts a selected tile shows or hides.
    struct TabParts {
        engine::Ref<engine::gui::Button> unlock, unlockAds, select;
        engine::Ref<engine::GameObject> selected;
        engine::Ref<engine::gui::Text> description;
    };
    // What differs between the two kinds of tile.
    struct Kind {
        std::vector<int> PlayerData::*unlocked;  // the saved set of unlocked skins
        int PlayerData::*inUse;                  // the skin the runs use
        bool lockDimsBorder;                     // a locked tile dims its border with its picture
        bool placesEveryPart;                    // the marker, select and note move with the unlocks
    };

    ShopTile() = default;
    ShopTile(const ShopTile& o) : Component(o) {}  // a copy starts unwired

    // When created: the tile's own button selects it.
    void Awake() override;

    virtual const Kind& kind() const = 0;
    virtual std::shared_ptr<engine::gui::Sprite> ItemSprite() const = 0;
    // Draws this tile's border for whether it is the tab's selection.
    virtual void MarkSelection() = 0;
    // Makes this tile the tab's selection, redraws every tile's border, and names the tab's parts.
    virtual TabParts SelectIn(ShopManager& shop) = 0;
    // Where the shown parts go under the tab.
    virtual engine::Vector3 PartsPlace() const = 0;

    static void Alpha(engine::gui::Image* img, float a);

private:
    void Wire();
    void FindChildren();
    bool Owned() const;
};
