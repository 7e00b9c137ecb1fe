/*
 * Holds the one shared set of slots and guards calls into those still empty.
 */
#include "ui/HomeLinks.h"

#include "engine/core/Log.h"

HomeLinks& HomeLinks::slots() {
    static HomeLinks links;
    return links;
}

void HomeLinks::Call(const std::function<void()>& fn, const char* what) {
    if (fn)
        fn();
    else
        engine::Log(std::string(what) + ": not available yet");
}
