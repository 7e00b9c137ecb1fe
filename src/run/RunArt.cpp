#include "run/RunArt.h"

#include "data/PrefabSupport.h"
#include "engine/render/MeshRenderer.h"
#include "run/GameSupport.h"

using namespace engine;

void RunArt::RegisterRoadMaterials() {
    for (const char* path : PrefabSupport::kRoadMaterialPaths) {
        if (render::Materials::Has(path)) continue;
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

void RunArt::Dress(render::ParticleSystem& fx, Burst kind) {
    auto look = std::make_shared<render::Material>();
    look->blend = render::BlendMode::Additive;
    look->lit = false;
    look->fog = false;
    fx.sizeOverLifetimeEnabled = true;
    fx.colorOverLifetimeEnabled = true;
    switch (kind) {
        case Burst::Collect:  // sparkles thrown up and out; the ball tints them with its colour
            look->mainTexture = Picture("Fx/sparkle");
            fx.startSize = 0.9f;
            fx.startSpeed = 6;
            fx.startLifetime = 0.45f;
            fx.gravityModifier = 0.6f;
            fx.sizeOverLifetimeStart = 1;
            fx.sizeOverLifetimeEnd = 0.2f;
            break;
        case Burst::Die:  // a wide burst of glowing shards that fall and fade
            look->mainTexture = Picture("Fx/glow");
            fx.bursts = {{0, 40}};
            fx.startSize = 0.8f;
            fx.startSpeed = 9;
            fx.startLifetime = 0.9f;
            fx.gravityModifier = 1.2f;
            fx.colorOverLifetime = render::Gradient{
                {{0, Color(1, 1, 1, 1)}, {0.3f, Color(1, 0.4f, 0.7f, 0.9f)}, {1, Color(0.55f, 0.1f, 1, 0)}}};
            fx.sizeOverLifetimeStart = 1.2f;
            fx.sizeOverLifetimeEnd = 0.1f;
            break;
        case Burst::Hit:  // a soft ring where the ball lands
            look->mainTexture = Picture("Fx/ring");
            fx.bursts = {{0, 3}};
            fx.startSize = 2.2f;
            fx.startSpeed = 0.5f;
            fx.startLifetime = 0.35f;
            fx.colorOverLifetime = render::Gradient::FromTo(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0));
            fx.sizeOverLifetimeStart = 0.4f;
            fx.sizeOverLifetimeEnd = 1.4f;
            break;
        case Burst::Gold:  // golden sparkles
            look->mainTexture = Picture("Fx/sparkle");
            fx.bursts = {{0, 16}};
            fx.startSize = 0.8f;
            fx.startSpeed = 5;
            fx.startLifetime = 0.5f;
            fx.colorOverLifetime = render::Gradient::FromTo(Color(1, 0.9f, 0.4f, 1), Color(1, 0.6f, 0.1f, 0));
            fx.sizeOverLifetimeEnd = 0.2f;
            break;
        case Burst::Box:  // the mystery box opens in purple and pink light
            look->mainTexture = Picture("Fx/sparkle");
            fx.bursts = {{0, 30}};
            fx.startSize = 1.1f;
            fx.startSpeed = 7;
            fx.startLifetime = 0.7f;
            fx.colorOverLifetime = render::Gradient{{{0, Color(1, 1, 1, 1)},
                                                     {0.4f, Color(0.95f, 0.3f, 0.6f, 0.9f)},
                                                     {1, Color(0.55f, 0.1f, 1, 0)}}};
            fx.sizeOverLifetimeEnd = 0.1f;
            break;
        case Burst::Explore:  // a road ball bursting into its glow
            look->mainTexture = Picture("Fx/glow");
            fx.bursts = {{0, 18}};
            fx.startSize = 0.9f;
            fx.startSpeed = 6;
            fx.startLifetime = 0.45f;
            fx.colorOverLifetime = render::Gradient::FromTo(Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0));
            fx.sizeOverLifetimeEnd = 0.2f;
            break;
        case Burst::Beam:  // a column of light shooting up from where the ball was
            look->mainTexture = Picture("Fx/glow");
            fx.shape = render::ParticleSystem::Shape::Cone;
            fx.shapeAngle = 4;
            fx.bursts = {{0, 6}, {0.04f, 6}, {0.08f, 6}};
            fx.startSize = 0.8f;
            fx.startSpeed = 16;
            fx.startLifetime = 0.45f;
            fx.sizeOverLifetimeStart = 1;
            fx.sizeOverLifetimeEnd = 0.3f;
            break;
        case Burst::Dust:  // fine glitter that drifts out low and settles
            look->mainTexture = Picture("Fx/sparkle");
            fx.shape = render::ParticleSystem::Shape::Sphere;
            fx.bursts = {{0, 26}};
            fx.startSize = 0.35f;
            fx.startSpeed = 2.5f;
            fx.startLifetime = 0.9f;
            fx.gravityModifier = 0.3f;
            fx.sizeOverLifetimeStart = 1;
            fx.sizeOverLifetimeEnd = 0;
            break;
        case Burst::InnerRing:  // a bright ring held for a moment round the burst
            look->mainTexture = Picture("Fx/ring");
            fx.shape = render::ParticleSystem::Shape::Sphere;
            fx.bursts = {{0, 1}};
            fx.startSize = 2.4f;
            fx.startSpeed = 0;
            fx.startLifetime = 0.3f;
            fx.sizeOverLifetimeStart = 1;
            fx.sizeOverLifetimeEnd = 1.2f;
            break;
        case Burst::GrowRing:  // a ring that grows out wide as it fades
            look->mainTexture = Picture("Fx/ring");
            fx.shape = render::ParticleSystem::Shape::Sphere;
            fx.bursts = {{0, 1}};
            fx.startSize = 1;
            fx.startSpeed = 0;
            fx.startLifetime = 0.5f;
            fx.sizeOverLifetimeStart = 0.6f;
            fx.sizeOverLifetimeEnd = 3.6f;
            break;
        case Burst::Gate:  // the end gate's shower of light
            look->mainTexture = Picture("Fx/sparkle");
            fx.startSize = 1.2f;
            fx.startSpeed = 10;
            fx.startLifetime = 1.2f;
            fx.colorOverLifetime =
                render::Gradient{{{0, Color(1, 0.95f, 0.5f, 1)}, {1, Color(0.2f, 0.9f, 1, 0)}}};
            fx.sizeOverLifetimeEnd = 0.3f;
            break;
    }
    fx.material = look;
}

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

void RunArt::ApplySky(int themeId) {
    if (!GameSupport::Instance) return;
    auto sky = GameSupport::Instance->LoadSkybox(themeId);
    if (!sky) return;
    render::RenderSettings::skybox = sky;
    if (sky->GetTexture("_FrontTex")) {
        render::RenderSettings::fogColor = HorizonColour(*sky);
        render::RenderSettings::fog = true;
    }
}
