/*
 * Fills one shared sky material with the six side textures of a theme, reloading them only when
 * the theme changes, or with a plain black texture while recording.
 */
#include "run/GameSupport.h"

#include <string>

#include "data/FirstCopy.h"
#include "data/GSetting.h"
#include "data/PrefabSupport.h"
#include "engine/core/Object.h"

using namespace engine;

void GameSupport::Awake() {
    KeepFirstCopy(*this, Instance, LaterCopy::Survives);
}

std::shared_ptr<render::Material> GameSupport::LoadSkybox(int id) {
    // Ids from 100 up share the skies of the ids 100 lower, so 105 loads sky 5; a result above
    // MaxThemeId falls back to 1.
    if (id > 99) id -= 100;
    if (id > GSetting::MaxThemeId) id = 1;
    static const char* kSlots[] = {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"};
    static const char* kSides[] = {"_front", "_back", "_left", "_right", "_up", "_down"};
    std::shared_ptr<render::Texture>* fields[] = {&skyFront, &skyBack, &skyLeft, &skyRight, &skyUp, &skyDown};
    if (GSetting::IsActiveCgRecord) {
        auto black = PrefabSupport::Instance ? PrefabSupport::Instance->blackTexture : nullptr;
        for (int i = 0; i < 6; ++i) {
            *fields[i] = black;
            matSkyBox->SetTexture(kSlots[i], black);
        }
        currSkyId = id;
    } else if (id != currSkyId) {
        // Reached only for a new id: Start passes currSkyId itself, so it loads nothing here.
        for (int i = 0; i < 6; ++i) {
            *fields[i] = render::Textures::Load("Textures/SkyBox/" + std::to_string(id) + kSides[i]);
            matSkyBox->SetTexture(kSlots[i], *fields[i]);
        }
        currSkyId = id;
        ++loads;
    }
    return matSkyBox;
}
