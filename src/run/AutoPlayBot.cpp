#include "run/AutoPlayBot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "run/BallController.h"
#include "run/ColorBallTrap.h"
#include "run/GameController.h"
#include "run/InfiniteRun.h"
#include "run/MoveBall.h"
#include "run/RoadLook.h"
#include "run/RunConstants.h"
#include "run/SingleBall.h"

using namespace engine;

namespace {
// A ball on the road seen from the carrier: across (x) and ahead (z) now, its sideways speed,
// its half width, and whether to take it.
struct Seen {
    float x, z, vx, halfWidth;
    bool take;
};

constexpr float kBallHalf = 0.6f;    // the player's trigger
constexpr float kBodyHalfZ = 1.25f;  // road balls are 2.5 long along the road
constexpr float kMargin = 0.2f;

// Where a ball stands t seconds from now: moving balls slide and turn at +-4.
float XAt(const Seen& s, float t) {
    float x = s.x, v = s.vx;
    for (int bounce = 0; v != 0 && t > 0 && bounce < 4; ++bounce) {
        float wall = v > 0 ? 4.0f : -4.0f;
        float toWall = (wall - x) / v;
        if (toWall < 0) toWall = 0;
        if (t <= toWall) return x + v * t;
        x = wall;
        t -= toWall;
        v = -v;
    }
    return x;
}

// The seconds in which a ball at z ahead can touch the player's ball at speed v.
std::pair<float, float> Window(const Seen& s, float v) {
    float reach = kBodyHalfZ + kBallHalf + kMargin;
    return {std::max(0.0f, (s.z - reach) / v), std::max(0.0f, (s.z + reach) / v)};
}

// True when standing at x (or, for balls alongside now, sliding there from `from`) keeps clear of
// the wrong ball over its whole window.
bool Clear(const Seen& s, float x, float from, float v) {
    auto [t0, t1] = Window(s, v);
    float gap = s.halfWidth + kBallHalf + kMargin;
    for (float t = t0; t <= t1 + 1e-4f; t += 0.01f)
        if (std::fabs(XAt(s, t) - x) < gap) return false;
    if (t0 <= 0.0f)  // alongside already: the slide there must not pass through it
        for (float k = 0; k <= 1.0f; k += 0.1f)
            if (std::fabs(XAt(s, 0) - (from + (x - from) * k)) < gap) return false;
    return true;
}

Vector2 CentreOf(const Transform& t) {
    if (auto* rt = dynamic_cast<const gui::RectTransform*>(&t)) {
        Vector2 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    return {Screen::width() / 2.0f, Screen::height() / 2.0f};
}
}  // namespace

void AutoPlayBot::Tap(Vector2 screen) {
    Input::QueuePointer(PointerEvent::Down, screen);
    Input::QueuePointer(PointerEvent::Up, screen);
    fingerDown_ = false;
    tapCooldown_ = 10;
}

float AutoPlayBot::ChooseTarget(float ballX) const {
    auto* gc = GameController::Instance.get();
    auto* run = InfiniteRun::Instance.get();
    if (!gc || !gc->ball || !run || !run->obstascleParent) return ballX;
    Transform* carrier = gc->ball->transform().parent();
    if (!carrier) return ballX;
    float speed = std::max(1.0f, InfiniteRun::RunSpeed());
    int mine = gc->ball->PaletteIndex();
    std::vector<Seen> seen;
    auto add = [&](GameObject& body, bool take, float vx, float halfWidth) {
        if (!body.activeInHierarchy()) return;
        Vector3 p = carrier->InverseTransformPoint(body.transform().position());
        if (p.z < -3 || p.z > 45) return;
        seen.push_back({p.x, p.z, vx, halfWidth, take});
    };
    for (Transform* child : run->obstascleParent->children()) {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (auto* single = go.GetComponent<SingleBall>(); single && single->ball && !single->isEarn) {
            bool take = RoadLook::PaintOf(*single->ball) == mine && !single->isFakeBall;
            if (auto* m = dynamic_cast<MoveBall*>(single)) {
                float vx = m->isMoveRight ? GSetting::RunColorTrapSpeed : -GSetting::RunColorTrapSpeed;
                // A rolling ball's box turns with it: up to half its diagonal across.
                add(*single->ball, take, vx, 1.0f);
            } else {
                add(*single->ball, take, 0, 0.7f);
            }
        } else if (auto* row = go.GetComponent<ColorBallTrap>()) {
            int want = row->point.listColor.empty() ? -1 : RoadLook::PaletteIndex(row->point.listColor[0]);
            for (auto* b :
                 {row->ballOne.get(), row->ballTwo.get(), row->ballThree.get(), row->ballFour.get()})
                if (b) add(*b, RoadLook::PaintOf(*b) == want, 0, 0.9f);
        }
    }
    // Only what comes before the next ball to take matters now; after it the aim moves on.
    auto safe = [&](float x, float horizon) {
        for (const Seen& s : seen)
            if (!s.take && s.z < horizon && !Clear(s, x, ballX, speed)) return false;
        return true;
    };
    std::vector<const Seen*> goals;
    for (const Seen& s : seen)
        if (s.take && s.z > -kBodyHalfZ) goals.push_back(&s);
    std::sort(goals.begin(), goals.end(), [](const Seen* a, const Seen* b) { return a->z < b->z; });
    for (const Seen* goal : goals) {
        float at = std::clamp(XAt(*goal, std::max(0.0f, goal->z) / speed), -kRoadEdge, kRoadEdge);
        if (safe(at, goal->z + 1.0f)) return at;
    }
    // No ball to take is safe to aim at yet: dodge what comes first, as near the next ball to
    // take as can be, then the most pressing wrong ball alone.
    auto pick = [&](float horizon, float prefer) -> std::optional<float> {
        std::optional<float> best;
        for (float x = -kRoadEdge; x <= kRoadEdge + 1e-4f; x += 0.25f)
            if ((!best || std::fabs(x - prefer) < std::fabs(*best - prefer)) && safe(x, horizon)) best = x;
        return best;
    };
    float prefer = goals.empty() ? ballX : XAt(*goals.front(), std::max(0.0f, goals.front()->z) / speed);
    if (!goals.empty())
        if (auto x = pick(goals.front()->z - 2 * kBodyHalfZ, prefer)) return *x;
    float nearest = 1e9f;
    for (const Seen& s : seen)
        if (!s.take && s.z > -kBodyHalfZ - kBallHalf) nearest = std::min(nearest, s.z);
    if (auto x = pick(nearest + 0.5f, prefer)) return *x;
    return ballX;
}

void AutoPlayBot::Update() {
    auto* gc = GameController::Instance.get();
    if (!gc || !gc->ball) return;
    if (tapCooldown_ > 0) {
        --tapCooldown_;
        return;
    }
    // The tutorial panel: its go button once it has faded in.
    if (gc->tutorialTrans && gc->tutorialTrans->gameObject().activeInHierarchy()) {
        auto* img = gc->btnGo ? gc->btnGo->gameObject().GetComponent<gui::Image>() : nullptr;
        if (gc->btnGo && img && img->color.a >= 0.99f) {
            Vector2 at = CentreOf(gc->btnGo->transform());
            Log("autoplay: tap go");
            Tap(at);
        }
        return;
    }
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    if (!gc->isPlaying) {
        if (gc->btnPlay && gc->btnPlay->gameObject().activeInHierarchy() && !fingerDown_) {
            Log("autoplay: tap play");
            Input::QueuePointer(PointerEvent::Down, {W / 2, H / 3});
            fingerDown_ = true;
            lastFingerX_ = W / 2;
        }
        return;
    }
    if (!fingerDown_) {
        Input::QueuePointer(PointerEvent::Down, {W / 2, H / 3});
        fingerDown_ = true;
        lastFingerX_ = W / 2;
        return;
    }
    float ballX = gc->ball->transform().localPosition().x;
    target = ChooseTarget(ballX);
    float speed = RemoteCfg::GetFloat(RemoteKey::FingerSpeed);
    float fingerX = gc->mouseCenterX + (target - gc->centerX) * W / std::max(1.0f, speed);
    if (std::fabs(fingerX - lastFingerX_) > 0.5f) {
        Input::QueuePointer(PointerEvent::Move, {fingerX, H / 3});
        lastFingerX_ = fingerX;
    }
}
