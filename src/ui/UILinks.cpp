/*
 * Keeps one shared set of callbacks, built on first use, and guards calls to them so that an empty
 * slot gives false, silence or a log line.
 */
#include "ui/UILinks.h"

#include "engine/core/Log.h"

UILinks& UILinks::slots() {
    static UILinks links;
    return links;
}

bool UILinks::HomeShown() {
    return slots().homeShown && slots().homeShown();
}

bool UILinks::GameShown() {
    return slots().gameShown && slots().gameShown();
}

void UILinks::PlaySound(int key) {
    if (slots().playSound) slots().playSound(key);
}

void UILinks::OpenUrl(const std::string& url) {
    if (slots().openUrl)
        slots().openUrl(url);
    else
        engine::Log("Open " + url);
}
