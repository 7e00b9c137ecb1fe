#pragma once
// The player's ball in the game scene: its skin body, its colour and the looks that follow it,
// the contact rules applied when its trigger touches something on the road, the gate hop, the
// score popup, the death look and the blink after a direct continue.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "run/RotateObject.h"

class BallController : public engine::Component {
public:
    BallController() = default;
    BallController(const BallController&) = default;

    // The ball of the current game scene; empty once it is destroyed with its scene.
    static inline engine::Ref<BallController> Instance;

    bool isLoaded = false;
    int currBall = 0;
    engine::Color currColor;
    engine::Ref<engine::GameObject> ball;  // the skin body "Body"
    engine::Ref<engine::GameObject> body;  // the body's mesh (its first child)
    engine::Ref<engine::render::ParticleSystem> dieEffect;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<RotateObject> rotateObj;
    engine::Ref<engine::render::TextMesh> lbScore;
    engine::render::Gradient gradient;
    engine::Ref<engine::render::TrailRenderer> trail;
    engine::Ref<engine::render::ParticleSystem> earnEffect, earnEffect1, earnEffect20, earnEffect21,
        earnEffect22;
    engine::Ref<engine::render::ParticleSystem> hitEffect;
    engine::Ref<engine::render::ParticleSystem> earnGoldEffect;
    engine::Ref<engine::Transform> tranUVFake;
    bool isUndead = false;
    float undeadTimer = 0;
    float flickerTimer = 0;

    void Run();
    void StopRun();
    void SetColor(engine::Color color);
    void SetColor(int paletteIndex);
    void Jump();
    void StopJump();
    void HitEffect();
    void Die(engine::GameObject& target);
    void Revive(bool isContinue);
    void Earn();
    void ShowScore(int value);
    void BlockJump();
    void HideBall();
    void ShowBall();
    void UpdateSpeed();
    void AutoRemoveNoteEvent(engine::GameObject& go);

    // The palette index the body shows (-1 before the first colour).
    int PaletteIndex() const;

protected:
    // When created: becomes Instance while no live ball is registered.
    void Awake() override;
    // First frame: children looked up, body built, first palette colour.
    void Start() override;
    // The highlight toward the camera; the undead blink and its timer.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void EnsureSetUp();
    void CreateBall();
    bool IsSpecial() const;
    void Vibrate(bool configured, int milliseconds) const;
    void Collect(engine::GameObject& touched);
    void KillBy(engine::GameObject& touched);
    engine::Routine _BlockJump(float timer);
    engine::Routine _ShowScore(float timer);
    engine::Routine _Die(engine::Ref<engine::GameObject> target);
    engine::Routine _AutoRemove(engine::Ref<engine::GameObject> go);
    bool setUp_ = false;
};
