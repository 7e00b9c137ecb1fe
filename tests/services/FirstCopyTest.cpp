// The services that outlive a scene change: a second copy made by the next scene never takes
// over. The first survives the load and stays the instance; the second is gone, or, for the
// effect layer, stays without becoming the instance.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Configuration.h"
#include "data/LocalizationManager.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "run/FlatEffect.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/FirebaseSDK.h"

namespace {

struct Service {
    std::string name;
    std::function<engine::Component*()> make;      // one more copy, in the scene being built
    std::function<engine::Component*()> instance;  // the static slot
    std::function<std::size_t()> copies;           // alive in any loaded scene
    bool laterSurvives = false;
};

template <class T>
Service Of(const std::string& name, engine::Ref<T>& slot, bool laterSurvives = false) {
    return {name, [name] { return &engine::GameObject::Create(name).AddComponent<T>(); },
            [&slot] { return slot.get(); }, [] { return engine::FindObjectsOfType<T>().size(); },
            laterSurvives};
}

TEST(FirstCopy, TheFirstCopySurvivesTheNextSceneAndStaysTheInstance) {
    const std::vector<Service> services = {
        Of("RemoteCfg", RemoteCfg::instance),
        Of("LocalizationManager", LocalizationManager::instance),
        Of("Configuration", Configuration::instance),
        Of("AdsManager", AdsManager::instance),
        Of("AnalyticHelper", AnalyticHelper::instance),
        Of("FirebaseSDK", FirebaseSDK::instance),
        Of("FlatEffect", FlatEffect::Instance, true),
    };
    for (const Service& s : services) {
        SCOPED_TRACE(s.name);
        engine::PlayerPrefs::DeleteAll();
        engine::World world;
        engine::Component* second = nullptr;
        world.RegisterScene("Next", [&] { second = s.make(); });
        world.BeginBuild();
        engine::Component* first = s.make();
        world.EndBuild();
        world.Frame(0.02);
        world.LoadScene("Next");
        for (int i = 0; i < 3; ++i) world.Frame(0.02);
        ASSERT_TRUE(second) << "the next scene was built";
        EXPECT_EQ(s.instance(), first);
        EXPECT_EQ(s.copies(), s.laterSurvives ? 2u : 1u);
    }
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
