#include "run/RunArt.h"

#include <optional>
#include <vector>

#include "data/PrefabSupport.h"
#include "engine/render/MeshRenderer.h"
#include "run/GameSupport.h"

using namespace engine;

void RunArt::RegisterRoadMaterials() {
    for (const char* path : PrefabSupport::kRoadMaterialPaths) {
        // A path that is already registered keeps its material, so calling this again is harmless.
        if (render::Materials::Has(path)) continue;
        // Keeps what follows the last slash: "a/b/c" gives "c". Without a slash, npos + 1 wraps to
        // 0 and the whole path is the name.
        std::string name = std::string(path).substr(std::string(path).find_last_of('/') + 1);
        render::Material m;
        m.name = name;
        m.mainTexture = Picture("Road/" + name);
        // The road tiles along its length.
        if (m.mainTexture && m.mainTexture->pixels) m.mainTexture->pixels->wrap = render::TextureWrap::Repeat;
        m.color = Color::White();
        render::Materials::Register(path, std::move(m));
    }
}

std::shared_ptr<render::Texture> RunArt::Picture(const std::string& path) {
    return render::Textures::Load("Textures/" + path);
}

namespace {

using Shape = render::ParticleSystem::Shape;
using render::Gradient;

// One burst's look. Each unset optional (and empty bursts) keeps what the template had.
struct BurstLook {
    const char* picture;
    float size, speed, lifetime, sizeEnd;
    std::optional<float> sizeStart = {};
    std::optional<float> gravity = {};
    std::vector<render::ParticleSystem::Burst> bursts = {};
    std::optional<Gradient> colours = {};
    std::optional<Shape> shape = {};
    std::optional<float> shapeAngle = {};
};

BurstLook LookOf(RunArt::Burst kind) {
    using B = RunArt::Burst;
    switch (kind) {
        case B::Collect:  // sparkles thrown up and out; the ball tints them with its colour
            return {"Fx/sparkle", 0.9f, 6, 0.45f, 0.2f, 1, 0.6f};
        case B::Die:  // a wide burst of glowing shards that fall and fade
            return {"Fx/glow",
                    0.8f,
                    9,
                    0.9f,
                    0.1f,
                    1.2f,
                    1.2f,
                    {{0, 40}},
                    Gradient{{{0, Color(1, 1, 1, 1)},
                              {0.3f, Color(1, 0.4f, 0.7f, 0.9f)},
                              {1, Color(0.55f, 0.1f, 1, 0)}}}};
        case B::Hit:  // a soft ring where the ball lands
            return {"Fx/ring", 2.2f,     0.5f,
                    0.35f,     1.4f,     0.4f,
                    {},        {{0, 3}}, Gradient::FromTo(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0))};
        case B::Gold:  // golden sparkles
            return {
                "Fx/sparkle", 0.8f,      5,
                0.5f,         0.2f,      {},
                {},           {{0, 16}}, Gradient::FromTo(Color(1, 0.9f, 0.4f, 1), Color(1, 0.6f, 0.1f, 0))};
        case B::Box:  // the mystery box opens in purple and pink light
            return {"Fx/sparkle",
                    1.1f,
                    7,
                    0.7f,
                    0.1f,
                    {},
                    {},
                    {{0, 30}},
                    Gradient{{{0, Color(1, 1, 1, 1)},
                              {0.4f, Color(0.95f, 0.3f, 0.6f, 0.9f)},
                              {1, Color(0.55f, 0.1f, 1, 0)}}}};
        case B::Explore:  // a road ball bursting into its glow
            return {"Fx/glow", 0.9f,      6,
                    0.45f,     0.2f,      {},
                    {},        {{0, 18}}, Gradient::FromTo(Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0))};
        case B::Beam:  // a column of light shooting up from where the ball was
            return {"Fx/glow", 0.8f,        16, 0.45f, 0.3f, 1, {}, {{0, 6}, {0.04f, 6}, {0.08f, 6}},
                    {},        Shape::Cone, 4};
        case B::Dust:  // fine glitter that drifts out low and settles
            return {"Fx/sparkle", 0.35f, 2.5f, 0.9f, 0, 1, 0.3f, {{0, 26}}, {}, Shape::Sphere};
        case B::InnerRing:  // a bright ring held for a moment round the burst
            return {"Fx/ring", 2.4f, 0, 0.3f, 1.2f, 1, {}, {{0, 1}}, {}, Shape::Sphere};
        case B::GrowRing:  // a ring that grows out wide as it fades
            return {"Fx/ring", 1, 0, 0.5f, 3.6f, 0.6f, {}, {{0, 1}}, {}, Shape::Sphere};
        case B::Gate:  // the end gate's shower of light
            return {
                "Fx/sparkle", 1.2f, 10,
                1.2f,         0.3f, {},
                {},           {},   Gradient{{{0, Color(1, 0.95f, 0.5f, 1)}, {1, Color(0.2f, 0.9f, 1, 0)}}}};
    }
    return {"Fx/sparkle", 1, 5, 1, 0};
}

}  // namespace

void RunArt::Dress(render::ParticleSystem& fx, Burst kind) {
    const BurstLook look = LookOf(kind);
    auto material = std::make_shared<render::Material>();
    material->blend = render::BlendMode::Additive;
    material->lit = false;
    material->fog = false;
    material->mainTexture = Picture(look.picture);
    fx.sizeOverLifetimeEnabled = true;
    fx.colorOverLifetimeEnabled = true;
    fx.startSize = look.size;
    fx.startSpeed = look.speed;
    fx.startLifetime = look.lifetime;
    fx.sizeOverLifetimeEnd = look.sizeEnd;
    if (look.sizeStart) fx.sizeOverLifetimeStart = *look.sizeStart;
    if (look.gravity) fx.gravityModifier = *look.gravity;
    if (!look.bursts.empty()) fx.bursts = look.bursts;
    if (look.colours) fx.colorOverLifetime = *look.colours;
    if (look.shape) fx.shape = *look.shape;
    if (look.shapeAngle) fx.shapeAngle = *look.shapeAngle;
    fx.material = material;
}

// Averages one pixel row of the sky's front picture: a height of 256 gives row 128 - 16 = 112, and
// below 16 the offset is 0, which leaves the middle row. Without a front picture or its pixels the
// answer is a mid grey; that early return also keeps the division below from meeting a width of
// zero.
Color RunArt::HorizonColour(const render::Material& sky) {
    auto front = sky.GetTexture("_FrontTex");
    if (!front || !front->pixels || front->pixels->image.empty()) return {0.5f, 0.5f, 0.5f, 1};
    const auto& img = front->pixels->image;
    // Just above the middle row: the sky meets the far hills there.
    int y = img.height() / 2 - img.height() / 16;
    float r = 0, g = 0, b = 0;
    for (int x = 0; x < img.width(); ++x) {
        Color c = img.GetPixel(x, y);
        r += c.r;
        g += c.g;
        b += c.b;
    }
    float n = static_cast<float>(img.width());
    return {r / n, g / n, b / n, 1};
}

// Without a GameSupport or a skybox for the theme, the present sky and fog stay as they are.
void RunArt::ApplySky(int themeId) {
    if (!GameSupport::Instance) return;
    auto sky = GameSupport::Instance->LoadSkybox(themeId);
    if (!sky) return;
    render::RenderSettings::skybox = sky;
    // Fog is set only when there is a front picture to take its colour from; with any other sky
    // the earlier fog settings remain.
    if (sky->GetTexture("_FrontTex")) {
        render::RenderSettings::fogColor = HorizonColour(*sky);
        render::RenderSettings::fog = true;
    }
}
