#include "run/RoadPrefabs.h"

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "run/BallExplore.h"
#include "run/ColorBallTrap.h"
#include "run/ColorGate.h"
#include "run/GateLook.h"
#include "run/GoldItem.h"
#include "run/MisteryBox.h"
#include "run/MoveBall.h"
#include "run/RunArt.h"
#include "run/StaticBall.h"
#include "run/WhiteGate.h"

using engine::GameObject;
using engine::Vector3;
namespace render = engine::render;

namespace {

std::shared_ptr<render::Material> Look(const char* name, engine::Color color,
                                       render::BlendMode blend = render::BlendMode::Opaque,
                                       const char* picture = nullptr) {
    auto m = std::make_shared<render::Material>();
    m->name = name;
    m->color = color;
    m->blend = blend;
    if (picture) m->mainTexture = RunArt::Picture(picture);
    return m;
}

GameObject& Part(GameObject& parent, const char* name, std::shared_ptr<render::Mesh> mesh,
                 std::shared_ptr<render::Material> look, Vector3 position, Vector3 scale) {
    auto& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<render::MeshFilter>().mesh = mesh;
    go.AddComponent<render::MeshRenderer>().SetMaterial(std::move(look));
    return go;
}

GameObject& Empty(GameObject& parent, const char* name, Vector3 position = {}) {
    auto& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    return go;
}

void Trigger(GameObject& go, Vector3 size) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
}

// A debug label with the song second, hidden unless the debug switch shows it.
void TimeLabel(GameObject& root) {
    auto& label = Empty(root, "TimeAppear", {0, 4, 0});
    auto& text = label.AddComponent<render::TextMesh>();
    text.characterSize = 0.3f;
    label.SetActive(false);
}

void Arrow(GameObject& parent) {
    auto look = Look("Arrow", {1, 1, 1, 1}, render::BlendMode::Transparent, "Run/arrow");
    look->lit = false;
    look->doubleSided = true;
    auto& arrow = Part(parent, "Arrow", render::Mesh::Quad(), look, {0, 3, 0}, {1.6f, 1.6f, 1});
    arrow.SetActive(false);
}

void Shadow(GameObject& parent, Vector3 position) {
    auto& shadow = Part(parent, "Shadow", render::Mesh::Plane(1),
                        Look("Shadow", {0, 0, 0, 0.5f}, render::BlendMode::Transparent, "Fx/glow"), position,
                        {1.6f, 1, 1.6f});
    (void)shadow;
}

// A one-shot effect: it waits to be played (pickups burst when taken, not while they stand).
render::ParticleSystem& OneShot(GameObject& parent, const char* name, RunArt::Burst kind,
                                Vector3 position = {}) {
    auto& go = Empty(parent, name, position);
    auto& fx = go.AddComponent<render::ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = false;
    fx.duration = 0.3f;
    fx.rateOverTime = 0;
    fx.bursts = {{0, 12}};
    fx.shape = render::ParticleSystem::Shape::Sphere;
    RunArt::Dress(fx, kind);
    return fx;
}

void Burst(GameObject& parent, RunArt::Burst kind) {
    OneShot(parent, "Explore", kind, {0, 1, 0});
}

void BuildGoldItem(GameObject& root) {
    auto gold = Look("Gold", {1, 0.85f, 0.25f, 1}, render::BlendMode::Opaque, "Run/coin");
    gold->emissionColor = {0.3f, 0.2f, 0, 1};
    auto& coin = Part(root, "Coin", render::Mesh::Sphere(16, 8), gold, {0, 2, 0}, {1.2f, 1.2f, 0.3f});
    coin.SetTag("Gold");
    Trigger(coin, {1, 1, 1});
    Burst(root, RunArt::Burst::Gold);
    Arrow(root);
    TimeLabel(root);
    Trigger(root, {2, 2, 2});
}

// Posts, a beam, a striped curtain and light on the road around a gate's "Body", whose own
// renderer draws nothing: GateLook shows the body's colour on them.
void GateParts(GameObject& root, GameObject& body) {
    body.GetComponent<render::MeshRenderer>()->SetEnabled(false);

    auto frame = Look("GateFrame", {1, 1, 1, 1}, render::BlendMode::Opaque, "Run/gate_frame");
    Part(root, GateLook::kFrame[0], render::Mesh::Cube(), frame, {-5.95f, 2.9f, 0}, {0.8f, 5.8f, 0.8f});
    Part(root, GateLook::kFrame[1], render::Mesh::Cube(), frame, {5.95f, 2.9f, 0}, {0.8f, 5.8f, 0.8f});
    Part(root, GateLook::kFrame[2], render::Mesh::Cube(), frame, {0, 5.8f, 0}, {12.7f, 0.8f, 0.8f});

    auto curtain = Look("GateCurtain", {1, 1, 1, 0.6f}, render::BlendMode::Transparent, "Run/gate_curtain");
    curtain->lit = false;
    curtain->doubleSided = true;
    Part(root, GateLook::kCurtain, render::Mesh::Quad(), curtain, {0, 2.72f, 0}, {11.25f, 5.45f, 1});

    // Light pooled on the road under the gate, and a halo along the beam.
    auto glow = Look("GateGlow", {1, 1, 1, 0.85f}, render::BlendMode::Additive, "Fx/glow");
    glow->lit = false;
    glow->doubleSided = true;
    Part(root, GateLook::kGlow[0], render::Mesh::Plane(1), glow, {0, 0.06f, 0}, {13, 1, 3});
    Part(root, GateLook::kGlow[1], render::Mesh::Quad(), glow, {0, 5.8f, -0.45f}, {15, 3, 1});

    root.AddComponent<GateLook>();
}

void Gate(GameObject& root, engine::Color color) {
    // The body holds the colour the gate is given; a plain gate's comes at alpha 0.
    auto& body = Part(root, "Body", render::Mesh::Cube(), Look("Gate", color, render::BlendMode::Additive),
                      {0, 2.5f, 0}, {11.5f, 5, 0.3f});
    GateParts(root, body);
    TimeLabel(root);
    Trigger(root, {11.5f, 5, 0.5f});
}

void BuildRow(GameObject& root) {
    // The row's balls roll on the road like the single ones, a unit up.
    auto& body = Empty(root, "Body", {0, 1, 0});
    Arrow(body);
    TimeLabel(root);
    Trigger(root, {11.5f, 2, 1});
}

void BuildSingleBall(GameObject& root, const char* tracker) {
    Arrow(root);
    Shadow(root, {0, 0.12f, -1.35f});
    TimeLabel(root);
    // The tracker stands past the ball: the player's ball meets it only once the ball is behind.
    auto& miss = Empty(root, tracker, {0, 1, 2});
    miss.SetTag(tracker);
    Trigger(miss, {11.5f, 2, 0.5f});
    Trigger(root, {2, 2, 2});
}

void BuildBox(GameObject& root) {
    auto look = Look("MisteryBox", {1, 1, 1, 1}, render::BlendMode::Opaque, "Run/mystery_box");
    look->emissionColor = {0.15f, 0.05f, 0.25f, 1};
    auto& box = Part(root, "Box", render::Mesh::Cube(), look, {0, 1, 0}, {1.5f, 1.5f, 1.5f});
    box.SetTag("Mistery");
    Trigger(box, {1, 1, 1});
    // What plays when the ball takes the box: the same box, split into its base and lid, and
    // a flash of light; MisteryBox animates it.
    auto& opening = Empty(root, "Opening", {0, 1, 0});
    Part(opening, "Base", render::Mesh::Cube(), look, {0, -0.2f, 0}, {1.5f, 1.1f, 1.5f});
    Part(opening, "Lid", render::Mesh::Cube(), look, {0, 0.75f, 0}, {1.7f, 0.4f, 1.7f});
    auto flash = Look("BoxFlash", {1, 0.8f, 1, 1}, render::BlendMode::Additive, "Fx/glow");
    flash->lit = false;
    flash->doubleSided = true;
    Part(opening, "Flash", render::Mesh::Quad(), flash, {0, 0.2f, -0.9f}, {2, 2, 1});
    opening.SetActive(false);
    Burst(root, RunArt::Burst::Box);
    TimeLabel(root);
    Trigger(root, {2, 3, 2});
}

void BuildBurst(GameObject& root) {
    // The burst and its parts, which play with it: a beam straight up, dust, a ring held round
    // it and a ring that grows out.
    auto& explore = OneShot(root, "Explore", RunArt::Burst::Explore, {0, 1, 0});
    auto& beam = OneShot(explore.gameObject(), "Beam", RunArt::Burst::Beam);
    beam.transform().SetLocalEulerAngles({-90, 0, 0});  // emits along its forward: up
    OneShot(explore.gameObject(), "Dust", RunArt::Burst::Dust);
    // The rings face the camera: lifted so that their lower edge stays above the road.
    OneShot(explore.gameObject(), "InnerRing", RunArt::Burst::InnerRing, {0, 0.9f, 0});
    OneShot(explore.gameObject(), "GrowRing", RunArt::Burst::GrowRing, {0, 0.9f, 0});
    Trigger(root, {1, 1, 1});
}

void EndGate(GameObject& root) {
    // The finish: a gate like the others, in gold.
    auto& body =
        Part(root, "Body", render::Mesh::Cube(),
             Look("EndGate", {1, 0.82f, 0.3f, 1}, render::BlendMode::Additive), {0, 3, 0}, {12, 6, 0.4f});
    body.SetTag("EndGameObj");  // the ball's end rule reads this tag
    Trigger(body, {1, 1, 1});
    GateParts(root, body);
}

}  // namespace

void RoadPrefabs::Register() {
    using engine::Resources;
    if (Resources::HasPrefab(kPaths[0])) return;
    Resources::RegisterPrefab(kPaths[0], [](GameObject& r) {
        BuildGoldItem(r);
        r.AddComponent<GoldItem>();
    });
    Resources::RegisterPrefab(kPaths[1], [](GameObject& r) {
        Gate(r, {1, 1, 1, 0});
        r.AddComponent<ColorGate>();
    });
    Resources::RegisterPrefab(kPaths[2], [](GameObject& r) {
        Gate(r, {1, 1, 1, 0.8f});
        r.AddComponent<WhiteGate>();
    });
    Resources::RegisterPrefab(kPaths[3], [](GameObject& r) {
        BuildRow(r);
        r.AddComponent<ColorBallTrap>();
    });
    Resources::RegisterPrefab(kPaths[4], [](GameObject& r) {
        BuildSingleBall(r, "MissStaticTracker");
        r.AddComponent<StaticBall>();
    });
    Resources::RegisterPrefab(kPaths[5], [](GameObject& r) {
        BuildSingleBall(r, "MissMoveTracker");
        r.AddComponent<MoveBall>();
    });
    Resources::RegisterPrefab(kPaths[6], [](GameObject& r) {
        BuildBox(r);
        r.AddComponent<MisteryBox>();
    });
    Resources::RegisterPrefab(kPaths[7], [](GameObject& r) {
        BuildBurst(r);
        r.AddComponent<BallExplore>();
    });
    Resources::RegisterPrefab(kPaths[8], EndGate);
}
