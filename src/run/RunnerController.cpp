/*
 * Makes the first follower to wake the shared Instance; later ones leave it.
 */
#include "run/RunnerController.h"

void RunnerController::Awake() {
    if (!Instance) Instance = this;
}
