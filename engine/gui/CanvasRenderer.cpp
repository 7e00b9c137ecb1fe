/*
 * Turns visible graphics into vertex and index batches in screen pixels. BuildInterfaceBatches
 * updates the layout, then visits the canvases; for each graphic, Begin records the visit and
 * Populate sends its quads back to the sink. The visit must outlive that Populate call, because
 * the sink keeps only a pointer to it. Batches are appended to the frame in visiting order, which
 * is also the drawing order.
 */
#include "engine/gui/CanvasRenderer.h"

#include <cmath>

#include "engine/gui/Canvas.h"
#include "engine/gui/UiTraversal.h"

namespace engine::gui {

namespace {

// Collects quads into batches; a new batch starts when the texture or the clip changes.
class BatchSink final : public QuadSink {
public:
    explicit BatchSink(std::vector<render::UiBatch>& out) : out_(out) {}

    void Begin(const UiVisit& v) {
        visit_ = &v;
        // The determinant is an area scale, so its root is an average length scale: 2 by 8 gives
        // 4. The absolute value keeps mirrored rectangles from producing NaN.
        scale_ = std::sqrt(std::fabs(v.rect->localToScreen().determinant()));
    }
    float pixelScale() const override { return scale_; }

    void Quad(const Vector2 c[4], Rect uv, Color color,
              const std::shared_ptr<render::TexturePixels>& tex) override {
        // Corners start at the lower left but v runs from the top, so the lower corners take uv.y
        // + uv.height.
        const Vector2 uvs[4] = {{uv.x, uv.y + uv.height},
                                {uv.x, uv.y},
                                {uv.x + uv.width, uv.y},
                                {uv.x + uv.width, uv.y + uv.height}};
        Polygon(c, uvs, color, tex);
    }

    void Polygon(const Vector2 c[4], const Vector2 uvs[4], Color color,
                 const std::shared_ptr<render::TexturePixels>& tex) override {
        if (color.a <= 0) return;
        render::UiBatch& b = BatchFor(tex);
        const Affine2D& m = visit_->rect->localToScreen();
        // Indices are relative to the batch's own vertices: its second quad has base 4 and uses 4,
        // 5, 6 and 4, 6, 7.
        auto base = static_cast<std::uint32_t>(b.vertices.size());
        for (int i = 0; i < 4; ++i) b.vertices.push_back({m.Apply(c[i]), uvs[i], color});
        b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

private:
    render::UiBatch& BatchFor(const std::shared_ptr<render::TexturePixels>& tex) {
        int clip[4] = {0, 0, 0, 0};
        if (visit_->clipped) {
            // Rounds outwards so partly covered pixels are kept: x 10.4 with width 5.2 becomes 10
            // with width 6.
            clip[0] = static_cast<int>(std::floor(visit_->clip.x));
            clip[1] = static_cast<int>(std::floor(visit_->clip.y));
            clip[2] = static_cast<int>(std::ceil(visit_->clip.x + visit_->clip.width)) - clip[0];
            clip[3] = static_cast<int>(std::ceil(visit_->clip.y + visit_->clip.height)) - clip[1];
        }
        if (!out_.empty()) {
            render::UiBatch& last = out_.back();
            bool sameClip = last.clip == visit_->clipped &&
                            (!last.clip || (last.clipRect[0] == clip[0] && last.clipRect[1] == clip[1] &&
                                            last.clipRect[2] == clip[2] && last.clipRect[3] == clip[3]));
            // Only the last batch may be extended; joining an earlier one would draw this quad
            // beneath what came between.
            if (last.texture == tex && sameClip) return last;
        }
        render::UiBatch b;
        b.texture = tex;
        b.clip = visit_->clipped;
        for (int i = 0; i < 4; ++i) b.clipRect[i] = clip[i];
        out_.push_back(std::move(b));
        // The reference is valid only until the next push_back into the list.
        return out_.back();
    }

    std::vector<render::UiBatch>& out_;
    const UiVisit* visit_ = nullptr;
    float scale_ = 1;
};

}  // namespace

void BuildInterfaceBatches(render::FrameDrawList& frame) {
    Canvas::ForceUpdateCanvases();
    BatchSink sink(frame.ui);
    VisitCanvases([&](const UiVisit& v) {
        if (!v.graphic || v.alpha <= 0) return;
        Rect r = v.rect->rect();
        sink.Begin(v);
        // Group alpha fades only the tint's alpha, leaving its colour channels alone.
        Color t = v.graphic->stateTint;
        v.graphic->Populate(sink, r, {t.r, t.g, t.b, t.a * v.alpha});
    });
}

}  // namespace engine::gui
