#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "ui/PopupUI.h"

enum class NoticeMessageId {
    NONE = 0,
    NOT_ENOUGH_GOLD = 1,
    NOT_ENOUGH_DIAMON = 2,
    NOT_ENOUGH_LIVE = 3,
    UNLOCK_SONG = 4,
    NOT_AVAIABLE = 5,
    REWARD_VIDEO_UNAVAILABLE = 6,
    FAILED_LOAD_FOLDER = 7,
    FAILED_LOAD_FILE = 8,
};

const char* NoticeMessageIdName(NoticeMessageId id);

// The notice through which errors and short messages reach the player; closing some of them
// also leaves the screen they were shown over.
class NoticeMessage : public PopupUI {
public:
    static inline engine::Ref<NoticeMessage> instance;
    engine::Ref<engine::gui::Text> lbMessage;
    engine::Ref<engine::gui::Button> btnCloseSub;
    NoticeMessageId messageId = NoticeMessageId::NONE;

    void Init();
    void ShowMessage(NoticeMessageId id);
    void ShowMessage(const std::string& mess);
    void BtnCloseSub_Click();

    static void RegisterPrefab();
};
