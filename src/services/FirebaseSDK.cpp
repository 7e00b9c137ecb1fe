#include "services/FirebaseSDK.h"

#include <exception>

#include "data/CoreUser.h"
#include "data/FirstCopy.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/Fcm.h"

FirebaseSDK& FirebaseSDK::Create() {
    auto& go = engine::GameObject::Create("FirebaseSDK");
    auto& sdk = go.AddComponent<FirebaseSDK>();
    go.AddComponent<Fcm>();
    return sdk;
}

void FirebaseSDK::Awake() {
    KeepFirstCopy(*this, instance);
}

void FirebaseSDK::Start() {
    // A copy that lost in Awake must not start a second load.
    if (instance.get() != this) return;
    InitializeFirebase();
}

void FirebaseSDK::InitializeFirebase() {
    firebaseStatus = FirebaseStatus::READY;
    RemoteCfg* cfg = RemoteCfg::instance.get();
    if (!cfg) {
        engine::Log("Remote configuration not loaded: there is no configuration table");
        return;
    }
    try {
        cfg->LoadRemoteConfig();
    } catch (const std::exception& e) {
        engine::Log("Remote configuration load failed: " + std::string(e.what()));
        cfg->isEndLoad = true;
    }
}

void FirebaseSDK::AuthStateChanged() {
    if (CoreUser::instance) CoreUser::instance->AuthStateChanged();
}
