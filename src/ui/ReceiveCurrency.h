#pragma once
// The popup that shows one or two currency amounts the caller has already added to the
// balances. Its claim flies the icons to the header and then closes the reward windows under
// it (daily reward, mystery box, challenge); its close button leaves them open. It grants
// nothing itself. Opened by UISupport::ShowReceiveCurrency; the template is built in code.

#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

class ReceiveCurrency : public PopupUI {
public:
    ReceiveCurrency();
    ReceiveCurrency(const ReceiveCurrency&) = default;

    static inline engine::Ref<ReceiveCurrency> instance;

    engine::Ref<engine::Transform> liveBar, goldBar, diamondBar;
    engine::Ref<engine::Transform> transEarn1, transEarn2;
    engine::Ref<engine::Transform> transEffect;
    int itemCount1 = 0, itemCount2 = 1;
    Currency earnType_1 = Currency::NONE, earnType_2 = Currency::NONE;
    int earn_1 = 0, earn_2 = 0;
    engine::Ref<engine::gui::Button> btnClaim;

    // Shows the amounts; count1 and count2 are the icons to fly for each. earnType2 NONE: one
    // amount.
    void Init(Currency earnType1, int earn1, int count1, Currency earnType2, int earn2, int count2);
    // The amount text, and the popup's own bar of that currency at the balance before the gain.
    void SetValue(engine::gui::Text& value, Currency currency, int earn);
    void BtnClaim_Click();
    void Load();

    bool claimed() const { return claimed_; }

    static void RegisterPrefab();

private:
    engine::Routine _Load();
    engine::Routine _DelayClose(float delay);
    void FlyFrom(engine::Transform* earn, Currency currency, int count);

    bool claimed_ = false;  // the claim runs once; a second press does nothing
};
