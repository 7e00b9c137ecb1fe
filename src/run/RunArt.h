#pragma once
// The run's drawn looks, from the pictures the art tool makes: road materials by resource
// path, textured pickups and gates, particle looks, and the theme's sky with fog in its
// horizon colour. Missing pictures leave the plain colours the templates start with.

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

class RunArt {
public:
    RunArt() = delete;

    // "Materials/Road/Road_0".."Road_4" and "RoadCG", once; each over "Textures/Road/<name>".
    static void RegisterRoadMaterials();
    // The picture at "Textures/<path>", or nothing (logged by the loader).
    static std::shared_ptr<engine::render::Texture> Picture(const std::string& path);

    // Explore is a road ball's burst; Beam, Dust, InnerRing and GrowRing are its parts.
    enum class Burst { Collect, Die, Hit, Gold, Box, Explore, Gate, Beam, Dust, InnerRing, GrowRing };
    // Gives an effect its texture, colours and motion for the kind of moment it marks.
    static void Dress(engine::render::ParticleSystem& fx, Burst kind);

    // Makes the sky of theme id the scene's sky (through GameSupport) and fogs the distance
    // in the colour of its horizon.
    static void ApplySky(int themeId);
    // The average colour of the front sky picture's horizon row; grey without a picture.
    static engine::Color HorizonColour(const engine::render::Material& sky);
};
