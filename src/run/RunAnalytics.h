#pragma once
// Connects the run's analytics slots (RunServices) to the game's analytics facade, so the
// run's events reach the sink with the names and parameters every other event uses.

class RunAnalytics {
public:
    static void Connect();
};
