/*
 * Turns the scene's cameras, light, render settings and drawable components into one frame's draw
 * list. BuildScenePasses fills in the shared light, fog and skybox first, since each camera pass
 * checks the skybox, then builds one pass per camera in depth order. Meshes are culled and refer
 * to shared geometry, while particles, trails and texts are rebuilt in world space for each camera
 * and stored in the pass through AddDynamic. Items are left unsorted, with viewDepth recorded for
 * whoever orders the blended ones. Passes are appended, so the frame needs its size set and its
 * old passes cleared beforehand.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine::render {

namespace {

// Copies the material's look into the draw list. Without a material the SurfaceState defaults
// stand: white, opaque, lit and culled at the back. A texture known only by name and size has no
// pixels, so it also draws white.
SurfaceState SurfaceOf(const Material* m) {
    SurfaceState s;
    if (!m) return s;
    s.texture = m->mainTexture ? m->mainTexture->pixels : nullptr;
    s.color = m->color;
    s.emission = m->emissionColor;
    s.blend = m->blend;
    s.lit = m->lit;
    s.fog = m->fog;
    s.cullBack = !m->doubleSided;
    s.textureScale = m->mainTextureScale;
    s.textureOffset = m->mainTextureOffset;
    return s;
}

// An unlit, double-sided surface for effects; additive unless the material says otherwise.
SurfaceState EffectSurface(const Material* m) {
    SurfaceState s = SurfaceOf(m);
    // This must come before the opaque check below: a default surface is Opaque, and would
    // otherwise end up Transparent instead of Additive.
    if (!m) s.blend = BlendMode::Additive;
    s.lit = false;
    s.cullBack = false;
    if (s.blend == BlendMode::Opaque) s.blend = BlendMode::Transparent;
    return s;
}

// Layer 3 tests bit 8 of the mask. A layer outside 0 to 31 has no bit and shows to every camera;
// the range checks come first because shifting by such an amount is undefined.
bool LayerVisible(const Camera& cam, const GameObject& go) {
    int layer = go.layer();
    return layer < 0 || layer >= 32 || (cam.cullingMask & (1 << layer)) != 0;
}

Matrix4 ModelOf(const Transform& t) {
    return Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
}

// The vectors right and up are half extents, so a quad 2 wide takes a right of length 1. Corners
// go bottom left, bottom right, top right, top left; base is read before they are added, so a
// second quad starts at 4 and indexes 4, 6, 5 and 4, 7, 6.
void AddQuad(DynamicGeometry& g, Vector3 center, Vector3 right, Vector3 up, Rect uv, Color c) {
    auto base = static_cast<std::uint32_t>(g.vertices.size());
    // uv is on the page with v from the top; the quad's top edge takes uv.y.
    g.vertices.push_back({center - right - up, {uv.x, uv.y + uv.height}, c});
    g.vertices.push_back({center + right - up, {uv.x + uv.width, uv.y + uv.height}, c});
    g.vertices.push_back({center + right + up, {uv.x + uv.width, uv.y}, c});
    g.vertices.push_back({center - right + up, {uv.x, uv.y}, c});
    g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void AddDynamic(CameraPass& pass, DynamicGeometry geometry, SurfaceState surface, float depth) {
    // Leaves no trace of an effect that produced no triangles, such as particles all shrunk to
    // nothing.
    if (geometry.indices.empty()) return;
    pass.dynamics.push_back(std::move(geometry));
    DrawItem item;
    // The item keeps an index, not a pointer, because dynamics may reallocate as more geometry is
    // added. The index holds only within this pass.
    item.dynamic = static_cast<int>(pass.dynamics.size() - 1);
    item.surface = std::move(surface);
    item.viewDepth = depth;
    pass.items.push_back(std::move(item));
}

void CollectParticles(CameraPass& pass, const Camera& cam, Vector3 camRight, Vector3 camUp) {
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (!ps->enabled() || ps->particleCount() == 0 || !LayerVisible(cam, ps->gameObject())) continue;
        DynamicGeometry g;
        const Transform& t = ps->transform();
        bool local = ps->simulationSpace == ParticleSystem::Space::Local;
        // Local particles are stored relative to the object and follow it as it moves; world ones
        // are already placed, so the identity leaves them alone. Only positions go through this
        // matrix: the object's scale does not change a particle's size.
        Matrix4 model = local ? ModelOf(t) : Matrix4::Identity();
        for (const auto& p : ps->particles()) {
            float half = ps->SizeOf(p) * 0.5f;
            if (half <= 0) continue;
            Vector3 pos = model.MultiplyPoint3x4(p.position);
            AddQuad(g, pos, camRight * half, camUp * half, {0, 0, 1, 1}, ps->ColorOf(p));
        }
        // The whole system is one item sorted by its object's position, so its particles keep
        // their stored order among themselves.
        float depth = cam.worldToCameraMatrix().MultiplyPoint3x4(t.position()).z;
        AddDynamic(pass, std::move(g), EffectSurface(ps->material.get()), depth);
    }
}

void CollectTrails(CameraPass& pass, const Camera& cam, Vector3 camPos) {
    for (TrailRenderer* tr : FindObjectsOfType<TrailRenderer>()) {
        const auto& pts = tr->points();
        // Two points are the least that make a segment, and they also keep the division by n - 1
        // below from being by zero.
        if (!tr->enabled() || pts.size() < 2 || !LayerVisible(cam, tr->gameObject())) continue;
        DynamicGeometry g;
        std::size_t n = pts.size();
        for (std::size_t i = 0; i < n; ++i) {
            // i = n - 1 is the head (newest).
            float f = tr->time > 0 ? Mathf::Clamp01((tr->now() - pts[i].born) / tr->time) : 1;
            // f is the point's age as a share of the trail's time: born 0.5 s ago with a time of 2
            // gives 0.25, so a width going from 1 to 0 is 0.75 there.
            float width = Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, f);
            Color c = tr->colorGradient.Evaluate(f);
            Vector3 along = (i + 1 < n ? pts[i + 1].position : pts[i].position) -
                            (i > 0 ? pts[i - 1].position : pts[i].position);
            // The direction runs from the previous point to the next, or along the single
            // neighbouring segment at either end. Crossing it with the way to the camera turns the
            // ribbon's width to face the viewer.
            Vector3 side = Vector3::Cross(along, camPos - pts[i].position).Normalized() * (width * 0.5f);
            float v = static_cast<float>(i) / static_cast<float>(n - 1);
            g.vertices.push_back({pts[i].position - side, {v, 0}, c});
            g.vertices.push_back({pts[i].position + side, {v, 1}, c});
            if (i > 0) {
                // Point i owns vertices 2i and 2i + 1. At i = 1, b is 0 and the strip between the
                // first two points is triangles 0, 1, 2 and 1, 3, 2.
                auto b = static_cast<std::uint32_t>(2 * (i - 1));
                g.indices.insert(g.indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
            }
        }
        float depth = cam.worldToCameraMatrix().MultiplyPoint3x4(pts.back().position).z;
        SurfaceState s = EffectSurface(tr->material.get());
        // Overrides the additive default of EffectSurface: a trail without a material is alpha
        // blended.
        if (!tr->material) s.blend = BlendMode::Transparent;
        AddDynamic(pass, std::move(g), std::move(s), depth);
    }
}

void CollectTexts(CameraPass& pass, const Camera& cam) {
    for (TextMesh* tm : FindObjectsOfType<TextMesh>()) {
        if (!tm->enabled() || tm->text.empty() || !LayerVisible(cam, tm->gameObject())) continue;
        std::shared_ptr<Font> font = tm->font ? tm->font : Font::Default();
        if (!font || !font->valid()) continue;
        const Transform& t = tm->transform();
        Matrix4 model = ModelOf(t);
        float em = tm->emSize();
        if (em <= 0) continue;
        // Laid out at the font size in "pixels", then scaled to world units.
        float px = static_cast<float>(std::clamp(tm->fontSize, 4, 256));
        // World units per layout pixel: an em of 1 at font size 50 gives 0.02. The clamp above
        // keeps px at 4 or more, so this never divides by zero, and a different font size changes
        // the glyphs' sharpness rather than the text's world size.
        float unit = em / px;
        TextSettings settings;
        settings.fontSize = px;
        settings.alignment = tm->anchor;
        settings.wrap = false;
        auto text = DecodeUtf8(tm->text);
        auto layout = LayoutText(*font, text, {0, 0, 0, 0}, settings);
        // An item has one texture, so glyphs are grouped by atlas page and a text spread over two
        // pages becomes two items. The shared pointer beside the geometry is what the surface
        // takes as its texture.
        std::map<TexturePixels*, std::pair<std::shared_ptr<TexturePixels>, DynamicGeometry>> byPage;
        for (const LaidGlyph& lg : layout.glyphs) {
            const GlyphImage& gi = font->Glyph(lg.c, static_cast<int>(px));
            if (!gi.page) continue;
            auto& [page, geo] = byPage[gi.page.get()];
            page = gi.page;
            // The glyph's box is measured from the pen, with top as its upper edge and y up, so
            // the centre lies half a height below top. With left 2 and width 10 it is 7 pixels
            // right of the pen.
            Vector3 c{(lg.x + gi.left + gi.width * 0.5f) * unit, (lg.y + gi.top - gi.height * 0.5f) * unit,
                      0};
            // Half extents go through the model matrix too, so text turns and scales with its
            // object instead of facing the camera.
            AddQuad(geo, model.MultiplyPoint3x4(c), model.MultiplyVector({gi.width * 0.5f * unit, 0, 0}),
                    model.MultiplyVector({0, gi.height * 0.5f * unit, 0}), gi.uv, tm->color);
        }
        float depth = cam.worldToCameraMatrix().MultiplyPoint3x4(t.position()).z;
        for (auto& [key, entry] : byPage) {
            SurfaceState s;
            s.texture = entry.first;
            s.blend = BlendMode::Transparent;
            s.lit = false;
            s.cullBack = false;
            AddDynamic(pass, std::move(entry.second), s, depth);
        }
    }
}

}  // namespace

void BuildScenePasses(FrameDrawList& frame) {
    frame.fog = {RenderSettings::fog, RenderSettings::fogColor, RenderSettings::fogStartDistance,
                 RenderSettings::fogEndDistance};
    frame.light = LightState{};
    frame.light.ambient = RenderSettings::ambientLight;
    // With no enabled light the intensity stays 0 and only the ambient colour is left. Otherwise
    // the first enabled light found is the one used.
    frame.light.intensity = 0;
    for (Light* l : FindObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        frame.light.direction = l->transform().forward();
        frame.light.color = l->color;
        frame.light.intensity = l->intensity;
        break;
    }
    frame.skybox = {};
    if (const auto& sky = RenderSettings::skybox) {
        static const char* const kSlots[6] = {"_FrontTex", "_BackTex", "_LeftTex",
                                              "_RightTex", "_UpTex",   "_DownTex"};
        for (int i = 0; i < 6; ++i) {
            auto tex = sky->GetTexture(kSlots[i]);
            frame.skybox.faces[i] = tex ? tex->pixels : nullptr;
        }
        frame.skybox.tint = sky->color;
    }

    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    auto renderers = FindObjectsOfType<MeshRenderer>();

    for (Camera* cam : cameras) {
        CameraPass pass;
        Rect px = cam->pixelRect(frame.width, frame.height);
        // Edges are rounded rather than sizes, so neighbouring viewports meet exactly: if one ends
        // and the next begins at 500.5, both use 501, with no gap or overlap.
        int x0 = static_cast<int>(std::lround(px.x)), y0 = static_cast<int>(std::lround(px.y));
        int x1 = static_cast<int>(std::lround(px.x + px.width)),
            y1 = static_cast<int>(std::lround(px.y + px.height));
        x0 = std::clamp(x0, 0, frame.width);
        x1 = std::clamp(x1, 0, frame.width);
        y0 = std::clamp(y0, 0, frame.height);
        y1 = std::clamp(y1, 0, frame.height);
        // An empty viewport gets no pass, which also keeps the aspect below from dividing by zero.
        if (x1 <= x0 || y1 <= y0) continue;
        pass.viewport[0] = x0;
        pass.viewport[1] = y0;
        pass.viewport[2] = x1 - x0;
        pass.viewport[3] = y1 - y0;
        pass.view = cam->worldToCameraMatrix();
        // Taken from the rounded and clamped viewport, so the picture is not stretched when part
        // of the rectangle lies off screen.
        float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
        pass.projection =
            cam->orthographic
                ? Matrix4::Orthographic(-cam->orthographicSize * aspect, cam->orthographicSize * aspect,
                                        -cam->orthographicSize, cam->orthographicSize, cam->nearClipPlane,
                                        cam->farClipPlane)
                : Matrix4::Perspective(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane);
        // Half the view's height and width at distance 1. A field of view of 60 with aspect 2
        // gives about 0.577 and 1.155. Only perspective cameras use them, in the culling below.
        float tanY = std::tan(cam->fieldOfView * kDeg2Rad * 0.5f), tanX = tanY * aspect;
        pass.position = cam->transform().position();
        pass.background = cam->backgroundColor;
        pass.clearColor =
            cam->clearFlags == CameraClearFlags::Skybox || cam->clearFlags == CameraClearFlags::SolidColor;
        pass.clearDepth = cam->clearFlags != CameraClearFlags::Nothing;
        pass.skybox = cam->clearFlags == CameraClearFlags::Skybox && frame.skybox.valid();
        // A skybox lacking any of its six faces falls back to a plain clear in the fog colour.
        if (cam->clearFlags == CameraClearFlags::Skybox && !pass.skybox)
            pass.background = RenderSettings::fogColor;

        for (MeshRenderer* r : renderers) {
            if (!r->enabled() || !LayerVisible(*cam, r->gameObject())) continue;
            auto mesh = r->drawnMesh();
            if (!mesh || mesh->triangles().empty()) continue;
            DrawItem item;
            item.mesh = mesh;
            item.model = ModelOf(r->transform());
            // Items wholly behind the camera or past its far plane are skipped.
            Bounds b = mesh->bounds();
            // The bounding sphere is tested in view space, where z is the distance ahead. With the
            // near plane at 0.3, a centre at -1 with radius 0.5 is dropped, while a sphere
            // crossing the plane is kept.
            Vector3 centre = pass.view.MultiplyPoint3x4(item.model.MultiplyPoint3x4(b.center()));
            Vector3 ext = item.model.MultiplyVector(b.size() * 0.5f);
            float radius = ext.Magnitude();
            if (centre.z + radius < cam->nearClipPlane || centre.z - radius > cam->farClipPlane) continue;
            // And those wholly beside the view (a sphere test, so it never drops what shows).
            float reachX = cam->orthographic ? cam->orthographicSize * aspect : (centre.z + radius) * tanX;
            float reachY = cam->orthographic ? cam->orthographicSize : (centre.z + radius) * tanY;
            if (std::fabs(centre.x) - radius > reachX || std::fabs(centre.y) - radius > reachY) continue;
            // Reads the shared material directly, since calling material() here would give every
            // drawn renderer its own copy.
            item.surface = SurfaceOf(r->sharedMaterial.get());
            item.viewDepth = centre.z;
            pass.items.push_back(std::move(item));
        }
        // Unit scale keeps the right and up axes at length 1, so a scaled camera object does not
        // resize the particles.
        Matrix4 camWorld = Matrix4::TRS(pass.position, cam->transform().rotation(), Vector3::One());
        Vector3 right = camWorld.MultiplyVector({1, 0, 0}), up = camWorld.MultiplyVector({0, 1, 0});
        CollectParticles(pass, *cam, right, up);
        CollectTrails(pass, *cam, pass.position);
        CollectTexts(pass, *cam);
        frame.passes.push_back(std::move(pass));
    }
}

}  // namespace engine::render
