// The drawn art and the made sounds, as the build leaves them in assets/: every sprite the game
// names (in its list, and every literal name the sources look up) is in its atlas and shows
// something; every skin, sky, road and loading picture is there; every sound is audible, short
// and as loud as the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/gui/SpriteAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/TexturePixels.h"
#include "songs/SoundKey.h"
#include "songs/SoundManager.h"

namespace fs = std::filesystem;
using engine::gui::SpriteAtlas;

namespace {

// Paths start from a macro the build defines and not from the working directory. kAssets is built
// from kSource and so has to stay below it.
const fs::path kSource = BEATROLL_SOURCE_DIR;
const fs::path kAssets = kSource / "assets";

// Joins an atlas's JSON description with the PNG of the same name. On failure the result is null
// and error tells which step went wrong: no description, an unreadable picture, or a description
// that does not parse.
std::shared_ptr<SpriteAtlas> ReadAtlas(const std::string& name, std::string& error) {
    auto text = engine::ReadTextFile((kAssets / "Atlases" / (name + ".json")).string());
    if (!text) {
        error = "no " + name + ".json";
        return nullptr;
    }
    auto image = engine::render::ImageData::Load((kAssets / "Atlases" / (name + ".png")).string(), error);
    if (!image) return nullptr;
    return SpriteAtlas::Parse(name, *text, engine::render::TexturePixels::From(std::move(*image)), error);
}

// The three atlases are read once for the whole suite and shared by its tests, which only read
// them. A failed load is kept as a null pointer with its message and turns into a test failure
// when Atlas asks for it.
class ArtAtlas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"UI", "Home", "Event"}) {
            std::string error;
            atlases()[name] = ReadAtlas(name, error);
            errors()[name] = error;
        }
    }
    // A static inside a function is made on the first call, so it is ready whenever the suite
    // setup runs.
    static std::map<std::string, std::shared_ptr<SpriteAtlas>>& atlases() {
        static std::map<std::string, std::shared_ptr<SpriteAtlas>> a;
        return a;
    }
    static std::map<std::string, std::string>& errors() {
        static std::map<std::string, std::string> e;
        return e;
    }
    // Throwing ends the test at once with the stored reason, where a null atlas would crash it. A
    // name that was never loaded, such as a typing error in the list file, lands here too, because
    // operator[] adds an empty entry for it.
    const SpriteAtlas& Atlas(const std::string& name) {
        const auto& a = atlases()[name];
        if (!a) throw std::runtime_error("atlas " + name + " did not load: " + errors()[name]);
        return *a;
    }
};

// ---------------------------------------------------------------- the source scan

struct SpriteUse {
    std::string atlas;  // the atlas the call reads
    std::string name;
    bool prefix;  // "song_" + theme: some sprite must start with it
    // File path relative to the source folder and the function called, used only in failure
    // messages.
    std::string where;
};

// Calls that look a sprite up by name, and the atlas each reads.
const std::map<std::string, std::string> kGetters = {{"GetSprite", "UI"},
                                                     {"UISprite", "UI"},
                                                     {"HomeSprite", "Home"},
                                                     {"EventSprite", "Event"},
                                                     {"SpriteOf", "UI"}};
// Builders that take a sprite name after the parent and the object's name.
const std::set<std::string> kBuilders = {"Panel", "PanelAt",    "ButtonBox", "Box",
                                         "Icon",  "HeadButton", "TabButton", "Pill"};

// The top-level arguments of the call whose '(' is at open, or nothing when it never closes.
std::vector<std::string> Arguments(const std::string& text, std::size_t open) {
    // For (a, f(b, c), "x,y") the result is three pieces: a, f(b, c) and "x,y". Blanks around a
    // piece are kept; LiteralName trims them later.
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // A literal is copied whole with its quotes, so commas and brackets inside it are not
            // counted. A backslash skips the character after it, which keeps \" from ending the
            // literal.
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            current += text.substr(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            // At depth 0 this bracket closes the call itself. A call without arguments yields one
            // empty piece, not an empty list.
            if (depth == 0) {
                args.push_back(current);
                return args;
            }
            --depth;
        }
        if (c == ',' && depth == 0) {
            args.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    return {};
}

std::string Trim(const std::string& s) {
    // Both searches fail together, on text that is empty or all blanks, so testing one of them is
    // enough.
    auto a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool IsNameChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// An argument that is one string literal with a sprite-like name: the name, else nothing.
// With a prefix wanted, the literal may be followed by "+ ..." and must end in '_'.
std::string LiteralName(const std::string& raw, bool& isPrefix) {
    std::string arg = Trim(raw);
    isPrefix = false;
    // Two quotes and one character are the shortest literal that can hold a name.
    if (arg.size() < 3 || arg[0] != '"') return {};
    // Stops at the first quote, even an escaped one; the backslash then left in the name fails the
    // character test below, so such a literal is rejected.
    auto close = arg.find('"', 1);
    if (close == std::string::npos) return {};
    std::string name = arg.substr(1, close - 1), rest = Trim(arg.substr(close + 1));
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameChar)) return {};
    if (rest.empty()) return name;
    // "song_" + theme gives "song_" with isPrefix set. A literal without the final underscore, or
    // followed by something other than '+', gives nothing, since its full name cannot be told from
    // the text.
    if (rest[0] == '+' && name.back() == '_') {
        isPrefix = true;
        return name;
    }
    return {};
}

// Reads the sources as plain text and takes a known function name directly followed by '(' as a
// call. Only names written as literals are found; one passed in a variable goes unseen, which is
// what the separate list of names covers.
std::vector<SpriteUse> ScanSources() {
    std::vector<SpriteUse> uses;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Only the first character of an identifier starts a match, so a longer name that ends
            // in GetSprite is not taken for it.
            if (!IsNameChar(text[i]) || (i > 0 && IsNameChar(text[i - 1]))) continue;
            std::size_t j = i;
            while (j < text.size() && IsNameChar(text[j])) ++j;
            std::string fn = text.substr(i, j - i);
            // Leaves i on the identifier's last character; the loop's own step then moves past it.
            i = j - 1;
            if (j >= text.size() || text[j] != '(') continue;
            bool getter = kGetters.count(fn) != 0, builder = kBuilders.count(fn) != 0;
            if (!getter && !builder) continue;
            auto args = Arguments(text, j);
            std::string where = fs::relative(entry.path(), kSource).string() + " " + fn;
            // For a builder the search starts at the third argument, because the object's name in
            // second place is a literal too and would be taken for a sprite.
            for (std::size_t a = builder ? 2 : 0; a < args.size(); ++a) {
                bool isPrefix = false;
                std::string name = LiteralName(args[a], isPrefix);
                if (name.empty()) continue;
                // Builders also take captions ("OK", "TRY"); sprite names are lower case.
                bool looksLikeSprite = name == "24H" || name == "VIP" ||
                                       std::islower(static_cast<unsigned char>(name[0])) ||
                                       std::isdigit(static_cast<unsigned char>(name[0]));
                if (getter || looksLikeSprite)
                    uses.push_back({getter ? kGetters.at(fn) : "UI", name, isPrefix, where});
            }
        }
    }
    return uses;
}

TEST_F(ArtAtlas, EverySpriteTheGameNamesIsInItsAtlas) {
    std::ifstream list(kSource / "tests" / "art" / "sprite_names.txt");
    ASSERT_TRUE(list) << "the list of named sprites is missing";
    std::string line;
    int checked = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string atlas, name;
        row >> atlas >> name;
        EXPECT_NE(Atlas(atlas).GetSprite(name), nullptr) << atlas << " lacks " << name;
        // The shared atlas holds every interface sprite, whoever reads it.
        EXPECT_NE(Atlas("UI").GetSprite(name), nullptr) << "UI lacks " << name;
        ++checked;
    }
    // Guards against a list that is empty or cut short, which would otherwise pass without
    // checking much.
    EXPECT_GT(checked, 100);
}

TEST_F(ArtAtlas, EverySpriteNameInTheSourcesIsInItsAtlas) {
    auto uses = ScanSources();
    ASSERT_GT(uses.size(), 20u) << "the scan found almost nothing: has the lookup code changed shape?";
    for (const auto& use : uses) {
        const SpriteAtlas& atlas = Atlas(use.atlas);
        // The rest of the name is known only at run time, so one sprite with that beginning is
        // enough here.
        if (use.prefix) {
            bool any = std::any_of(atlas.sprites.begin(), atlas.sprites.end(),
                                   [&](const auto& s) { return s->name.rfind(use.name, 0) == 0; });
            EXPECT_TRUE(any) << use.atlas << " has no sprite starting " << use.name << " (" << use.where
                             << ")";
        } else {
            EXPECT_NE(atlas.GetSprite(use.name), nullptr)
                << use.atlas << " lacks " << use.name << " (" << use.where << ")";
        }
    }
}

TEST_F(ArtAtlas, SpritesShowSomethingAndSliceWithinThemselves) {
    for (const char* name : {"UI", "Home", "Event"}) {
        for (const auto& s : Atlas(name).sprites) {
            const auto& img = s->pixels->image;
            int x0 = static_cast<int>(s->rect.x), y0 = static_cast<int>(s->rect.y);
            int w = static_cast<int>(s->rect.width), h = static_cast<int>(s->rect.height);
            int seen = 0;
            // Counts pixels more than half opaque. A sprite of 100 by 50 needs over 100 of them,
            // one in fifty; below 50 pixels in area the division gives 0 and a single one will do.
            // The sprite named transparent is the exception and must show none.
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    if (img.GetPixel(x, y).a > 0.5f) ++seen;
            if (s->name == "transparent")
                EXPECT_EQ(seen, 0) << s->name;
            else
                EXPECT_GT(seen, w * h / 50) << name << " " << s->name << " is (nearly) empty";
            // The borders mark the edges that keep their size when a sprite is stretched. Strictly
            // less leaves at least some middle to stretch; sprites without borders pass.
            EXPECT_LT(s->border.left + s->border.right, s->rect.width) << s->name;
            EXPECT_LT(s->border.top + s->border.bottom, s->rect.height) << s->name;
        }
    }
}

// ---------------------------------------------------------------- pictures of the run

std::vector<int> ShopBalls() {
    // Collects the fourth column of the rows whose third is BALL. The first line holds the
    // headings, reading stops at the first empty line, and shorter rows are passed over. A missing
    // file gives an empty list, which the caller's size check catches.
    std::vector<int> ids;
    std::ifstream csv(kAssets / "Text" / "shopconfig.csv");
    std::string line;
    std::getline(csv, line);
    while (std::getline(csv, line) && !line.empty()) {
        std::vector<std::string> f;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) f.push_back(cell);
        if (f.size() >= 4 && f[2] == "BALL") ids.push_back(std::stoi(f[3]));
    }
    return ids;
}

// A picture that loads and, unless it may be one colour (the ground under a sky), varies.
void ExpectPicture(const std::string& path, bool mayBeFlat = false) {
    // ASSERT leaves only this function, so one missing picture is reported and the caller goes on
    // to the next.
    std::string error;
    auto img = engine::render::ImageData::Load((kAssets / (path + ".png")).string(), error);
    ASSERT_TRUE(img) << path << ": " << error;
    EXPECT_GE(img->width(), 32) << path;
    // Not a flat fill: some pixel differs from the first one.
    engine::Color first = img->GetPixel(0, 0);
    bool varied = false;
    // Looks at every third pixel each way and stops at the first that differs. The differences of
    // the four channels are added up, so 0.02 in each makes 0.08 and passes the 0.05 mark.
    for (int y = 0; y < img->height() && !varied; y += 3)
        for (int x = 0; x < img->width() && !varied; x += 3) {
            engine::Color c = img->GetPixel(x, y);
            varied = std::fabs(c.r - first.r) + std::fabs(c.g - first.g) + std::fabs(c.b - first.b) +
                         std::fabs(c.a - first.a) >
                     0.05f;
        }
    EXPECT_TRUE(varied || mayBeFlat) << path << " is one flat colour";
}

TEST(ArtPictures, EveryShopBallHasItsFourSkinsAndFlatLooks) {
    auto balls = ShopBalls();
    ASSERT_GE(balls.size(), 12u);
    for (int id : balls)
        for (int k = 0; k < 4; ++k) {
            // File names count balls from 0 and the shop from 1: ball 1 uses ball_0_0 to ball_0_3.
            // With the two flat looks for each skin, a ball needs twelve pictures.
            std::string base = std::to_string(id - 1) + "_" + std::to_string(k);
            ExpectPicture("Textures/Ball/ball_" + base);
            ExpectPicture("Textures/BallSprite/ball_" + base + "_f");
            ExpectPicture("Textures/BallSprite/ball_" + base + "_l");
        }
}

TEST(ArtPictures, EveryThemeHasItsSixSkyFacesAndEveryRoadItsSurface) {
    // Eight themes with six faces each, 48 pictures, of which only the lower faces may be one flat
    // colour.
    for (int theme = 0; theme <= 7; ++theme)
        for (const char* side : {"_front", "_back", "_left", "_right", "_up", "_down"})
            ExpectPicture("Textures/SkyBox/" + std::to_string(theme) + side, std::string(side) == "_down");
    for (const char* road : {"Road_0", "Road_1", "Road_2", "Road_3", "Road_4", "RoadCG"})
        ExpectPicture(std::string("Textures/Road/") + road);
    for (const char* p :
         {"Textures/UI/loading_bg", "Textures/UI/logo", "Textures/UI/avatar_holder", "Textures/Run/coin",
          "Textures/Run/arrow", "Textures/Run/mystery_box", "Textures/Run/gate_curtain",
          "Textures/Run/gate_frame", "Textures/Fx/glow", "Textures/Fx/sparkle", "Textures/Fx/ring"})
        ExpectPicture(p);
}

// A particle is drawn as a square: its picture must fade out before the border, or the square
// shows round a large burst.
TEST(ArtPictures, ParticlePicturesFadeOutBeforeTheirBorder) {
    for (const char* name : {"glow", "sparkle", "ring"}) {
        std::string error;
        auto img = engine::render::ImageData::Load(
            (kAssets / "Textures" / "Fx" / (std::string(name) + ".png")).string(), error);
        ASSERT_TRUE(img) << name << ": " << error;
        // The highest alpha found on the outermost pixels: first the top and bottom rows, then the
        // left and right columns. One opaque border pixel is enough to fail.
        float edge = 0;
        for (int i = 0; i < img->width(); ++i)
            for (int y : {0, img->height() - 1}) edge = std::max(edge, img->GetPixel(i, y).a);
        for (int i = 0; i < img->height(); ++i)
            for (int x : {0, img->width() - 1}) edge = std::max(edge, img->GetPixel(x, i).a);
        EXPECT_LT(edge, 0.02f) << name;
    }
}

// ---------------------------------------------------------------- sounds

struct Loudness {
    // Levels are fractions of full scale, where 1 is the largest a sample can reach; seconds is
    // the clip's length.
    double seconds = 0, rms = 0, loudestWindow = 0, peak = 0;
};

Loudness Measure(const engine::audio::AudioClip& clip) {
    Loudness l;
    const auto& s = clip.samples();
    l.seconds = clip.length();
    double sum = 0;
    for (auto v : s) {
        // Maps 16 bit samples to the range from -1 to just under 1.
        double x = v / 32768.0;
        sum += x * x;
        l.peak = std::max(l.peak, std::fabs(x));
    }
    l.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    // A twentieth of a second, 50 ms, times the channels because their samples lie interleaved. At
    // 44100 Hz in stereo that is 2205 * 2 = 4410 samples.
    const std::size_t window = static_cast<std::size_t>(clip.frequency() / 20) * clip.channels();
    // Windows overlap by half, so a short burst cut by one window's edge lies nearer the middle of
    // the next. The step needs a window of at least two samples to move on.
    for (std::size_t at = 0; at < s.size(); at += window / 2) {
        double w = 0;
        for (std::size_t i = at; i < std::min(s.size(), at + window); ++i)
            w += (s[i] / 32768.0) * (s[i] / 32768.0);
        // The sum is divided by the full window even where the clip ends inside it, so the missing
        // part counts as silence and a clip under 50 ms measures quieter.
        l.loudestWindow = std::max(l.loudestWindow, std::sqrt(w / static_cast<double>(window)));
    }
    return l;
}

TEST(ArtSounds, EverySoundIsAudibleShortUnclippedAndAsLoudAsTheOthers) {
    std::vector<std::string> names;
    // Runs up to and including kLastSoundKey, so a sound added at the end is checked only once
    // that constant points to it.
    for (int key = 0; key <= static_cast<int>(kLastSoundKey); ++key)
        names.push_back(SoundManager::NameOf(static_cast<SoundKey>(key)));
    std::map<std::string, Loudness> measured;
    for (const auto& name : names) {
        ASSERT_FALSE(name.empty());
        std::string error;
        auto clip = engine::audio::AudioClip::LoadWav((kAssets / "Sounds" / (name + ".wav")).string(), error);
        ASSERT_TRUE(clip) << name << ": " << error;
        Loudness l = Measure(*clip);
        EXPECT_GT(l.rms, 0.01) << name << " is (nearly) silent";
        EXPECT_LT(l.seconds, 2.0) << name << " is too long for an effect";
        EXPECT_LT(l.peak, 0.99) << name << " clips";
        measured[name] = l;
    }
    // Matched loudness: the loudest 50 ms of each within 3 dB of the quietest sound's.
    double quietest = 1, loudest = 0;
    // The starting values lie at the opposite ends of the scale, so the first sound replaces both.
    for (const auto& [name, l] : measured) {
        quietest = std::min(quietest, l.loudestWindow);
        loudest = std::max(loudest, l.loudestWindow);
    }
    // In amplitude 3 dB is a ratio of about 1.41: windows of 0.20 and 0.28 are 2.9 dB apart and
    // pass, 0.20 and 0.29 are 3.2 dB apart and fail.
    EXPECT_LT(20 * std::log10(loudest / quietest), 3.0) << "loudest " << loudest << ", quietest " << quietest;
}

}  // namespace
