/*
 * Runs a particle effect on the CPU: each step ages and moves the live particles, removes the
 * expired ones, then emits new ones from the rate and the bursts. Play and Stop just flip playing_
 * and, on a restart, rewind the emission clock; Simulate does the rest, driven by Update or called
 * directly. The clock time_, the fraction emitCarry_ and the index nextBurst_ describe one
 * emission cycle together and are rewound together. ColorOf and SizeOf change nothing: they derive
 * the current look from a particle's age when it is drawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::render {

// Keys must be sorted by time, since the first key at or after t ends the search. Times outside
// the keys hold the nearest end colour. With keys at 0, 0.5 and 1, t = 0.75 stops at the last key
// and blends halfway from the middle one.
Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // Two keys at practically the same time would divide by zero, so the later key's
            // colour is taken whole.
            float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1;
            return Color::Lerp(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

// Settings are listed by hand, so a new one must be added here or copies get its default. Clock,
// playing state and random generator are left at their initial values, which makes a copy replay
// the sequence from the fixed seed.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      simulationSpace(o.simulationSpace),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius),
      colorOverLifetimeEnabled(o.colorOverLifetimeEnabled),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetimeEnabled(o.sizeOverLifetimeEnabled),
      sizeOverLifetimeStart(o.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(o.sizeOverLifetimeEnd),
      material(o.material) {}  // a copy starts with no live particles

void ParticleSystem::Awake() {
    // Starts this system alone; a child system decides by its own playOnAwake in its own Awake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

template <class Fn>
static void ForSelfAndChildren(ParticleSystem& self, bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    for (ParticleSystem* p : self.gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) {
        // Calling Play during emission changes nothing. After Stop, or once a one-shot has passed
        // its duration, the cycle starts again from zero while particles still alive are kept.
        if (!p.playing_ || !p.isEmitting()) {
            p.time_ = 0;
            p.nextBurst_ = 0;
            p.emitCarry_ = 0;
        }
        p.playing_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { p.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

float ParticleSystem::Random01() {
    // Both ends are included: the generator's minimum gives 0 and its maximum gives 1.
    return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vector3 dir;
    if (shape == Shape::Sphere) {
        // A uniform z with a uniform angle spreads directions evenly over the sphere. The max
        // keeps rounding from passing a negative number to sqrt.
        float z = Random01() * 2 - 1, a = Random01() * 2 * kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    } else if (shape == Shape::Cone) {
        // The square root spreads directions evenly over the cone's cross-section; without it they
        // would crowd the axis. Clamping to 89 degrees keeps the tangent finite.
        float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * kDeg2Rad) * std::sqrt(Random01());
        float a = Random01() * 2 * kPi;
        dir = Vector3{spread * std::cos(a), spread * std::sin(a), 1}.Normalized();
    } else {
        dir = {0, 0, 1};
    }
    Vector3 start = shape == Shape::Point ? Vector3{} : dir * (shapeRadius * Random01());
    // The radius therefore affects Sphere alone, though a cone still uses up one random number for
    // it.
    if (shape == Shape::Cone) start = {};
    if (simulationSpace == Space::World) {
        // World particles are fixed in the world at birth and don't follow the emitter afterwards.
        // Local ones stay relative to it and are transformed when drawn.
        const Transform& t = transform();
        p.position = t.TransformPoint(start);
        p.velocity = t.TransformDirection(dir) * startSpeed;
    } else {
        p.position = start;
        p.velocity = dir * startSpeed;
    }
    // The floor keeps the age / lifetime division in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Live particles move first; those born in this step start at age 0.
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free for this
    // step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (isEmitting()) {
        float before = time_;
        time_ += dt;
        // A one-shot emits only up to its duration: with duration 5, a step from 4.9 to 5.2 emits
        // for 0.1 seconds. Bursts must be sorted by time, because the loop below stops at the
        // first one not yet due.
        float end = looping ? time_ : std::min(time_, duration);
        float start = looping ? before : std::min(before, duration);
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) Emit(bursts[nextBurst_++].count);
        // The fraction carries over, so low rates still emit: at 10 per second and steps of 0.02,
        // each step adds 0.2 and about every fifth one yields a particle.
        emitCarry_ += rateOverTime * (end - start);
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (looping && duration > 0 && time_ >= duration) {
            // Keeps the overshoot so cycles don't drift: 5.1 with a duration of 5 continues at
            // 0.1.
            time_ = std::fmod(time_, duration);
            nextBurst_ = 0;  // a new cycle fires its bursts again
        }
    } else if (playing_) {
        time_ += dt;
    }
    // A one-shot counts as playing until its last particle has died, not just until emission ends.
    if (!looping && time_ >= duration && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    if (colorOverLifetimeEnabled) {
        Color g = colorOverLifetime.Evaluate(p.age / p.lifetime);
        c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
    }
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!sizeOverLifetimeEnabled) return p.size;
    return p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, p.age / p.lifetime);
}

}  // namespace engine::render
