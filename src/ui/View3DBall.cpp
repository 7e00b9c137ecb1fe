/*
 * Creates an object with two hidden holders and can show the ball holder after a delay, provided
 * the shop's ball tab is then in the middle.
 */
#include "ui/View3DBall.h"

#include "data/Enums.h"
#include "ui/HomeController.h"
#include "ui/ShopManager.h"
#include "ui/UIBuild.h"

namespace {

bool BallTabShown() {
    const HomeController* home = HomeController::Instance.get();
    const ShopManager* shop = ShopManager::Instance.get();
    // currentCenter is tested first, so two empty references don't pass for the shop being shown.
    return home && shop && home->currentCenter && home->currentCenter == home->shopTrans &&
           shop->CenterTab() == ShopType::BALL;
}

}  // namespace

void View3DBall::Awake() {
    if (!Instance) Instance = this;
    // The names must match the holders made in Build.
    ballParent = transform().Find("Ball");
    camera = transform().Find("Camera");
}

engine::Routine View3DBall::_Show3DBall(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Tested after the wait, since the player may have changed tabs meanwhile.
    if (ballParent && BallTabShown()) ballParent->gameObject().SetActive(true);
}

View3DBall& View3DBall::Build(engine::GameObject& parent) {
    auto& root = UIBuild::Rect(parent, "View3DBall", {0, 0});
    for (const char* holder : {"Ball", "Camera"})
        UIBuild::Rect(root.gameObject(), holder, {0, 0}).gameObject().SetActive(false);
    return root.gameObject().AddComponent<View3DBall>();
}
