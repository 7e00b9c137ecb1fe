#pragma once
// Where the songs services reach the layers built above them (the scene-change service, the
// run director, the home screen, analytics). The composition root fills every link; the
// songs services' own tests fill the ones they watch.

#include <functional>
#include <string>
#include <vector>

#include "content/NoteData.h"
#include "data/Links.h"

class SongsHooks {
public:
    // The scene-change service: the selected song's files are cached.
    std::function<void()> loadResourceDone;
    // A notice with an already localized text.
    std::function<void(const std::string& text)> showNotice;
    // Analytics of a download that gave up.
    std::function<void(const std::string& path, const std::string& error, int attempts)> downloadFailed;

    // The run director's hand-over of the three charts (easy, normal, advanced); a throw
    // from it counts as a failed load.
    using Chart = std::vector<Qorvane::Data::NoteData>;
    std::function<void(const Chart&, const Chart&, const Chart&)> prepareGamePlay;
    // The home screen: reload its song list when it is showing.
    std::function<void()> reloadHomeSongs;

    void CheckLinks(links::LinkCheck& check) const;

    static SongsHooks& slots();

    // Localizes key, then shows it.
    static void Notice(const std::string& key);
};
