#include "run/AutoPlayBot.h"

#include <cmath>
#include <limits>

#include <algorithm>

#include "app/RemoteCfg.h"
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
#include "run/StaticBall.h"

using namespace engine;

namespace {
// A ball on the road seen from the carrier: across (x), ahead (z), and whether to take it.
struct Seen {
    float x, z;
    bool take;
};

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
    float speed = std::max(1.0f, RoadLink::FollowerSpeed());
    int mine = gc->ball->PaletteIndex();
    std::vector<Seen> seen;
    auto add = [&](GameObject& body, bool take, float driftX) {
        if (!body.activeInHierarchy()) return;
        Vector3 p = carrier->InverseTransformPoint(body.transform().position());
        if (p.z < -1.5f || p.z > 45) return;
        seen.push_back({p.x + driftX * (p.z / speed), p.z, take});
    };
    for (Transform* child : run->obstascleParent->children()) {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (auto* s = go.GetComponent<StaticBall>(); s && s->ball && !s->isEarn) {
            add(*s->ball, RoadLook::PaintOf(*s->ball) == mine && !s->isFakeBall, 0);
        } else if (auto* m = go.GetComponent<MoveBall>(); m && m->ball && !m->isEarn) {
            add(*m->ball, RoadLook::PaintOf(*m->ball) == mine && !m->isFakeBall,
                m->isMoveRight ? 10.0f : -10.0f);
        } else if (auto* row = go.GetComponent<ColorBallTrap>()) {
            int want = row->point.listColor.empty() ? -1 : RoadLook::PaletteIndex(row->point.listColor[0]);
            for (auto* b :
                 {row->ballOne.get(), row->ballTwo.get(), row->ballThree.get(), row->ballFour.get()})
                if (b) add(*b, RoadLook::PaintOf(*b) == want, 0);
        }
    }
    // Alongside a wrong ball (inside a row) a sideways move would sweep into it: hold the line.
    for (auto& s : seen)
        if (!s.take && std::fabs(s.z) < 2.2f) return ballX;
    // The nearest ball to take sets the aim; wrong balls before it push the aim aside.
    const Seen* goal = nullptr;
    for (auto& s : seen)
        if (s.take && (!goal || s.z < goal->z)) goal = &s;
    float aim = goal ? goal->x : ballX;
    float limit = goal ? goal->z : 12.0f;
    for (auto& s : seen) {
        if (s.take || s.z > limit + 0.5f || std::fabs(s.x - aim) > 2.3f) continue;
        if (goal && std::fabs(goal->z - s.z) < 1.0f) continue;  // the same row: its own lane is safe
        float left = s.x - 2.6f, right = s.x + 2.6f;
        aim = (std::fabs(left - aim) < std::fabs(right - aim) && left > -4.7f) || right > 4.7f ? left : right;
    }
    return std::clamp(aim, -4.75f, 4.75f);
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
