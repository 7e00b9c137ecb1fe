// The run camera: its place behind the ball, the sideways follow and the pull-back at the end.
#include "data/GSetting.h"
#include "data/RemoteCfg.h"
#include "engine/core/Time.h"
#include "run/BallController.h"
#include "run/GameController.h"

using namespace engine;

void GameController::SetupMainCamera() {
    // A pull-back still running would overwrite the local position set below on its next frame, so
    // it is stopped first.
    if (cameraEndRoutine_) StopCoroutine(cameraEndRoutine_);  // a pull-back left from the last pass
    cameraEndRoutine_ = {};
    if (!mainCamera) return;
    Vector3 runPos;
    bool radius = GSetting::IsActiveCameraRadius;
    if (radius && ball) {
        // Only the direction of this vector counts: it points from the ball to the world origin,
        // is tilted about x by CameraAngle, then scaled to exactly CameraDistance.
        Vector3 v = Vector3::Zero() - ball->transform().position();
        v = Quaternion::Euler(RemoteCfg::GetFloat(RemoteKey::CameraAngle), 0, 0) * v;
        runPos = v.Normalized() * RemoteCfg::GetFloat(RemoteKey::CameraDistance);
    } else {
        runPos = {RemoteCfg::GetFloat(RemoteKey::CameraPosX), RemoteCfg::GetFloat(RemoteKey::CameraPosY),
                  RemoteCfg::GetFloat(RemoteKey::CameraPosZ)};
    }
    startCameraPos = runPos;
    // The pull-back ends 35 units farther out on the line from the local origin: (0, 3, -4) has
    // length 5 and gives (0, 24, -32), length 40.
    endCameraPos = runPos + runPos.Normalized() * 35;
    Transform& cam = mainCamera->transform();
    cam.SetLocalPosition(runPos);
    float pitch = radius ? RemoteCfg::GetFloat(RemoteKey::CameraAngle) - 10
                         : RemoteCfg::GetFloat(RemoteKey::CameraRotX);
    cam.SetLocalEulerAngles({pitch, 0, 0});
    mainCamera->fieldOfView = static_cast<float>(RemoteCfg::GetInt(RemoteKey::CameraViewField));
    mainCameraPos = cam.localPosition();
}

void GameController::LateUpdate() {
    // ReleaseTouch clears isPlaying, so progress and the sideways follow both rest under the touch
    // tip.
    if (!isPlaying) return;
    UpdateProgress();
    if (!mainCamera || !ball) return;
    Transform& cam = mainCamera->transform();
    mainCameraPos = cam.localPosition();
    // Closes CameraFollowSpeed x 0.5 of the sideways gap per frame, leaving y and z alone: at
    // speed 0.2 a gap of 2 moves the camera 0.2.
    mainCameraPos.x += (ball->transform().localPosition().x - cam.localPosition().x) *
                       RemoteCfg::GetFloat(RemoteKey::CameraFollowSpeed) * 0.5f;
    cam.SetLocalPosition(mainCameraPos);
}

void GameController::CameraEndGame(float timer) {
    if (cameraEndRoutine_) StopCoroutine(cameraEndRoutine_);
    cameraEndRoutine_ = StartCoroutine(_CameraEndGame(timer));
}

Routine GameController::_CameraEndGame(float timer) {
    // The loop divides by timer, so zero or less leaves the camera where it stands.
    if (timer <= 0 || !mainCamera) co_return;
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / timer;
        if (mainCamera)
            mainCamera->transform().SetLocalPosition(
                Vector3::Lerp(startCameraPos, endCameraPos, Mathf::Clamp01(t)));
        co_await NextFrame();
    }
    cameraEndRoutine_ = {};
}
