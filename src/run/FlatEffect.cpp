/*
 * Plays the flying-icon effect: an icon travels a bowed path to a counter bar, and the bar's
 * number swells, changes and shrinks back. The public calls each start a coroutine that waits a
 * frame, gets an icon, awaits Flight and then Pulse, and at last destroys the icon or returns it
 * to the pool. Positions are first brought into this object's local plane, as icons are its
 * children. Icons and bars are held through Ref and tested again after waits, since either may be
 * gone by then. Shake runs beside this and keeps a shared set of the transforms it is turning.
 */
#include "run/FlatEffect.h"

#include <algorithm>
#include <set>

#include "data/Balance.h"
#include "data/FirstCopy.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/RemoteCfg.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gui/Text.h"
#include "engine/render/ParticleSystem.h"
#include "run/GameController.h"

using namespace engine;

namespace {
// Transforms being shaken: a second shake of one goes on with the first.
std::set<const Transform*>& Shaking() {
    // Shared by all copies of the component, so the rule of one shake per transform holds across
    // them.
    static std::set<const Transform*> shaking;
    return shaking;
}
// Cubic Hermite segment for s from 0 to 1: it passes p0 and p1 with slopes m0 and m1. The slopes
// are per unit of s, not per second, so a caller must scale them by the segment's length.
float Hermite(float p0, float m0, float p1, float m1, float s) {
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}
}  // namespace

void FlatEffect::Awake() {
    if (!KeepFirstCopy(*this, Instance, LaterCopy::Survives)) return;
    // Only the gold icon is pooled: _AddEffectInGame spawns and recycles it, while
    // _ReceiveCurrency makes and destroys its own copy.
    if (goldPrefab) ObjectPoolExtensions::CreatePool(goldPrefab.get(), 5);
}

// Takes screen pixels and scales both axes by the height, so proportions hold at any aspect ratio.
// On a 1080 x 1920 screen the centre (540, 960) gives (0, 0), and the top edge y = 1920 gives 960
// * 30 / 1920 = 15.
Vector3 FlatEffect::WorldToAnimationPos(Vector3 p) {
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    return {(p.x - W / 2) * 30 / H, (p.y - H / 2) * 30 / H, 0};
}

// 64 canvas units make one unit of the effect plane: a bar at x = 320 becomes 5.
Vector3 FlatEffect::UIToAnimationPos(Vector3 p) {
    return {p.x / 64, p.y / 64, 0};
}

// Eases from a to b with zero slope at both ends. A zero or negative T would divide by zero, so it
// gives the end value at once; a d beyond T stays at b.
float FlatEffect::Curve2(float a, float b, float T, float d) {
    if (T <= 0) return b;
    return Hermite(a, 0, b, 0, Mathf::Clamp01(d / T));
}

float FlatEffect::Curve3(float a, float mid, float b, float T, float d) {
    if (T <= 0) return b;
    float h = T / 2;
    // The slope works out as (b - a) / 2 whatever T is. With a = 0 and b = 10 it is 5, and both
    // halves use it at the middle key, so the path has no kink there.
    float slope = (b - a) / T * h;  // the middle key's smooth tangent, per half
    if (d <= h) return Hermite(a, 0, mid, slope, Mathf::Clamp01(d / h));
    return Hermite(mid, slope, b, 0, Mathf::Clamp01((d - h) / h));
}

// Without a prefab an empty object flies instead, so the bar's pulse and new number still come.
GameObject* FlatEffect::MakeIcon(GameObject* prefab) {
    if (!prefab) return &GameObject::Create("Icon", &transform());
    return &Instantiate(*prefab, &transform(), false);
}

void FlatEffect::ReceiveCurrency(Vector3 targetPos, Vector3 sourcePos, Transform& targetBar,
                                 Currency currency) {
    StartCoroutine(_ReceiveCurrency(targetPos, sourcePos, targetBar, currency));
}

void FlatEffect::AddEffectInGame(Vector3 uiTargetPos, Vector3 worldsourcePos, Transform& targetBar,
                                 FlatEffectType type) {
    StartCoroutine(_AddEffectInGame(uiTargetPos, worldsourcePos, targetBar, type));
}

// T is measured on a clock running at half speed, so T = 0.35 takes about 0.7 s. Only x gets the
// sideways offset, through the middle key; y eases straight to the target, and together they bend
// the path.
Routine FlatEffect::Flight(Ref<Transform> icon, Vector3 from, Vector3 to, float T, float offset) {
    if (icon) {
        icon->SetLocalScale({0.2f, 0.2f, 0.2f});
        icon->SetLocalPosition(from);
    }
    float start = Time::time();
    for (float d = 0; d < T;) {
        // Waits for a later frame number, so the icon moves at most once per frame.
        co_await WaitUntil([frame = Time::frameCount()] { return Time::frameCount() > frame; });
        d = (Time::time() - start) / 2;
        if (icon)
            icon->SetLocalPosition(
                {Curve3(from.x, from.x + offset, to.x, T, d), Curve2(from.y, to.y, T, d), 0});
    }
}

// Swells the bar's "Value" child to 1.5 and back in about 0.15 s each way. The text comes from a
// callback called at the peak, so it shows the total as it stands then, not as it was at take-off.
Routine FlatEffect::Pulse(Ref<Transform> bar, std::function<std::string()> value) {
    Transform* v = bar ? bar->Find("Value") : nullptr;
    Ref<Transform> text = v;
    auto scale = [&](float s) {
        if (text) text->SetLocalScale({s, s, s});
    };
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / 0.15f;
        scale(Mathf::Lerp(1, 1.5f, t));
        co_await NextFrame();
    }
    if (text)
        if (auto* label = text->gameObject().GetComponent<gui::Text>()) label->text = value();
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / 0.15f;
        scale(Mathf::Lerp(1.5f, 1, t));
        co_await NextFrame();
    }
    // The last step may pass t = 1, so the scale is set to exactly 1 here.
    scale(1);
}

Routine FlatEffect::_ReceiveCurrency(Vector3 targetPos, Vector3 sourcePos, Ref<Transform> bar,
                                     Currency currency) {
    co_await NextFrame();
    GameObject* prefab = currency == Currency::DIAMOND ? diamondPrefab.get()
                         : currency == Currency::LIVE  ? livePrefab.get()
                                                       : (goldPrefab ? &goldPrefab->gameObject() : nullptr);
    Ref<GameObject> icon = MakeIcon(prefab);
    // The bar must be visible before the flight here; _AddEffectInGame shows it only when the icon
    // arrives.
    if (bar && !bar->gameObject().activeSelf()) bar->gameObject().SetActive(true);
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice.
    Ref<Transform> iconTransform = icon ? Ref<Transform>(&icon->transform()) : Ref<Transform>();
    co_await Flight(iconTransform, sourcePos, targetPos, 0.35f, Random::Range(-2.5f, 2.5f));
    co_await Pulse(bar, [currency] { return balance::Text(currency); });
    if (icon) Destroy(*icon);
}

Routine FlatEffect::_AddEffectInGame(Vector3 uiTargetPos, Vector3 worldsourcePos, Ref<Transform> bar,
                                     FlatEffectType type) {
    co_await NextFrame();
    Vector3 source = WorldToAnimationPos(worldsourcePos);
    Vector3 target = UIToAnimationPos(uiTargetPos);
    bool gold = type == FlatEffectType::INGAME_GOLD;
    Ref<GameObject> icon;
    if (gold && goldPrefab)
        icon = ObjectPool::Spawn(&goldPrefab->gameObject(), &transform());
    else
        icon = MakeIcon(type == FlatEffectType::INGAME_MISTERY ? misteryPrefab.get() : notePrefab.get());
    float T = gold ? 0.35f : 0.5f;
    // Gold bows to the right by 5 to 7.5 units, boxes and notes to the left by as much, so the two
    // streams stay apart.
    float offset = gold ? Random::Range(5.0f, 7.5f) : Random::Range(-7.5f, -5.0f);
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice.
    Ref<Transform> iconTransform = icon ? Ref<Transform>(&icon->transform()) : Ref<Transform>();
    co_await Flight(iconTransform, source, target, T, offset);
    if (bar && !bar->gameObject().activeSelf()) bar->gameObject().SetActive(true);
    if (bar)
        if (Transform* ic = bar->Find("Icon")) {
            if (Transform* anim = ic->Find("Animation"))
                if (auto* fx = anim->gameObject().GetComponent<render::ParticleSystem>()) fx->Play();
            // The 0.3 s shake matches the two 0.15 s halves of the pulse that follows, after which
            // the icon goes away.
            if (icon) Shake(icon->transform(), 0.3f);
        }
    co_await Pulse(bar, [type] {
        auto* gc = GameController::Instance.get();
        if (!gc) return std::string("0");
        int v = type == FlatEffectType::INGAME_GOLD      ? gc->totalGold
                : type == FlatEffectType::INGAME_MISTERY ? gc->misteryCount
                                                         : gc->noteCount;
        return std::to_string(v);
    });
    if (!icon) co_return;
    // The test must match the one at the spawn: a pooled icon is recycled, and one from MakeIcon
    // is destroyed.
    if (gold && goldPrefab)
        ObjectPool::Recycle(icon.get());
    else
        Destroy(*icon);
}

void FlatEffect::Shake(Transform& target, float timer) {
    // A second shake would take the already tilted rotation as its rest pose and leave the target
    // crooked, so it is dropped along with its timer.
    if (Shaking().count(&target)) return;
    StartCoroutine(_Shake(target, timer));
}

Routine FlatEffect::_Shake(Ref<Transform> target, float timer) {
    if (!target) co_return;
    // The raw pointer serves only as a key and is never followed, so the entry can be erased even
    // when the target died during the shake.
    const Transform* key = target.get();
    Shaking().insert(key);
    Quaternion start = target->localRotation();
    for (float t = 0; t < timer; t += Time::deltaTime()) {
        if (!target) break;
        // Each frame tilts from the rest rotation, not from the last tilt, so the angles do not
        // add up.
        target->SetLocalRotation(start * Quaternion::Euler(0, 0, Random::Range(-10.0f, 10.0f)));
        co_await NextFrame();
    }
    if (target) target->SetLocalRotation(start);
    Shaking().erase(key);
}

engine::GameObject* FlatEffect::SnowDrop() {
    return Instance ? Instance->snowDrop.get() : nullptr;
}
