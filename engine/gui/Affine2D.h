#pragma once
// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Interface elements use it for
// their place on screen (translation, rotation about z and scale from their Transform).

#include <cmath>

#include "engine/core/Math.h"

namespace engine::gui {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translation, then rotation of degrees about z, then scale, as a Transform applies them.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    // False when the map squashes everything (a scale of 0): nothing can be inside it then.
    bool Invert(Affine2D& out) const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
        return true;
    }
};

}  // namespace engine::gui
