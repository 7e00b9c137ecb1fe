#include "ui/UILinks.h"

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
