/*
 * Keeps one shared set of links, created on the first slots() call, names each link for a link
 * check, and sends localized notices through whatever showNotice holds at that moment.
 */
#include "songs/SongsHooks.h"

#include "data/LocalizationManager.h"

SongsHooks& SongsHooks::slots() {
    static SongsHooks hooks;
    return hooks;
}

void SongsHooks::CheckLinks(links::LinkCheck& check) const {
    check("SongsHooks.loadResourceDone", loadResourceDone);
    check("SongsHooks.showNotice", showNotice);
    check("SongsHooks.downloadFailed", downloadFailed);
    check("SongsHooks.prepareGamePlay", prepareGamePlay);
    check("SongsHooks.reloadHomeSongs", reloadHomeSongs);
}

void SongsHooks::Notice(const std::string& key) {
    links::Call(slots().showNotice, "SongsHooks.showNotice", LocalizationManager::GetString(key));
}
