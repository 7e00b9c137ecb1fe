/*
 * Runs the player's ball: builds and paints its body, reacts to what its trigger touches, and
 * plays its death, revival, hop and score effects. OnTriggerEnter sorts touches by tag; a ball of
 * the same palette index goes on to Collect and Earn, a different one to KillBy, which calls Die
 * and opens the end of the run. The timed effects are coroutines that advance once a frame.
 * EnsureSetUp finds the child objects, so Start, Run and SetColor call it first, and the
 * references are tested before use because a child may be missing.
 */
#include "run/BallController.h"

#include <algorithm>
#include <string>

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "data/Vibration.h"
#include "engine/core/Time.h"
#include "run/ColorBallTrap.h"
#include "run/ColorGate.h"
#include "run/GameCam.h"
#include "run/GameController.h"
#include "run/GoldItem.h"
#include "run/InfiniteRun.h"
#include "run/MisteryBox.h"
#include "run/MoveBall.h"
#include "run/RoadLook.h"
#include "run/RunLinks.h"
#include "run/RunSave.h"
#include "run/StaticBall.h"
#include "services/AnalyticHelper.h"
#include "songs/SoundManager.h"

using namespace engine;

namespace {
render::ParticleSystem* Effect(Transform* t) {
    return t ? t->gameObject().GetComponent<render::ParticleSystem>() : nullptr;
}
render::ParticleSystem* ChildEffect(render::ParticleSystem* parent, int index) {
    // A missing parent or too few children gives null, so lookups can be chained: without "Earn",
    // all five earn effects end up null.
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return Effect(parent->transform().GetChild(index));
}
bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}
// A touched ball's owner is told by its parent's name: "staticball", else "moveball".
bool NamedSingle(const GameObject* parent) {
    return parent && (Contains(parent->name(), "staticball") || Contains(parent->name(), "moveball"));
}
// The name decides which component is asked for, and a matching name without that component still
// gives null.
SingleBall* SingleOwner(GameObject* parent) {
    if (!parent) return nullptr;
    if (Contains(parent->name(), "staticball")) return parent->GetComponent<StaticBall>();
    if (Contains(parent->name(), "moveball")) return parent->GetComponent<MoveBall>();
    return nullptr;
}
}  // namespace

void BallController::Awake() {
    // A second controller does not displace a first one that is still alive.
    if (!Instance) Instance = this;
}

void BallController::Start() {
    EnsureSetUp();
}

bool BallController::IsSpecial() const {
    return std::find(GSetting::SpecialBalls.begin(), GSetting::SpecialBalls.end(), currBall) !=
           GSetting::SpecialBalls.end();
}

void BallController::EnsureSetUp() {
    if (setUp_) return;
    // Raised before the work is done, because the SetColor call at the end enters EnsureSetUp
    // again and would otherwise recurse without end.
    setUp_ = true;
    // Found before CreateBall, which already places this highlight for the camera.
    tranUVFake = transform().Find("UVFake");
    int wanted = run_save::CurrBall();
    if (!isLoaded || !ball) {
        isLoaded = true;
        // Set before CreateBall, whose IsSpecial test reads currBall to decide whether the body
        // spins.
        currBall = wanted;
        CreateBall();
    } else if (wanted != currBall) {
        // A body that already exists is kept when it matches the saved choice and rebuilt when it
        // does not.
        Destroy(*ball);
        currBall = wanted;
        CreateBall();
    }
    auto find = [&](const char* name) { return transform().Find(name); };
    if (Transform* t = find("Trail")) trail = t->gameObject().GetComponent<render::TrailRenderer>();
    dieEffect = Effect(find("Die"));
    collider = GetComponent<BoxCollider>();
    if (Transform* t = find("Shadow")) shadow = t->gameObject();
    if (Transform* t = find("Score")) lbScore = t->gameObject().GetComponent<render::TextMesh>();
    earnEffect = Effect(find("Earn"));
    // These effects are found by child index, not by name, so the order of the children under
    // "Earn" matters.
    earnEffect1 = ChildEffect(earnEffect.get(), 0);
    earnEffect20 = ChildEffect(earnEffect.get(), 1);
    earnEffect21 = ChildEffect(earnEffect20.get(), 0);
    earnEffect22 = ChildEffect(earnEffect20.get(), 1);
    hitEffect = Effect(find("Hit"));
    earnGoldEffect = Effect(find("EarnGold"));
    // The starting colour comes last because it also tints the shadow and trail found above.
    if (!GSetting::Colors.empty()) SetColor(GSetting::Colors[0]);
}

void BallController::CreateBall() {
    GameObject& b = RoadLook::CopyBall(transform(), "Body");
    b.transform().SetLocalEulerAngles({0, 90, 0});
    b.transform().SetLocalPosition({});
    if (auto* box = b.GetComponent<BoxCollider>())
        box->SetEnabled(false);  // only the ball's own trigger counts
    ball = b;
    // The blink switches off only this first child and leaves ball itself active. A copy without
    // children leaves body null.
    body = b.transform().childCount() > 0 ? &b.transform().GetChild(0)->gameObject() : nullptr;
    if (!IsSpecial()) {
        auto& rot = b.AddComponent<RotateObject>();
        rot.axisType = AxisType::X;
        rot.rotateType = RotateType::LEFT;
        rotateObj = rot;
        UpdateSpeed();
        // The spin is added switched off; Run starts it and StopRun halts it.
        rot.SetEnabled(false);
    }
    if (tranUVFake && GameCam::Instance)
        GameCam::Instance->SetUVPos(*tranUVFake, transform().position(), 1.5f);
}

// Spin follows the pace of the run: a round rate of 1.2 gives a rotateSpeed of 840.
void BallController::UpdateSpeed() {
    if (rotateObj) rotateObj->rotateSpeed = InfiniteRun::RoundRate() * 700;
}

void BallController::Run() {
    EnsureSetUp();
    if (rotateObj && !IsSpecial()) rotateObj->SetEnabled(true);
}

void BallController::StopRun() {
    if (rotateObj && !IsSpecial()) rotateObj->SetEnabled(false);
}

// Read back from the paint on the body, not from currColor, so it compares directly with the paint
// of a touched ball.
int BallController::PaletteIndex() const {
    return ball ? RoadLook::PaintOf(*ball) : -1;
}

void BallController::SetColor(Color color) {
    EnsureSetUp();
    currColor = color;
    int i = RoadLook::PaletteIndex(color);
    if (ball) RoadLook::PaintBall(*ball, i, false);  // the player's ball always shows its 3D body
    RoadLook::Tint(shadow.get(), color, GSetting::ShadownAlpha);
    // Faint at the ball, strongest a quarter along, gone at the tail.
    gradient = render::Gradient{{{0, Color(color.r, color.g, color.b, 0.04f)},
                                 {0.25f, Color(color.r, color.g, color.b, 0.8f)},
                                 {1, Color(color.r, color.g, color.b, 0)}}};
    if (trail) trail->colorGradient = gradient;
}

void BallController::SetColor(int paletteIndex) {
    // An index outside the palette, -1 included, leaves the colour as it is.
    if (paletteIndex < 0 || paletteIndex >= static_cast<int>(GSetting::ListColor.size())) return;
    SetColor(GSetting::ListColor[paletteIndex]);
}

void BallController::Update() {
    if (ball && GameController::Instance && GameController::Instance->isPlaying && GameCam::Instance &&
        tranUVFake)
        GameCam::Instance->SetUVPos(*tranUVFake, transform().position(), 1.5f);
    // The rest is the blinking protection that Revive may grant after a continue.
    if (!isUndead) return;
    flickerTimer += Time::deltaTime();
    if (flickerTimer >= 0.15f) {
        flickerTimer = 0;
        // The body's active state is the phase of the blink, flipped each time 0.15 seconds have
        // gathered.
        if (body && body->activeSelf())
            HideBall();
        else
            ShowBall();
    }
    // Protected time is used up only while the run is playing; the blink itself goes on
    // regardless.
    if (GameController::Instance && GameController::Instance->isPlaying) {
        undeadTimer += Time::deltaTime();
        if (undeadTimer >= RemoteCfg::GetFloat(RemoteKey::TimeUndeadDirectContinue)) {
            undeadTimer = 0;
            isUndead = false;
            // The blink may have stopped in its hidden half, so the ball is shown explicitly.
            ShowBall();
        }
    }
}

void BallController::HideBall() {
    if (body) body->SetActive(false);
    if (tranUVFake) tranUVFake->gameObject().SetActive(false);
    if (shadow) shadow->SetActive(false);
}

void BallController::ShowBall() {
    if (body) body->SetActive(true);
    if (tranUVFake) tranUVFake->gameObject().SetActive(true);
    if (shadow) shadow->SetActive(true);
}

void BallController::Vibrate(bool configured, int milliseconds) const {
    // Both the remote setting for the event and the saved vibration setting must allow it.
    if (configured && run_save::IsVibrate()) Vibration::Vibrate(milliseconds);
}

void BallController::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    auto* gc = GameController::Instance.get();
    Transform* parent = go.transform().parent();
    // The touched collider is often a child of the object that carries the component, so many
    // branches ask the parent.
    GameObject* parentGo = parent ? &parent->gameObject() : nullptr;
    const std::string& tag = go.tag();
    int earnMs = RemoteCfg::GetInt(RemoteKey::EarnVibrateTime);
    bool vibrateJump = RemoteCfg::GetBool(RemoteKey::ActiveVibrateJump);

    if (tag == "ColorBall") {
        // Same colour by palette index: an unpainted ball (-1) matches nothing.
        int mine = PaletteIndex();
        bool same = mine >= 0 && mine == RoadLook::PaintOf(go);
        // A wrong ball met in god mode or while protected has no effect here: no score and no
        // death.
        if (same)
            Collect(go);
        else if (!GSetting::IsGodMode && !isUndead)
            KillBy(go);
    } else if (tag == "ColorGate") {
        BlockJump();
        Vibrate(vibrateJump, earnMs);
        GameObject* gateGo = &go;
        auto* gate = gateGo->GetComponent<ColorGate>();
        // The gate component may sit on the touched object or on its parent.
        if (!gate && parentGo) gate = parentGo->GetComponent<ColorGate>();
        // The first listed colour becomes the ball's; a gate without colours still causes the hop
        // but keeps the current one.
        if (gate && !gate->point.listColor.empty()) SetColor(gate->point.listColor[0]);
    } else if (tag == "WhiteGate") {
        BlockJump();
        Vibrate(vibrateJump, earnMs);
    } else if (tag == "Gold") {
        if (earnGoldEffect) earnGoldEffect->Play();
        // The effect above plays in any case, but the gold counts only with a GoldItem parent and
        // a game controller. Hiding the piece goes with the count.
        if (parentGo && parentGo->GetComponent<GoldItem>() && gc) {
            gc->AddGold(1);
            go.SetActive(false);
        }
    } else if (tag == "MissStaticTracker" || tag == "MissMoveTracker") {
        SingleBall* owner = nullptr;
        if (parentGo && tag == "MissStaticTracker") owner = parentGo->GetComponent<StaticBall>();
        if (parentGo && tag == "MissMoveTracker") owner = parentGo->GetComponent<MoveBall>();
        // Passing a tracker costs the combo only when its owner reports a miss.
        if (owner && owner->IsMissed() && gc) {
            gc->combo = 0;
            gc->ShowScoreStatus(0);
        }
    } else if (tag == "Mistery") {
        auto* box = parentGo ? parentGo->GetComponent<MisteryBox>() : nullptr;
        if (box) {
            if (box->explore) box->explore->Play();
            if (box->boxTrans) box->boxTrans->gameObject().SetActive(false);
            box->PlayOpening();
            // The test keeps the index within 0 to 2; a box with another id still counts through
            // AddMistery below.
            if (gc && box->boxId >= 0 && box->boxId < 3) gc->misteryBox[box->boxId] = false;
            if (gc) gc->AddMistery(1);
        }
    } else if (tag == "EndGameObj") {
        // With endless mode on, touching the end marker does nothing here.
        if (GSetting::IsDisableEndlessMode && gc) {
            gc->PlayEndGameEffect();
            gc->FadeEndGame(0, 1);
        }
    } else if (tag == "NoteEvent") {
        if (InfiniteRun::Instance) InfiniteRun::Instance->Forget(go);
        if (Transform* ex = go.transform().Find("Explore"))
            if (auto* fx = ex->gameObject().GetComponent<render::ParticleSystem>()) fx->Play();
        // The object stays for one more second, so the effect just started is not cut off by its
        // removal.
        AutoRemoveNoteEvent(go);
        if (gc) gc->AddNote();
    } else if (go.name() == "EndGameEffectCollider") {
        if (gc) {
            if (gc->objEndGameEffect_1) gc->objEndGameEffect_1->SetActive(true);
            if (gc->objEndGameEffect_2) gc->objEndGameEffect_2->SetActive(true);
        }
    }
}

void BallController::Collect(GameObject& touched) {
    touched.SetActive(false);
    Transform* parent = touched.transform().parent();
    GameObject* parentGo = parent ? &parent->gameObject() : nullptr;
    InfiniteRun* road = InfiniteRun::Instance.get();
    // This position is relative to the touched ball's parent, and it goes to CreateBallExplore
    // together with the owner's point.
    Vector3 localPos = touched.transform().localPosition();
    if (NamedSingle(parentGo)) {
        if (SingleBall* single = SingleOwner(parentGo)) {
            // Marks the ball as taken; the autoplay bot, for one, skips balls with this flag.
            single->isEarn = true;
            if (single->shadow) single->shadow->gameObject().SetActive(false);
            if (road) road->CreateBallExplore(single->point, localPos, currColor);
            single->DisableArrow();
        }
    } else if (parentGo && parentGo->transform().parent() &&
               Contains(parentGo->transform().parent()->gameObject().name(), "colorball")) {
        // A ball in a row sits two levels below its ColorBallTrap, so the owner is the
        // grandparent.
        if (auto* row = parentGo->transform().parent()->gameObject().GetComponent<ColorBallTrap>()) {
            if (road) road->CreateBallExplore(row->point, localPos, currColor);
            row->DisableArrow();
        }
    }
    Vibrate(RemoteCfg::GetBool(RemoteKey::ActiveVibrateEarn), RemoteCfg::GetInt(RemoteKey::EarnVibrateTime));
    SoundManager::Play(SoundKey::COLLECT);
    // Reached for each collected ball, even when no owner was recognised above.
    Earn();
}

void BallController::Earn() {
    if (GameController::Instance) GameController::Instance->AddScore(1);
    // Fades from solid to clear in the ball's present colour; it is handed to the effects before
    // Play so the burst starts with it.
    gradient = render::Gradient{{{0, Color(currColor.r, currColor.g, currColor.b, 1)},
                                 {1, Color(currColor.r, currColor.g, currColor.b, 0)}}};
    for (auto* fx :
         {earnEffect.get(), earnEffect1.get(), earnEffect20.get(), earnEffect21.get(), earnEffect22.get()}) {
        if (!fx) continue;
        fx->colorOverLifetimeEnabled = true;
        fx->colorOverLifetime = gradient;
    }
    if (earnEffect) earnEffect->Play();
}

void BallController::KillBy(GameObject& touched) {
    // Die waits a frame before hiding the touched ball, so its parents can still be examined
    // below.
    Die(touched);
    auto* gc = GameController::Instance.get();
    if (gc) gc->ShowEndGame();
    Transform* parent = touched.transform().parent();
    GameObject* parentGo = parent ? &parent->gameObject() : nullptr;
    std::string obstacle;
    // Uses the same name order as SingleOwner, static before moving, then looks at the grandparent
    // for a row.
    if (parentGo && Contains(parentGo->name(), "staticball")) {
        obstacle = "static-fake-ball";
    } else if (parentGo && Contains(parentGo->name(), "moveball")) {
        obstacle = "move-fake-ball";
    } else if (parentGo && parentGo->transform().parent() &&
               Contains(parentGo->transform().parent()->gameObject().name(), "colorball")) {
        auto* row = parentGo->transform().parent()->gameObject().GetComponent<ColorBallTrap>();
        // A row whose component is missing is reported as "three-ball".
        obstacle = (row && row->point.isFourBall) ? "four-ball" : "three-ball";
    }
    if (obstacle.empty() || !gc) return;  // no recognised owner: no event
    const int id = GSetting::SelectedId;
    // A selection outside the list gives a default Song instead of reading past its end.
    const Song song =
        id >= 0 && id < static_cast<int>(GSetting::ListSong.size()) ? GSetting::ListSong[id] : Song{};
    AnalyticHelper::Song_Fail(song, gc->comboMax, gc->misteryCount, InfiniteRun::RunProgress(),
                              gc->totalScore, gc->GetStar(), gc->totalGold, obstacle);
}

void BallController::Die(GameObject& target) {
    SoundManager::Play(SoundKey::DIE);
    SoundManager::Play(SoundKey::BALL_DIE);
    Vibrate(RemoteCfg::GetBool(RemoteKey::ActiveVibrateDie), RemoteCfg::GetInt(RemoteKey::DieVibrateTime));
    if (tranUVFake) tranUVFake->gameObject().SetActive(false);
    // With its trigger off, the dead ball sets off no further touches until Revive switches it on
    // again.
    if (collider) collider->SetEnabled(false);
    StartCoroutine(_Die(target));
}

// The target is held as a Ref because it may be destroyed during the frame waited, so it is tested
// afterwards.
Routine BallController::_Die(Ref<GameObject> target) {
    co_await NextFrame();
    if (target) {
        target->SetActive(false);
        Transform* parent = target->transform().parent();
        if (SingleBall* single = SingleOwner(parent ? &parent->gameObject() : nullptr);
            single && single->shadow)
            single->shadow->gameObject().SetActive(false);
    }
    if (ball) ball->SetActive(false);
    if (shadow) shadow->SetActive(false);
    if (dieEffect) dieEffect->Play();
}

void BallController::Revive(bool isContinue) {
    // Both levels are switched on: death turns off the whole ball, while the blink may have left
    // only the body hidden.
    if (ball) ball->SetActive(true);
    if (body) body->SetActive(true);
    if (tranUVFake) tranUVFake->gameObject().SetActive(true);
    if (collider) collider->SetEnabled(true);
    if (shadow) shadow->SetActive(true);
    if (tranUVFake && GameCam::Instance)
        GameCam::Instance->SetUVPos(*tranUVFake, transform().position(), 1.5f);
    // A replay starts mortal even when it follows a continue's blink.
    isUndead = isContinue && RemoteCfg::GetBool(RemoteKey::ActiveDirectContinue);
    // Clearing both timers gives each continue its full protected time.
    undeadTimer = 0;
    flickerTimer = 0;
}

void BallController::Jump() {
    SoundManager::Play(SoundKey::HOP);
    // The shadow is off during a jump; StopJump brings it back together with the landing effect.
    if (shadow) shadow->SetActive(false);
}

void BallController::StopJump() {
    if (shadow) shadow->SetActive(true);
    HitEffect();
}

void BallController::HitEffect() {
    if (hitEffect) hitEffect->Play();
}

void BallController::BlockJump() {
    SoundManager::Play(SoundKey::HOP);
    // A faster run shortens the hop: a round rate of 1 gives a timer of 0.08 seconds, a rate of 2
    // gives 0.04.
    StartCoroutine(_BlockJump(0.08f / InfiniteRun::RoundRate()));
}

Routine BallController::_BlockJump(float timer) {
    struct Phase {
        float length, from, to;
    };
    // Three bounces of falling height, up to 4, 1.75 and 1.3, each returning to 1. The lengths add
    // up to 3.5 timers, about 0.28 seconds for a timer of 0.08.
    const Phase phases[] = {{timer, 1, 4},         {timer, 4, 1},        {timer / 2, 1, 1.75f},
                            {timer / 2, 1.75f, 1}, {timer / 4, 1, 1.3f}, {timer / 4, 1.3f, 1}};
    // x is read afresh at each step so that sideways steering continues during the hop; z is held
    // at 0.
    auto setY = [this](float y) { transform().SetLocalPosition({transform().localPosition().x, y, 0}); };
    // A timer of 0 would mean dividing by a zero phase length below, so the ball is simply put at
    // rest height.
    if (timer <= 0) {
        setY(1);
        co_return;
    }
    for (int i = 0; i < 6; ++i) {
        for (float t = 0; t < 1;) {
            t += Time::deltaTime() / phases[i].length;
            setY(Mathf::Lerp(phases[i].from, phases[i].to, t));
            co_await NextFrame();
        }
        // Phase 1 ends the fall from the highest bounce, so the landing effect belongs here and
        // not to the smaller ones.
        if (i == 1) HitEffect();
    }
    // Sets the rest height exactly, whatever the last step reached.
    setY(1);
}

void BallController::ShowScore(int value) {
    if (lbScore) StartCoroutine(_ShowScore(0.4f));
    if (lbScore) lbScore->text = "+" + std::to_string(value);
}

Routine BallController::_ShowScore(float timer) {
    // The label is tested again at each step, since it may be destroyed while the coroutine waits.
    Ref<render::TextMesh> label = lbScore;
    auto place = [&](float y, float scale, float alpha) {
        if (!label) return;
        label->transform().SetLocalPosition({0, y, 0});
        label->transform().SetLocalScale({scale, scale, scale});
        label->color = Color(1, 1, 1, alpha);
    };
    place(1, 0, 0);
    for (float t = 0; t < 1;) {
        // The rise lasts 0.4 seconds as called: after 0.2 the label is at height 1.5, half size
        // and half visible.
        t += Time::deltaTime() / timer;
        place(Mathf::Lerp(1, 2, t), Mathf::Lerp(0, 1, t), Mathf::Lerp(0, 1, t));
        co_await NextFrame();
    }
    for (float t = 0; t < 1;) {
        // The second part takes 0.2 seconds, drifting from 2 to 2.5 at full size while it fades
        // out.
        t += Time::deltaTime() / 0.2f;
        place(Mathf::Lerp(2, 2.5f, t), 1, Mathf::Lerp(1, 0, t));
        co_await NextFrame();
    }
    place(2.5f, 1, 0);
}

void BallController::AutoRemoveNoteEvent(GameObject& go) {
    StartCoroutine(_AutoRemove(go));
}

Routine BallController::_AutoRemove(Ref<GameObject> go) {
    co_await WaitForSeconds(1);
    // Something else may have destroyed the object within that second, so the Ref is tested first.
    if (go) Destroy(*go);
}
