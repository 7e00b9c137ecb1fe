#pragma once
// CPU particles drawn as camera-facing quads. Emission by rate and bursts over a duration
// (looping or not), a start speed, size, colour and lifetime, gravity, an emission shape,
// and colour and size over lifetime. Simulated in Update with scaled time, headless too,
// with its own random numbers so effects never disturb the game's random sequence.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine::render {

// Colour keys at times 0..1 (sorted by time); evaluates by linear blending.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys{{0, Color::White()}, {1, Color::White()}};
    Color Evaluate(float t) const;
    static Gradient FromTo(Color a, Color b) { return {{{0, a}, {1, b}}}; }
};

class ParticleSystem : public Component {
public:
    enum class Shape { Point, Sphere, Cone };
    enum class Space { Local, World };
    struct Burst {
        float time = 0;
        int count = 10;
    };
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color = Color::White();
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    // Main settings.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;
    int maxParticles = 1000;
    Space simulationSpace = Space::Local;
    // Emission.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    // Shape: directions spread over a sphere, or a cone of this half-angle around forward.
    Shape shape = Shape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 1;
    // Over lifetime.
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 0;
    // Look: the material's texture and colour, its blend mode (additive by default).
    std::shared_ptr<Material> material;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);  // no new particles; live ones run out
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Simulate(float dt);  // also called by Update
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (looping || time_ < duration); }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now, with the over-lifetime modules applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

protected:
    void Awake() override;
    void Update() override;

private:
    float Random01();
    void EmitOne();

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    std::minstd_rand rng_{12345};
};

}  // namespace engine::render
