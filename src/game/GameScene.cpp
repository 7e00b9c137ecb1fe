/*
 * Assembles the playable scene in code: shared assets first, then the roads, the moving carrier
 * with ball, camera and collector, the director, and the interface. Small helpers each make one
 * piece and return a reference, which Build and BuildInterface store in fields of GameController
 * and InfiniteRun. Services and templates left by an earlier scene are reused, so the set-up
 * helpers test for them before creating anything. The order matters: the InfiniteRun object stays
 * inactive until its templates, carrier and director are assigned.
 */
#include "game/GameScene.h"

#include <algorithm>
#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "data/PlayerData.h"
#include "data/PrefabSupport.h"
#include "engine/assets/Resources.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/gui/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "run/AutoPlayBot.h"
#include "run/BallController.h"
#include "run/Collector.h"
#include "run/FlatEffect.h"
#include "run/GameCam.h"
#include "run/GameController.h"
#include "run/GameSupport.h"
#include "run/InfiniteRun.h"
#include "run/RoadLook.h"
#include "run/RoadPrefabs.h"
#include "run/RunArt.h"
#include "run/RunSave.h"
#include "run/RunnerController.h"
#include "songs/SongController.h"
#include "songs/SuperpoweredSDK.h"
#include "ui/RunScreenLayout.h"
#include "ui/RunScreens.h"

using namespace engine;

namespace {

// Makes a one-pixel texture, enough for a flat colour because each point of a surface samples the
// same pixel.
std::shared_ptr<render::Texture> Solid(const std::string& name, Color c) {
    auto t = std::make_shared<render::Texture>();
    t->name = name;
    t->width = t->height = 1;
    t->pixels = render::TexturePixels::From(render::ImageData(1, 1, c));
    return t;
}

// The run's shared assets when no earlier scene set them: ball and shadow templates and the
// four palette textures of the default skin.
void SetUpPrefabSupport() {
    // Made while the scene builds, it would wake (and become Instance) only when the build
    // ends: the selected skin's textures below must already find it.
    if (!PrefabSupport::Instance)
        PrefabSupport::Instance = GameObject::Create("PrefabSupport").AddComponent<PrefabSupport>();
    // From here on, a slot is filled when it is empty, so templates and textures set by an earlier
    // scene are kept.
    PrefabSupport& s = *PrefabSupport::Instance;
    if (!s.ballPrefab) {
        GameObject& t = World::Current().CreateAsset("Ball");
        RoadLook::BuildBallTemplate(t);
        s.ballPrefab = t;
    }
    if (!s.shadowPrefab) {
        GameObject& t = World::Current().CreateAsset("Shadow");
        RoadLook::BuildShadowTemplate(t);
        s.shadowPrefab = t;
    }
    // A saved ball number of 0 or less is raised to 1, so a skin is still asked for when none has
    // been chosen.
    if (s.ballTextures.empty()) PlayerData::SetBallTexture(std::max(1, run_save::CurrBall()));
    // A skin without its pictures still shows the palette.
    s.ballTextures.resize(GSetting::ListColor.size());
    // After the resize there is one slot per palette colour, with null in the added ones. If two
    // pictures were present and the palette has four colours, slots 2 and 3 receive flat textures
    // named ball_1_2 and ball_1_3.
    for (size_t i = 0; i < s.ballTextures.size(); ++i)
        if (!s.ballTextures[i])
            s.ballTextures[i] = Solid("ball_1_" + std::to_string(i), GSetting::ListColor[i]);
}

// A flight's icon template: a picture on a quad, a unit across on the effect layer at the
// flights' scale of 0.2.
GameObject& FlightIcon(const std::string& name, const std::string& picture, Color tint) {
    // Each icon gets a material of its own, so its tint and picture can differ from the others.
    // Unlit and transparent, it shows the picture's own colours whatever the scene light.
    GameObject& icon = World::Current().CreateAsset(name);
    icon.transform().SetLocalScale({5, 5, 5});
    auto& r = icon.AddComponent<render::MeshRenderer>();
    r.mesh = render::Mesh::Quad();
    auto m = std::make_shared<render::Material>();
    m->color = tint;
    m->blend = render::BlendMode::Transparent;
    m->lit = false;
    m->mainTexture = RunArt::Picture(picture);
    r.SetMaterial(m);
    return icon;
}

// The flight layer (kept from an earlier scene, else made here) with the in-run icons: gold
// from a pool of 5, boxes and notes made per flight.
void SetUpFlights() {
    // The layer is held by reference instead of being read back through Instance, because one
    // created during the build may not have woken and set Instance yet. The pool test below relies
    // on that same difference.
    FlatEffect& fx = FlatEffect::Instance ? *FlatEffect::Instance
                                          : GameObject::Create("FlatEffect").AddComponent<FlatEffect>();
    if (!fx.goldPrefab) {
        fx.goldPrefab = FlightIcon("GoldIcon", "Run/coin", Color::White()).AddComponent<EarnGoldEffect>();
        // A layer that already woke made its pool without the icon.
        if (FlatEffect::Instance) ObjectPoolExtensions::CreatePool(fx.goldPrefab.get(), 5);
    }
    if (!fx.misteryPrefab) fx.misteryPrefab = FlightIcon("MisteryIcon", "Run/mystery_box", Color::White());
    if (!fx.notePrefab) fx.notePrefab = FlightIcon("NoteIcon", "Fx/glow", Color(1, 0.85f, 0.3f, 1));
}

// Makes a one-shot effect: 12 particles at time 0 and no steady emission. It does not play on
// waking or loop, so other code has to start it. The object's name also chooses its look.
render::ParticleSystem& Burst(const char* name, Transform* parent) {
    auto& go = GameObject::Create(name, parent);
    auto& fx = go.AddComponent<render::ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = false;
    fx.duration = 0.3f;
    fx.rateOverTime = 0;
    fx.bursts = {{0, 12}};
    fx.startLifetime = 0.5f;
    fx.startSpeed = 4;
    fx.startSize = 0.4f;
    fx.shape = render::ParticleSystem::Shape::Sphere;
    std::string n = name;
    // The order of the tests matters: "EarnGold" must be matched before the "Earn" prefix, or it
    // would get the Collect look. "Earn21" falls to the prefix test, and a name that matches
    // nothing, such as "Animation", gets Explore.
    RunArt::Dress(fx, n == "Die"                ? RunArt::Burst::Die
                      : n == "Hit"              ? RunArt::Burst::Hit
                      : n == "EarnGold"         ? RunArt::Burst::Gold
                      : n.rfind("Earn", 0) == 0 ? RunArt::Burst::Collect
                                                : RunArt::Burst::Explore);
    return fx;
}

// Builds the ball as a child of the carrier, so it travels with it. BallController is added last,
// once the collider, body, trail, shadow, score text and bursts are in place. Keep the child names
// when editing: they identify the parts and, for bursts, select the look.
BallController& BuildBall(Transform& carrier) {
    auto& go = GameObject::Create("BallController", &carrier);
    go.transform().SetLocalPosition({0, 1, 0});
    auto& box = go.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({1.2f, 1.2f, 1.2f});
    go.AddComponent<Rigidbody>();
    auto& uv = GameObject::Create("UVFake", &go.transform());
    auto& ur = uv.AddComponent<render::MeshRenderer>();
    ur.mesh = render::Mesh::Quad();
    auto glow = std::make_shared<render::Material>();
    glow->color = Color(1, 1, 1, 0.35f);
    glow->blend = render::BlendMode::Additive;
    glow->lit = false;
    glow->mainTexture = RunArt::Picture("Fx/glow");
    ur.SetMaterial(glow);
    auto& trail = GameObject::Create("Trail", &go.transform()).AddComponent<render::TrailRenderer>();
    trail.startWidth = 1.2f;
    trail.time = 0.3f;
    Burst("Die", &go.transform());
    auto& shadow = RoadLook::CreateShadow(go.transform());
    // The ball sits 1 above the carrier, so -0.88 puts the shadow 0.12 above the carrier's origin,
    // just clear of its level.
    shadow.transform().SetLocalPosition({0, -0.88f, 0});
    auto& score = GameObject::Create("Score", &go.transform()).AddComponent<render::TextMesh>();
    score.fontSize = 40;
    // The collect bursts form a tree: Earn holds Earn1 and Earn2, and Earn2 holds Earn21 and
    // Earn22.
    auto& earn = Burst("Earn", &go.transform());
    Burst("Earn1", &earn.transform());
    auto& earn2 = Burst("Earn2", &earn.transform());
    Burst("Earn21", &earn2.transform());
    Burst("Earn22", &earn2.transform());
    Burst("Hit", &go.transform());
    Burst("EarnGold", &go.transform());
    return go.AddComponent<BallController>();
}

// Both anchors are set to the same point, so the rectangle does not stretch with its parent and
// the given size is its real size.
gui::RectTransform& Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                         Vector2 size) {
    auto& go = GameObject::CreateWith<gui::RectTransform>(name, &parent);
    // The cast is valid because CreateWith made the object with a RectTransform as its transform.
    auto& rt = static_cast<gui::RectTransform&>(go.transform());
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

gui::Image& ImageAt(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                    Color c, const std::string& sprite = "") {
    auto& img = Rect(name, parent, anchor, pos, size).gameObject().AddComponent<gui::Image>();
    img.color = c;
    // With its picture from the interface atlas the image keeps only the asked alpha.
    auto atlas = sprite.empty() ? nullptr : gui::SpriteAtlas::Load("UI");
    // The asked colour is a fallback for a missing atlas or sprite. A star asked for in (1, 0.9,
    // 0.3, 1) turns white with alpha 1 once its picture is found, so the picture is not tinted.
    if (auto found = atlas ? atlas->GetSprite(sprite) : nullptr) {
        img.sprite = found;
        img.color = Color(1, 1, 1, c.a);
    }
    return img;
}

// Labels are not raycast targets, so a tap on a caption reaches the button image beneath it.
gui::Text& TextAt(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                  int fontSize, const std::string& text = "") {
    auto& t = Rect(name, parent, anchor, pos, size).gameObject().AddComponent<gui::Text>();
    t.fontSize = fontSize;
    t.alignment = render::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.text = text;
    return t;
}

// Hangs a counter from the parent's top left corner with an Icon, an Animation burst under that
// icon, and a Value text that starts at "0". The picture name goes to ImageAt, so the icon is a
// gold-coloured block when the sprite is missing.
gui::RectTransform& CounterBar(const std::string& name, Transform& parent, Vector2 pos,
                               const std::string& sprite) {
    auto& bar = Rect(name, parent, {0, 1}, pos, {260, 90});
    auto& icon = ImageAt("Icon", bar, {0, 0.5f}, {45, 0}, {80, 80}, Color(1, 0.85f, 0.2f, 1), sprite);
    icon.raycastTarget = false;
    Burst("Animation", &icon.transform());
    TextAt("Value", bar, {0.5f, 0.5f}, {40, 0}, {160, 80}, 54, "0");
    return bar;
}

// The in-run interface on the gui toolkit, wired into the director.
void BuildInterface(GameController& gc, InfiniteRun& run) {
    gui::EventSystem::Ensure();
    auto& canvasGo = GameObject::CreateWith<gui::RectTransform>("Canvas");
    canvasGo.AddComponent<gui::Canvas>();
    Transform& c = canvasGo.transform();
    const Vector2 mid{0.5f, 0.5f}, top{0.5f, 1}, bottom{0.5f, 0};

    // The sheets of 4000 by 4000 are larger than the 1080 by 1920 tutorial area, to cover the
    // screen with room to spare. This one starts transparent and ignores touches, so it does not
    // block the buttons.
    auto& fade = ImageAt("FadeEndGame", c, mid, {}, {4000, 4000}, Color(1, 1, 1, 0));
    fade.raycastTarget = false;
    gc.fadeEndGameEffect = fade;
    auto& round = ImageAt("RoundSupport", c, mid, {}, {4000, 4000}, Color(0, 0, 0, 0));
    round.raycastTarget = false;
    round.gameObject().SetActive(false);
    run.roundSupport = round;

    gc.scoreLb = TextAt("Score", c, top, {0, -160}, {600, 140}, 110, "0");
    gc.lbScoreStatus = TextAt("ScoreStatus", c, mid, {0, 500}, {800, 140}, 80);
    // The anchor places the bar at 5 percent of the canvas width from the left, at mid height.
    auto& progress = Rect("ProgressBar", c, {0.05f, 0.5f}, {0, 0}, {24, 430});
    ImageAt("bg", progress, mid, {}, {24, 430}, Color(1, 1, 1, 0.25f)).raycastTarget = false;
    auto& fill = ImageAt("fill", progress, mid, {}, {24, 430}, Color(1, 1, 1, 0.9f));
    // A vertical fill shows progress by revealing part of the image, so the rectangle itself keeps
    // its size.
    fill.type = gui::Image::Type::Filled;
    fill.fillMethod = gui::Image::FillMethod::Vertical;
    fill.raycastTarget = false;
    auto& starsRt = Rect("stars", progress, bottom, {}, {24, 430});
    // The three stars share one starting position and are told apart by their names, star0 to
    // star2.
    for (int i = 0; i < 3; ++i)
        ImageAt("star" + std::to_string(i), starsRt, bottom, {0, 0}, {48, 48}, Color(1, 0.9f, 0.3f, 1),
                "star_home_bright")
            .raycastTarget = false;
    gc.progressBar = progress.gameObject();

    auto& banner = ImageAt("EndlessMode", c, mid, {0, 200}, {900, 160}, Color(0, 0, 0, 0.8f));
    banner.raycastTarget = false;
    TextAt("Label", banner.transform(), mid, {}, {880, 140}, 70);
    gc.endlessMode = banner.gameObject();

    // The bars are 90 tall and placed 100 apart, which leaves a gap of 10 between neighbours.
    gc.goldBar = CounterBar("GoldBar", c, {160, -300}, "icon_gold");
    gc.misteryBar = CounterBar("MisteryBar", c, {160, -400}, "icon_giftbox");
    gc.noteBar = CounterBar("NoteBar", c, {160, -500}, "icon_note");

    // The button image has alpha 0: it serves as a large tap area, while the visible part is the
    // label inside it.
    auto& play = ImageAt("BtnPlay", c, mid, {0, -500}, {1080, 1200}, Color(1, 1, 1, 0));
    TextAt("Label", play.transform(), mid, {0, -100}, {900, 140}, 64, "TAP TO PLAY");
    gc.btnPlay = play.gameObject().AddComponent<gui::Button>();
    auto& next = ImageAt("BtnNextAction", c, bottom, {0, 200}, {400, 140}, Color::White());
    gc.btnNextAction = next.gameObject().AddComponent<gui::Button>();

    auto& tutorial = Rect("Tutorial", c, mid, {}, {1080, 1920});
    gc.sprTutorialBg = ImageAt("Bg", tutorial, mid, {}, {4000, 4000}, Color(0, 0, 0, 0));
    gc.sprTutorial = ImageAt("Picture", tutorial, mid, {0, 200}, {800, 800}, Color(1, 1, 1, 0));
    gc.sprTutorial->raycastTarget = false;
    auto& go = ImageAt("BtnGo", tutorial, mid, {0, -500}, {420, 160}, Color(1, 1, 1, 0));
    TextAt("Label", go.transform(), mid, {}, {400, 140}, 64, "GO");
    gc.btnGo = go.gameObject().AddComponent<gui::Button>();
    // Switching off the parent hides the background, picture and button together. They can stay
    // active themselves, so activating the one parent brings the group back.
    tutorial.gameObject().SetActive(false);
    gc.tutorialTrans = tutorial;
    auto& sub = TextAt("SubTutorial", c, mid, {0, -300}, {900, 120}, 48);
    sub.gameObject().SetActive(false);
    gc.subTutorial = sub.gameObject();
    auto& pause = ImageAt("TouchTip", c, mid, {}, {4000, 4000}, Color(0, 0, 0, 0));
    pause.raycastTarget = false;
    // The hint fades in over the darkening screen (transparent until the tip shows).
    auto& hint = TextAt("Hint", pause.transform(), mid, {0, -300}, {900, 140}, 60);
    hint.color.a = 0;
    run_layout::Localize(hint, "HOLD_TO_CONTINUE");
    pause.gameObject().SetActive(false);
    gc.objPause = pause.gameObject();
    auto& tip = TextAt("TryTip", c, top, {0, -320}, {900, 100}, 44);
    tip.gameObject().SetActive(false);
    gc.objTryTip = tip.gameObject();
    // These two are created without a parent, so they are scene objects outside the canvas. They
    // are empty here and start inactive.
    auto& fx1 = GameObject::Create("EndGameEffect_1");
    fx1.SetActive(false);
    auto& fx2 = GameObject::Create("EndGameEffect_2");
    fx2.SetActive(false);
    gc.objEndGameEffect_1 = fx1;
    gc.objEndGameEffect_2 = fx2;
}

}  // namespace

void GameScene::Build() {
    // This comes first because SetUpPrefabSupport reads the palette. A filled Colors list is taken
    // as the sign that the settings were already initialised.
    if (GSetting::Colors.empty()) GSetting::Init();
    RunArt::RegisterRoadMaterials();
    SetUpPrefabSupport();
    // Keep this ahead of the LoadPrefab calls below, which ask for the road templates by path.
    RoadPrefabs::Register();
    SetUpFlights();
    if (!GameSupport::Instance) GameObject::Create("GameSupport").AddComponent<GameSupport>();

    auto& light = GameObject::Create("Directional Light");
    light.AddComponent<render::Light>();
    light.transform().SetLocalEulerAngles({50, -30, 0});

    auto& runGo = GameObject::Create("InfiniteRun");
    // Switched off before InfiniteRun is added, so the component does not wake while its fields
    // are still empty. The matching SetActive(true) comes near the end of Build.
    runGo.SetActive(false);
    GameObject::Create("Obstascle", &runGo.transform());
    auto& run = runGo.AddComponent<InfiniteRun>();
    // The splines are separate root objects, so they stay active while the InfiniteRun object is
    // off. Their place in ListSplines matches the number in their name.
    for (int i = 0; i < 3; ++i)
        run.ListSplines.emplace_back(
            &GameObject::Create("Spline " + std::to_string(i)).AddComponent<Spline>());

    // Ball, camera and collector are all children of this carrier, so moving it moves them
    // together and keeps their distances fixed unless their own scripts change them.
    auto& carrier = GameObject::Create("RunnerController");
    auto& runner = carrier.AddComponent<RunnerController>();
    run.Controller = runner;
    BallController& ball = BuildBall(carrier.transform());
    auto& camGo = GameObject::Create("Main Camera", &carrier.transform());
    camGo.SetTag("MainCamera");
    auto& cam = camGo.AddComponent<render::Camera>();
    cam.farClipPlane = 600;
    camGo.AddComponent<GameCam>();
    auto& collector = GameObject::Create("Collector", &carrier.transform());
    collector.transform().SetLocalPosition({0, 1, -12});  // behind the ball: what it touches was passed
    auto& box = collector.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    // Centred on z = -12 with a depth of 2, the trigger spans -13 to -11 behind the carrier. Its
    // width of 30 and height of 20 let it catch items well off the ball's line.
    box.SetSize({30, 20, 2});
    collector.AddComponent<Rigidbody>();
    collector.AddComponent<Collector>();

    auto load = [](const char* path) { return Resources::LoadPrefab(path); };
    run.goldItemPrefab = load("Prefabs/Run/GoldItem");
    run.colorGatePrefab = load("Prefabs/Run/ColorGate");
    run.whiteGatePrefab = load("Prefabs/Run/WhiteGate");
    run.colorTrapPrefab = load("Prefabs/Run/ColorBallTrap");
    run.staticBallTrapPrefab = load("Prefabs/Run/StaticBall");
    run.moveBallTrapPrefab = load("Prefabs/Run/MoveBall");
    run.misteryBoxPrefab = load("Prefabs/Run/MisteryBox");
    run.ballExplorePrefab = load("Prefabs/Run/BallExplore");

    auto& gcGo = GameObject::Create("GameController");
    auto& gc = gcGo.AddComponent<GameController>();
    gc.ball = ball;
    gc.mainCamera = cam;
    // The end gate is optional: without its template gateEndGame stays unset. The scene gets a
    // copy, switched off, so the template itself is not altered.
    if (GameObject* endTemplate = load("Prefabs/Run/EndGate")) {
        GameObject& end = Instantiate(*endTemplate);
        end.SetActive(false);
        gc.gateEndGame = end.transform();
    }
    // Needs both objects, since most widgets go to the director but the RoundSupport sheet goes to
    // the run. It precedes ConnectRunScreens, so the widgets exist by then.
    BuildInterface(gc, run);
    ConnectRunScreens();
    run.SetDirector(&gc);
    // The run may wake from here on: its carrier, splines, templates, sheet and director are
    // assigned. Activating it earlier would let it start with some of them missing.
    runGo.SetActive(true);
    // The engine option can turn autoplay on but does not turn it off, so a flag that was already
    // set still adds the bot. With no current engine the flag is left alone.
    if (Engine* e = Engine::Current(); e && e->options().autoplay) GSetting::IsAutoPlay = true;
    if (GSetting::IsAutoPlay) gcGo.AddComponent<AutoPlayBot>();
    // The director's first frame loads the song through it when the music player is there.
    GameObject::Create("SongController").AddComponent<SongController>();
}
