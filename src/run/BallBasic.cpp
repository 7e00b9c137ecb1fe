/*
 * Looks up the ball's flat sprites first, then turns them to the camera on later updates.
 */
#include "run/BallBasic.h"

#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "run/GameCam.h"

void BallBasic::Update() {
    if (!uvTrans) {
        ball = transform().Find("BallSprite");
        uvTrans = transform().Find("UVFake");
        return;
    }
    if (!GameCam::Instance) return;
    engine::Transform* parent = transform().parent();
    // A ball without a parent counts as a road ball; only a parent named "BallController" excludes
    // it.
    bool roadBall = !parent || parent->gameObject().name() != "BallController";
    if (ball && roadBall && RemoteCfg::GetBool(RemoteKey::ActiveBall3DFake))
        GameCam::Instance->SetUVPos(*ball, transform().position(), 0);
    GameCam::Instance->SetUVPos(*uvTrans, transform().position(), 1.5f);
}
