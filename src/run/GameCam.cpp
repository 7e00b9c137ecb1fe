#include "run/GameCam.h"

void GameCam::Awake() {
    if (!Instance) Instance = this;
}

void GameCam::SetUVPos(engine::Transform& uvTran, engine::Vector3 ballPos, float distance) const {
    engine::Vector3 d = ballPos - transform().position();
    if (d.Magnitude() < 1e-6f) return;  // the camera inside the ball: no direction to face
    uvTran.SetRotation(engine::Quaternion::LookRotation(d, engine::Vector3::Up()));
    uvTran.SetPosition(ballPos - d.Normalized() * distance);
}
