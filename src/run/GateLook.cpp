/*
 * Spreads the body's colour over a gate's other parts: LateUpdate looks the parts up once, then
 * calls Tint only when the body's red, green or blue has changed.
 */
#include "run/GateLook.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace {
render::MeshRenderer* RendererOf(Transform& root, const char* name) {
    Transform* t = root.Find(name);
    return t ? t->gameObject().GetComponent<render::MeshRenderer>() : nullptr;
}
}  // namespace

void GateLook::FindParts() {
    body_ = RendererOf(transform(), "Body");
    for (int i = 0; i < 3; ++i) frame_[i] = RendererOf(transform(), kFrame[i]);
    curtain_ = RendererOf(transform(), kCurtain);
    for (int i = 0; i < 2; ++i) glow_[i] = RendererOf(transform(), kGlow[i]);
    // Set even when parts are missing, so the lookup is not repeated; absent parts stay null and
    // are skipped.
    found_ = true;
}

void GateLook::LateUpdate() {
    if (!found_) FindParts();
    if (!body_) return;
    auto m = body_->material();
    if (!m) return;
    // Alpha is fixed at 1, so a fade alone causes no retint. shown_ starts at -1, so the first
    // real colour counts as new.
    Color rgb(m->color.r, m->color.g, m->color.b, 1);
    if (rgb == shown_) return;
    shown_ = rgb;
    Tint(rgb);
}

void GateLook::Tint(Color rgb) {
    // Lit posts a little paler than the colour, glowing with it so they hold in the shade.
    for (auto& part : frame_)
        if (part)
            if (auto m = part->material()) {
                // Pure red (1, 0, 0) gives (1, 0.3, 0.3) here.
                m->color = Color::Lerp(rgb, Color::White(), 0.3f);
                m->emissionColor = Color(rgb.r * 0.55f, rgb.g * 0.55f, rgb.b * 0.55f, 1);
            }
    if (curtain_)
        if (auto m = curtain_->material()) m->color = Color(rgb.r, rgb.g, rgb.b, 0.7f);
    for (auto& part : glow_)
        if (part)
            if (auto m = part->material()) m->color = Color(rgb.r, rgb.g, rgb.b, 0.85f);
}
