#pragma once
// How a gate reads on the road: posts and a beam, a striped curtain between them and light
// pooled on the road, all in the colour of the gate's "Body". The body's material keeps
// exactly what the gate sets (a plain gate's colour comes at alpha 0), so the look takes only
// its red, green and blue and brings its own opacity.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class GateLook : public engine::Component {
public:
    GateLook() = default;
    // A copy finds its own parts: the template's belong to the template.
    GateLook(const GateLook& o) : engine::Component(o) {}

    // The names of the parts it tints, children of the gate's root.
    static constexpr const char* kFrame[] = {"PostL", "PostR", "Beam"};
    static constexpr const char* kCurtain = "Curtain";
    static constexpr const char* kGlow[] = {"Glow", "Halo"};

    // The colour the parts show now (the body's, opaque).
    engine::Color shown() const { return shown_; }

protected:
    // After the gate's routines have set this frame's colour.
    void LateUpdate() override;

private:
    void FindParts();
    void Tint(engine::Color rgb);

    bool found_ = false;
    engine::Ref<engine::render::MeshRenderer> body_;
    engine::Ref<engine::render::MeshRenderer> frame_[3], curtain_, glow_[2];
    engine::Color shown_{-1, -1, -1, -1};
};
