#pragma once
// The loading scene "0.Loading": the services that live for the whole run, the stores, and
// the start-up controller with its scene switches.

void RegisterLoadingScene();
