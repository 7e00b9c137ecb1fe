#pragma once
// A popup that celebrates an unlocked achievement. The popup factory can open it by name;
// no screen asks for it yet.

#include "engine/core/Ref.h"
#include "ui/PopupUI.h"

class AchievementUnlock : public PopupUI {
public:
    AchievementUnlock();
    AchievementUnlock(const AchievementUnlock&) = default;

    static inline engine::Ref<AchievementUnlock> instance;

    void Init();

    // The template, and the factory's set-up of each copy.
    static void RegisterPrefab();
};
