/*
 * Fills two RunServices slots with lambdas that pass the run's named events and its song-fail
 * report on to AnalyticHelper; calling Connect again just assigns them anew.
 */
#include "run/RunAnalytics.h"

#include "data/GSetting.h"
#include "data/Song.h"
#include "engine/core/Log.h"
#include "run/RunLinks.h"
#include "services/AnalyticHelper.h"

void RunAnalytics::Connect() {
    RunServices& run = RunServices::slots();
    run.analytics = [](const std::string& event) {
        // Names match exactly, case included; any other event is logged and not sent.
        if (event == "Tutorial")
            AnalyticHelper::Tutorial();
        else if (event == "Tutorial_Start")
            AnalyticHelper::Tutorial_Start();
        else if (event == "Tutorial_Finish")
            AnalyticHelper::Tutorial_Finish();
        else if (event == "WrongTouchPlay")
            AnalyticHelper::WrongTouchPlay();
        else
            engine::Log("analytics: the run has no event " + event);
    };
    run.songFail = [](const SongFailReport& r) {
        int id = GSetting::SelectedId;
        // An id outside ListSong, such as -1, gives a default Song, so the failure is still
        // reported.
        const Song song =
            id >= 0 && id < static_cast<int>(GSetting::ListSong.size()) ? GSetting::ListSong[id] : Song{};
        AnalyticHelper::Song_Fail(song, r.comboMax, r.mistery, r.progress, r.score, r.star, r.gold,
                                  r.obstacle);
    };
}
