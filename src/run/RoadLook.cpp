/*
 * Shared building, placing and painting of the balls, shadows and labels on the road. Balls and
 * shadows are copied from the prefabs in PrefabSupport, or built from simple meshes when those are
 * not loaded. Colours travel as palette indices: PaletteIndex turns a colour into one, PaintBall
 * stores it on the body's BallPaint and shows it, and PaintOf reads it back.
 */
#include "run/RoadLook.h"

#include <cmath>
#include <cstdio>

#include "data/GSetting.h"
#include "data/PrefabSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "run/BallBasic.h"
#include "run/BallPaint.h"
#include "run/RunArt.h"

using namespace engine;

// Index of the first palette colour within 0.001 on red, green and blue, or -1. Alpha is not
// compared, and the tolerance absorbs rounding in the colour values.
int RoadLook::PaletteIndex(Color color) {
    for (size_t i = 0; i < GSetting::ListColor.size(); ++i) {
        const Color& c = GSetting::ListColor[i];
        if (std::fabs(c.r - color.r) < 1e-3f && std::fabs(c.g - color.g) < 1e-3f &&
            std::fabs(c.b - color.b) < 1e-3f)
            return static_cast<int>(i);
    }
    return -1;
}

// Centre of a lane across the road: lane 0 is -3.5 of three and -3.75 of four. A lane out of range
// leaves the ball at its current x.
float RoadLook::LaneX(int line, bool fourBall, float current) {
    static constexpr float kThree[] = {-3.5f, 0, 3.5f};
    static constexpr float kFour[] = {-3.75f, -1.25f, 1.25f, 3.75f};
    if (fourBall) return (line >= 0 && line < 4) ? kFour[line] : current;
    return (line >= 0 && line < 3) ? kThree[line] : current;
}

void RoadLook::PlaceAt(Transform& root, const CSplinePoint& point) {
    root.SetPosition(point.position);
    root.SetRotation(point.rotation);
}

// Shows or hides the time label by the setting and fills it only when shown. The label is returned
// even when hidden; null means that the child or its text component is absent.
render::TextMesh* RoadLook::TimeLabel(Transform& root, float timeAppear) {
    Transform* t = root.Find("TimeAppear");
    if (!t) return nullptr;
    auto* label = t->gameObject().GetComponent<render::TextMesh>();
    t->gameObject().SetActive(GSetting::IsShowTimeInRoad);
    if (label && GSetting::IsShowTimeInRoad) {
        char buf[32];
        // %g drops trailing zeros, so 12.50 reads 12.5.
        std::snprintf(buf, sizeof buf, "%g", timeAppear);
        label->text = buf;
    }
    return label;
}

namespace {
std::shared_ptr<render::Material> PlainMaterial(Color c) {
    auto m = std::make_shared<render::Material>();
    m->color = c;
    return m;
}
}  // namespace

void RoadLook::BuildBallTemplate(GameObject& root) {
    auto& mesh = GameObject::Create("Mesh", &root.transform());
    auto& mr = mesh.AddComponent<render::MeshRenderer>();
    mr.mesh = render::Mesh::Sphere(12, 8);
    mr.SetMaterial(PlainMaterial(Color::White()));
    mesh.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    auto& sprite = GameObject::Create("BallSprite", &root.transform());
    auto& sr = sprite.AddComponent<render::MeshRenderer>();
    sr.mesh = render::Mesh::Quad();
    sr.SetMaterial(PlainMaterial(Color::White()));
    // Hidden until PaintBall is asked for the flat look.
    sprite.SetActive(false);
    auto& uv = GameObject::Create("UVFake", &root.transform());
    auto& ur = uv.AddComponent<render::MeshRenderer>();
    ur.mesh = render::Mesh::Quad();
    auto glow = PlainMaterial(Color(1, 1, 1, 0.35f));
    glow->blend = render::BlendMode::Additive;
    // The glow is added to what lies behind it, so lighting would only dim it.
    glow->lit = false;
    glow->mainTexture = RunArt::Picture("Fx/glow");
    ur.SetMaterial(glow);
    uv.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    root.AddComponent<BoxCollider>().SetSize({1.4f, 1.4f, 1.4f});
    root.AddComponent<BallPaint>();
    root.AddComponent<BallBasic>();
}

void RoadLook::BuildShadowTemplate(GameObject& root) {
    auto& mr = root.AddComponent<render::MeshRenderer>();
    mr.mesh = render::Mesh::Quad();
    auto m = PlainMaterial(Color(0, 0, 0, 0.5f));
    m->blend = render::BlendMode::Transparent;
    m->lit = false;
    m->mainTexture = RunArt::Picture("Fx/glow");  // a soft round spot
    mr.SetMaterial(m);
}

// Makes a ball under the parent, at its origin and in unit scale whichever source it came from.
GameObject& RoadLook::CopyBall(Transform& parent, const std::string& name) {
    GameObject* body = nullptr;
    if (PrefabSupport::Instance && PrefabSupport::Instance->ballPrefab) {
        body = &Instantiate(*PrefabSupport::Instance->ballPrefab, &parent, false);
    } else {
        body = &GameObject::Create(name, &parent);
        BuildBallTemplate(*body);
    }
    body->SetName(name);
    // A prefab may come without one; the template built above already has it.
    if (!body->GetComponent<BallPaint>()) body->AddComponent<BallPaint>();
    body->transform().SetLocalPosition({});
    body->transform().SetLocalScale(Vector3::One());
    return *body;
}

GameObject& RoadLook::CreateRowBall(Transform& parent) {
    GameObject& ball = CopyBall(parent, "Ball");
    ball.SetTag("ColorBall");
    // Quarter turn about y for the balls of a row, which CopyBall itself does not apply.
    ball.transform().SetLocalEulerAngles({0, 90, 0});
    ball.transform().SetLocalPosition({});
    return ball;
}

GameObject& RoadLook::CreateShadow(Transform& parent) {
    GameObject* shadow = nullptr;
    if (PrefabSupport::Instance && PrefabSupport::Instance->shadowPrefab) {
        shadow = &Instantiate(*PrefabSupport::Instance->shadowPrefab, &parent, false);
    } else {
        shadow = &GameObject::Create("Shadow", &parent);
        BuildShadowTemplate(*shadow);
    }
    shadow->SetName("Shadow");
    shadow->transform().SetLocalScale(Vector3::One());
    // A quad stands upright, so it is laid flat here.
    shadow->transform().SetLocalEulerAngles({90, 0, 0});
    // Starting place only; MoveBall, for one, moves the shadow's x along with its ball.
    shadow->transform().SetLocalPosition({1.25f, -0.88f, 0});
    return *shadow;
}

// Records the palette index on the body and makes it visible, either on the round mesh or on the
// flat sprite. An index outside the palette, such as -1, gives plain white.
void RoadLook::PaintBall(GameObject& body, int paletteIndex, bool flatLook) {
    if (auto* paint = body.GetComponent<BallPaint>())
        paint->paletteIndex = paletteIndex;
    else
        body.AddComponent<BallPaint>().paletteIndex = paletteIndex;
    Transform* mesh = body.transform().childCount() > 0 ? body.transform().GetChild(0) : nullptr;
    Transform* sprite = body.transform().Find("BallSprite");
    if (mesh) mesh->gameObject().SetActive(!flatLook);
    if (sprite) sprite->gameObject().SetActive(flatLook);
    Color color = (paletteIndex >= 0 && paletteIndex < static_cast<int>(GSetting::ListColor.size()))
                      ? GSetting::ListColor[paletteIndex]
                      : Color::White();
    std::shared_ptr<render::Texture> texture;
    auto* support = PrefabSupport::Instance.get();
    if (support && paletteIndex >= 0 && paletteIndex < static_cast<int>(support->ballTextures.size()))
        texture = support->ballTextures[paletteIndex];
    auto paint = [&](Transform* t) {
        if (!t) return;
        auto* r = t->gameObject().GetComponent<render::MeshRenderer>();
        if (!r) return;
        auto m = r->material();
        if (!m) return;
        if (texture) {
            m->SetTexture("_MainTex", texture);
            // White keeps the texture's own colours, as the material colour would tint them.
            m->color = Color::White();
        } else {
            m->color = color;  // no skin textures loaded: the plain colour shows it
        }
    };
    if (flatLook) {
        if (sprite) paint(sprite);
        return;
    }
    paint(mesh);
    // The children 1 to 3 of the mesh are painted as well, so the colour doesn't change when
    // another level of detail is shown.
    if (mesh && GSetting::IsActiveLOD)
        for (int i = 1; i <= 3 && i < mesh->childCount(); ++i) paint(mesh->GetChild(i));
}

// Returns -1 for a body that was never painted, the same value PaletteIndex gives for an unknown
// colour.
int RoadLook::PaintOf(const GameObject& body) {
    auto* paint = body.GetComponent<BallPaint>();
    return paint ? paint->paletteIndex : -1;
}

void RoadLook::Tint(GameObject* obj, Color color, float alpha) {
    if (!obj) return;
    auto* r = obj->GetComponent<render::MeshRenderer>();
    if (!r) return;
    if (auto m = r->material()) m->color = Color(color.r, color.g, color.b, alpha);
}

// Moves the target's height from a to b and back, timer seconds each way, without end: the owner
// has to stop the coroutine. With 1, 3 and 0.5 it rises for half a second and sinks for half a
// second.
Routine RoadLook::Bob(Ref<Transform> target, float a, float b, float timer, Ref<Transform> followX) {
    for (;;) {
        for (int leg = 0; leg < 2; ++leg) {
            float from = leg == 0 ? a : b, to = leg == 0 ? b : a;
            for (float t = 0; t < 1;) {
                // A timer of zero finishes the leg in one frame instead of dividing by zero.
                t += timer > 0 ? Time::deltaTime() / timer : 1;
                if (target) {
                    Vector3 p = target->localPosition();
                    // Only x is taken from the followed object; the height stays with the bobbing.
                    if (followX) p.x = followX->localPosition().x;
                    target->SetLocalPosition({p.x, Mathf::Lerp(from, to, t), p.z});
                }
                co_await NextFrame();
            }
        }
    }
}
