/*
 * Draws a FrameDrawList with OpenGL ES 3.0: the camera passes in list order, then the interface
 * over them. One program serves the 3D geometry and another the interface; if either fails to
 * build, Draw does nothing. Both work through a single vertex array object and a pair of stream
 * buffers, refilled for each skybox face, dynamic item and interface batch. Meshes and textures
 * instead keep their GPU copies in maps keyed by weak pointers, uploaded again when the source's
 * version differs. GL state carries over from one call to the next, so the order of calls matters
 * throughout.
 */
#include "engine/render/gles3/Gles3Backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::render {

namespace {

// One vertex layout for every 3D draw: position, normal, uv, colour.
struct Vertex {
    // Twelve floats with no padding, 48 bytes: position at byte 0, normal at 12, uv at 24, colour
    // at 32. BindVertexLayout and the locations in kLitVertex must change along with it.
    float p[3], n[3], uv[2], c[4];
};

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
}
)";

// uLightDir points the way the light travels, hence the minus sign. Emission is added after
// lighting, so it shows in the dark, but before fog, which still hides it. With a fog range of 10
// to 50, a fragment 20 units away gets f = (50 - 20) / 40 = 0.75 and keeps three quarters of its
// own colour. The 0.0001 floor avoids a division by zero when start equals end.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform int uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
out vec4 outColor;
void main() {
    vec4 base = texture(uTex, vUv) * uColor * vColor;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
        rgb = base.rgb * (uAmbient.rgb + uLightColor.rgb * d);
    }
    rgb += uEmission.rgb;
    if (uFog != 0) {
        float dist = length(vWorld - uCamPos);
        float f = clamp((uFogRange.y - dist) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        // Additive items fade to nothing instead of to the fog colour.
        vec3 fogRgb = uFog == 2 ? vec3(0.0) : uFogColor.rgb;
        rgb = mix(fogRgb, rgb, f);
    }
    outColor = vec4(rgb, base.a);
}
)";

// Positions are in pixels from the lower left corner: on an 800 wide screen x = 600 becomes 600 /
// 800 * 2 - 1 = 0.5. Location 1 is left out so that uv and colour keep the same slots as in the 3D
// layout.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    outColor = texture(uTex, vUv) * vColor;
}
)";

// Returns 0 on failure, after logging the driver's message, cut to what fits in the buffer. On
// success the caller owns the shader.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log(std::string("Renderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        // One stage may have compiled while the other did not, and it would leak if it were not
        // deleted here.
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader still attached to a program is only marked for deletion, so the program can be
    // linked first and the shaders go when it does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log(std::string("Renderer: shaders do not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void SetColor(int loc, Color c) {
    glUniform4f(loc, c.r, c.g, c.b, c.a);
}

Vertex MakeVertex(Vector3 p, Vector3 n, Vector2 uv, Color c) {
    return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
}

// glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so
// the vertex buffer must be bound before this call, and the call repeated after switching to
// another buffer. It also turns location 1 back on, which DrawUi switches off.
void BindVertexLayout() {
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, n)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, c)));
}

}  // namespace

// The buffers are created even when the programs fail, which leaves the destructor a single path
// for both cases.
Gles3Backend::Gles3Backend() {
    ok_ = BuildPrograms();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
}

// Deleting GL objects needs the context, so this must run while it is still current. Shared
// sources may outlive the backend; only their GPU copies go here.
Gles3Backend::~Gles3Backend() {
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    glDeleteVertexArrays(1, &vao_);
    if (lit_.id) glDeleteProgram(lit_.id);
    if (ui_.id) glDeleteProgram(ui_.id);
}

bool Gles3Backend::BuildPrograms() {
    lit_.id = Link(kLitVertex, kLitFragment);
    ui_.id = Link(kUiVertex, kUiFragment);
    // A program that did link keeps its id when the other fails, and the destructor deletes it.
    if (!lit_.id || !ui_.id) return false;
    // A uniform that the compiler dropped gives -1, and glUniform calls silently ignore that
    // location.
    auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    lit_.mvp = loc(lit_.id, "uMvp");
    lit_.model = loc(lit_.id, "uModel");
    lit_.uvTransform = loc(lit_.id, "uUvTransform");
    lit_.color = loc(lit_.id, "uColor");
    lit_.emission = loc(lit_.id, "uEmission");
    lit_.tex = loc(lit_.id, "uTex");
    lit_.lit = loc(lit_.id, "uLit");
    lit_.lightDir = loc(lit_.id, "uLightDir");
    lit_.lightColor = loc(lit_.id, "uLightColor");
    lit_.ambient = loc(lit_.id, "uAmbient");
    lit_.fogOn = loc(lit_.id, "uFog");
    lit_.fogColor = loc(lit_.id, "uFogColor");
    lit_.fogRange = loc(lit_.id, "uFogRange");
    lit_.camPos = loc(lit_.id, "uCamPos");
    ui_.screen = loc(ui_.id, "uScreen");
    ui_.tex = loc(ui_.id, "uTex");
    return true;
}

// Returns the GL texture for the source and leaves it bound on the active unit. Null or empty
// pictures fall back to the shared white one, so an untextured surface shows its plain colour
// without a separate shader.
std::uint32_t Gles3Backend::Texture(const std::shared_ptr<TexturePixels>& source) {
    const std::shared_ptr<TexturePixels>& pixels =
        (source && !source->image.empty()) ? source : TexturePixels::White();
    // A new entry has version 0 while TexturePixels starts at 1, so the first use uploads.
    GpuTexture& t = textures_[pixels];
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != pixels->version) {
        t.version = pixels->version;
        const ImageData& img = pixels->image;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.pixels().data());
        // Filter and wrap are applied only along with an upload, so changing either on a live
        // texture needs a call to Changed() to take effect. No mipmaps are made, so the minifying
        // filter must be one that does not ask for them, or the texture would be incomplete.
        GLint filter = pixels->filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = pixels->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return t.id;
}

// Leaves both buffers bound, ready for BindVertexLayout and the draw call. The element buffer
// binding belongs to the vertex array object, so vao_ must be bound first. The reference points
// into the map and holds until Sweep erases the entry.
const Gles3Backend::GpuMesh& Gles3Backend::MeshBuffers(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh];
    if (!g.vbo) {
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (g.version != mesh->version()) {
        g.version = mesh->version();
        const auto& pos = mesh->vertices();
        std::vector<Vertex> v(pos.size());
        for (std::size_t i = 0; i < pos.size(); ++i) {
            // Normals, uvs and colours may be shorter than the positions; the gaps get an upward
            // normal, a zero uv and white. With 4 positions and 2 colours, vertices 2 and 3 come
            // out white.
            Vector3 n = i < mesh->normals().size() ? mesh->normals()[i] : Vector3{0, 1, 0};
            Vector2 uv = i < mesh->uv().size() ? mesh->uv()[i] : Vector2{};
            Color c = i < mesh->colors().size() ? mesh->colors()[i] : Color::White();
            v[i] = MakeVertex(pos[i], n, uv, c);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                     GL_STATIC_DRAW);
        const auto& idx = mesh->triangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<int>(idx.size());
    }
    return g;
}

// Frees the GPU copies whose source has no owner left. The maps order their keys by owner rather
// than by address, so an expired key keeps its place and can still be erased.
void Gles3Backend::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->first.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->first.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Sets blending and depth writes together. Blended surfaces leave depth writes off so that they do
// not hide one another, while the depth test still hides them behind opaque ones.
void Gles3Backend::ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: alpha 0.5 over an opaque 1 gives
            // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // The colour is scaled by its alpha and added; the alpha already in the target stays
            // as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void Gles3Backend::Draw(const FrameDrawList& frame) {
    if (!ok_) return;
    // ReadPixels takes its size from here. It is stored after the ok_ test, so a backend without
    // programs has no size to read back.
    lastWidth_ = frame.width;
    lastHeight_ = frame.height;
    glBindVertexArray(vao_);
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys both the scissor box and the depth mask, so both are opened up before the
    // whole frame is cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);  // clockwise triangles face the viewer in our left-handed space
    for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
    DrawUi(frame);
    glBindVertexArray(0);
    // Sweeping on every 120th frame keeps the map walks cheap; at 60 frames a second that is once
    // in two seconds.
    if (++frames_ % 120 == 0) Sweep();
}

void Gles3Backend::DrawPass(const FrameDrawList& frame, const CameraPass& pass) {
    glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
    // The viewport does not limit glClear but the scissor does. Without it, a camera covering half
    // the screen would wipe the other half too.
    glScissor(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
    glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // The depth clear has no effect while depth writes are off.
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glUseProgram(lit_.id);
    glUniform1i(lit_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    Vector3 l = frame.light.direction.Normalized();
    glUniform3f(lit_.lightDir, l.x, l.y, l.z);
    Color lc = frame.light.color;
    // Intensity is folded into the colour here, so the shader needs no separate uniform for it.
    SetColor(lit_.lightColor,
             {lc.r * frame.light.intensity, lc.g * frame.light.intensity, lc.b * frame.light.intensity, 1});
    SetColor(lit_.ambient, frame.light.ambient);
    SetColor(lit_.fogColor, frame.fog.color);
    glUniform2f(lit_.fogRange, frame.fog.start, frame.fog.end);
    glUniform3f(lit_.camPos, pass.position.x, pass.position.y, pass.position.z);
    // The sky goes first and writes no depth, so whatever is drawn later covers it. DrawSkybox
    // also relies on the program and texture unit chosen above.
    if (pass.skybox && frame.skybox.valid()) DrawSkybox(frame, pass);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Opaque first, then blended items from far to near.
    std::vector<const render::DrawItem*> blended;
    for (const auto& item : pass.items) {
        if (item.surface.blend == BlendMode::Opaque)
            DrawItem(frame, pass, item);
        else
            blended.push_back(&item);
    }
    // Blending depends on order, so the farthest goes first: depths 5, 12, 8 are drawn as 12, 8,
    // 5. The sort is stable, so items at equal depth keep their list order from frame to frame and
    // do not flicker.
    std::stable_sort(blended.begin(), blended.end(),
                     [](auto* a, auto* b) { return a->viewDepth > b->viewDepth; });
    for (auto* item : blended) DrawItem(frame, pass, *item);
    // The last blended item leaves depth writes off and blending on, so both are put back before
    // the next pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void Gles3Backend::DrawSkybox(const FrameDrawList& frame, const CameraPass& pass) {
    // A cube around the camera drawn with the view's rotation only, behind everything.
    Matrix4 view = pass.view;
    // The fourth column holds the translation. With it zeroed, the cube stays centred on the
    // camera wherever that moves, and the sky looks infinitely far away.
    view.at(0, 3) = view.at(1, 3) = view.at(2, 3) = 0;
    Matrix4 vp = pass.projection * view;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Uniforms keep their values between draws, so lighting, fog and emission left from an earlier
    // item must be reset here. DrawItem sets them again for its own surface.
    glUniform1i(lit_.lit, 0);
    glUniform1i(lit_.fogOn, 0);
    SetColor(lit_.color, frame.skybox.tint);
    SetColor(lit_.emission, Color::Black());
    glUniform4f(lit_.uvTransform, 1, 1, 0, 0);
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, Matrix4::Identity().m);
    glUniformMatrix4fv(lit_.mvp, 1, GL_FALSE, vp.m);
    // Face centre, its right and up as seen from inside.
    struct Face {
        Vector3 c, r, u;
    };
    // The order must match frame.skybox.faces, which is indexed by the same i: +z, -z, -x, +x, +y,
    // -y.
    const Face faces[6] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    const float s = 10.0f;  // inside the near and far planes of any sane camera
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    for (int i = 0; i < 6; ++i) {
        const Face& f = faces[i];
        Vertex v[4];
        // The left face is seen with +z to its left from inside, so "right" is the view's right.
        const Vector3 corners[4] = {f.c - f.r - f.u, f.c + f.r - f.u, f.c + f.r + f.u, f.c - f.r + f.u};
        // v runs downwards, which puts the first image row at the top of the face. For face 0 the
        // first corner is (-10, -10, 10), lower left, and takes uv (0, 1).
        const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) v[k] = MakeVertex(corners[k] * s, -f.c, uvs[k], Color::White());
        const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
        BindVertexLayout();
        glBindTexture(GL_TEXTURE_2D, Texture(frame.skybox.faces[i]));
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
    glDepthMask(GL_TRUE);
}

// Draws one item, either from a cached mesh or from geometry built for this pass; the mesh wins if
// both are set. Blend, cull and all per-item uniforms are set afresh, so nothing leaks in from the
// item before.
void Gles3Backend::DrawItem(const FrameDrawList& frame, const CameraPass& pass,
                            const render::DrawItem& item) {
    const SurfaceState& s = item.surface;
    ApplyBlend(s.blend);
    if (s.cullBack) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    // Reads right to left: model to world, then view, then projection. GL_FALSE below means no
    // transposing, so the matrices are handed over column by column.
    Matrix4 mvp = pass.projection * pass.view * item.model;
    glUniformMatrix4fv(lit_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, item.model.m);
    glUniform4f(lit_.uvTransform, s.textureScale.x, s.textureScale.y, s.textureOffset.x, s.textureOffset.y);
    SetColor(lit_.color, s.color);
    SetColor(lit_.emission, s.emission);
    glUniform1i(lit_.lit, s.lit ? 1 : 0);
    // 0 is no fog, 1 blends to the fog colour and 2 fades to black. An additive item needs 2,
    // since adding the fog colour would brighten the fog behind it.
    int fog = (frame.fog.enabled && s.fog) ? (s.blend == BlendMode::Additive ? 2 : 1) : 0;
    glUniform1i(lit_.fogOn, fog);
    glBindTexture(GL_TEXTURE_2D, Texture(s.texture));
    if (item.mesh) {
        const GpuMesh& g = MeshBuffers(item.mesh);
        // An empty mesh still gets its cache entry but issues no draw call.
        if (g.indexCount == 0) return;
        BindVertexLayout();
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // dynamic is an index into this pass's own list; a negative or too large one draws nothing.
    if (item.dynamic < 0 || item.dynamic >= static_cast<int>(pass.dynamics.size())) return;
    const DynamicGeometry& d = pass.dynamics[item.dynamic];
    if (d.indices.empty()) return;
    std::vector<Vertex> v(d.vertices.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = MakeVertex(d.vertices[i].position, {0, 0, -1}, d.vertices[i].uv, d.vertices[i].color);
    // The stream buffers are shared, so the vertices must be filled and drawn before the next
    // dynamic item replaces them.
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STREAM_DRAW);
    BindVertexLayout();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indices.size()), GL_UNSIGNED_INT, nullptr);
}

// Draws the batches in list order with no depth test, so later ones cover earlier ones.
void Gles3Backend::DrawUi(const FrameDrawList& frame) {
    if (frame.ui.empty()) return;
    // The last camera pass left its own viewport, while interface positions are relative to the
    // whole frame.
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id);
    glUniform2f(ui_.screen, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(ui_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    for (const UiBatch& b : frame.ui) {
        if (b.indices.empty()) continue;
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative scissor size with an error and would keep the previous box. A
            // clip width of -5 becomes 0 instead, which hides the batch.
            glScissor(b.clipRect[0], b.clipRect[1], std::max(0, b.clipRect[2]), std::max(0, b.clipRect[3]));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(UiVertex)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)), b.indices.data(),
                     GL_STREAM_DRAW);
        // The vertex array object is shared with the 3D draws, which leave the normal slot
        // enabled. UiVertex supplies no normal, so the slot is turned off here.
        glDisableVertexAttribArray(1);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    // Leaves clipping off and depth writes on for whatever is drawn after the interface.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Copies the last drawn frame into out, sized as that frame was. Returns false, leaving out
// untouched, if nothing has been drawn yet.
bool Gles3Backend::ReadPixels(ImageData& out) {
    if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    out = ImageData(lastWidth_, lastHeight_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    // GL returns the bottom row first, while the picture keeps its top row first.
    out.FlipVertically();
    // The window has no use for alpha; a capture should be opaque.
    for (std::size_t i = 3; i < out.pixels().size(); i += 4) out.pixels()[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine::render
