/*
 * Packs sprites onto one page and writes it as a picture plus a JSON list of their places.
 * WriteAtlas first refuses repeated names, then lays the sprites out on shelves, draws each at its
 * place and writes the files. The picture goes first, so the description is replaced only after
 * the picture was written.
 */
#include "Atlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace art {

namespace {
constexpr int kPageWidth = 2048;
constexpr int kPadding = 3;  // keeps linear filtering from bleeding a neighbour in

// Points into the caller's vector, which must stay unchanged until the page is drawn.
struct Placed {
    const SpriteArt* art;
    int x, y;
};
}  // namespace

bool WriteAtlas(const std::string& folder, const std::string& name, const std::vector<SpriteArt>& sprites,
                std::string& error) {
    std::set<std::string> names;
    for (const auto& s : sprites)
        if (!names.insert(s.name).second) {
            error = name + ": sprite " + s.name + " is drawn twice";
            return false;
        }
    // Shelves, tallest first, so rows waste little height.
    std::vector<const SpriteArt*> order;
    for (const auto& s : sprites) order.push_back(&s);
    // The stable sort keeps sprites of equal height in the given order, so the same input gives
    // the same layout.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->height > b->height; });
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, shelf = 0;
    for (const SpriteArt* s : order) {
        // A new shelf starts below the tallest sprite of the last one. With 3 pixels kept on both
        // sides, a row offers 2048 - 6 = 2042 pixels.
        if (x + s->width + kPadding > kPageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        placed.push_back({s, x, y});
        x += s->width + kPadding;
        shelf = std::max(shelf, s->height);
    }
    int height = y + shelf + kPadding;
    // Rounds up to a multiple of 4: 701 becomes 704, and 704 stays.
    height = (height + 3) / 4 * 4;

    Raster page(kPageWidth, height);
    nlohmann::json doc;
    doc["texture"] = name + ".png";
    doc["sprites"] = nlohmann::json::array();
    for (const auto& p : placed) {
        // Drawn on a raster of its own, a sprite can use coordinates from 0 and is cut off at its
        // own size.
        Raster one(p.art->width, p.art->height);
        p.art->draw(one);
        page.Draw(one, static_cast<float>(p.x), static_cast<float>(p.y));
        nlohmann::json e{
            {"name", p.art->name}, {"x", p.x}, {"y", p.y}, {"w", p.art->width}, {"h", p.art->height}};
        if (p.art->border[0] || p.art->border[1] || p.art->border[2] || p.art->border[3])
            e["border"] = {p.art->border[0], p.art->border[1], p.art->border[2], p.art->border[3]};
        doc["sprites"].push_back(std::move(e));
    }
    std::filesystem::path dir(folder);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!page.WritePng((dir / (name + ".png")).string())) {
        error = "cannot write " + (dir / (name + ".png")).string();
        return false;
    }
    auto json = dir / (name + ".json");
    auto tmp = json;
    // The text goes to a temporary file, so a failed write leaves the old description in place;
    // the block closes the stream before the rename.
    tmp += ".tmp";
    {
        std::ofstream out(tmp);
        out << doc.dump(1) << "\n";
        if (!out) {
            error = "cannot write " + json.string();
            return false;
        }
    }
    std::filesystem::rename(tmp, json, ec);
    if (ec) {
        error = "cannot write " + json.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace art
