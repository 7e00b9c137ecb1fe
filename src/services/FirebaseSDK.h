#pragma once
// The start hook of the configuration table. Made in the loading scene; the first copy is kept
// across scene loads and any later copy removes its own object (and the push receiver riding
// on it) before it starts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FirebaseSDK : public engine::Component {
public:
    enum class FirebaseStatus { INIT = 0, READY = 1, FAILED = 2 };

    static inline engine::Ref<FirebaseSDK> instance;
    static inline FirebaseStatus firebaseStatus = FirebaseStatus::INIT;  // written only

    // Marks the service layer ready and asks the table to load its remote values; a load that
    // fails with an error ends the table's load at once (its own end-of-load path).
    virtual void InitializeFirebase();
    // A sign-in state change; registered nowhere.
    void AuthStateChanged();

    // The hook's object with the push receiver on it, in the scene being built.
    static FirebaseSDK& Create();

protected:
    // First copy: becomes the instance and survives scene loads; a later one destroys its object.
    void Awake() override;
    // First frame of the instance: InitializeFirebase.
    void Start() override;
};
