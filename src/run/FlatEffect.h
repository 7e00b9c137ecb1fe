#pragma once
// Flies small icons along a bent path to a counter bar and makes the bar react: in the run a
// coin, box or note flies from the ball to the in-run bars; elsewhere a gold, diamond or life
// icon flies to the header. One object, kept across scene loads. Its local plane is the
// effect layer: 30 units high, centred on the screen.

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "run/EarnGoldEffect.h"

enum class FlatEffectType {
    INGAME_GOLD = 0,
    INGAME_MISTERY = 1,
    INGAME_NOTE = 2,
    RECEIVE_LIVE = 3,
    RECEIVE_GOLD = 4,
    RECEIVE_DIAMOND = 5
};

class FlatEffect : public engine::Component {
public:
    FlatEffect() = default;
    FlatEffect(const FlatEffect&) = default;
    static inline engine::Ref<FlatEffect> Instance;

    engine::Ref<EarnGoldEffect> goldPrefab;
    engine::Ref<engine::GameObject> misteryPrefab, livePrefab, diamondPrefab, notePrefab;
    engine::Ref<engine::GameObject> snowDrop;
    // The snow overlay screens hide while they are open; null without the effect object.
    static engine::GameObject* SnowDrop();

    void ReceiveCurrency(engine::Vector3 targetPos, engine::Vector3 sourcePos, engine::Transform& targetBar,
                         Currency currency);
    void AddEffectInGame(engine::Vector3 uiTargetPos, engine::Vector3 worldsourcePos,
                         engine::Transform& targetBar, FlatEffectType type);
    static engine::Vector3 WorldToAnimationPos(engine::Vector3 screenPos);
    static engine::Vector3 UIToAnimationPos(engine::Vector3 canvasPos);
    void Shake(engine::Transform& target, float timer);

    // The flight path's value at d: keys (0, a), (T/2, mid), (T, b) with smooth tangents.
    static float Curve3(float a, float mid, float b, float T, float d);
    static float Curve2(float a, float b, float T, float d);

protected:
    // Every copy survives scene loads; the first becomes Instance and pools 5 gold icons.
    void Awake() override;

private:
    engine::Routine _ReceiveCurrency(engine::Vector3 targetPos, engine::Vector3 sourcePos,
                                     engine::Ref<engine::Transform> bar, Currency currency);
    engine::Routine _AddEffectInGame(engine::Vector3 uiTargetPos, engine::Vector3 worldsourcePos,
                                     engine::Ref<engine::Transform> bar, FlatEffectType type);
    engine::Routine Flight(engine::Ref<engine::Transform> icon, engine::Vector3 from, engine::Vector3 to,
                           float T, float offset);
    engine::Routine Pulse(engine::Ref<engine::Transform> bar, std::function<std::string()> value);
    engine::Routine _Shake(engine::Ref<engine::Transform> target, float timer);
    engine::GameObject* MakeIcon(engine::GameObject* prefab);
};
