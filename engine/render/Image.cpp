/*
 * Moves pictures between files, encoded bytes and RGBA pixels in memory. Load reads a file and
 * hands its bytes to Decode, which checks the size in the header before unpacking; WritePng goes
 * the other way through a string. Pixel access relies on the buffer holding exactly width * height
 * * 4 bytes, so resizing it through pixels() would break the indexing.
 */
#include "engine/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine::render {

namespace {
// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. A byte read out as b / 255 comes
// back unchanged.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
// Larger pictures are refused rather than allocating gigabytes for a hostile header.
constexpr int kMaxSide = 16384;
}  // namespace

ImageData::ImageData(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    // Widened before multiplying, so large sides do not overflow int.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = ToByte(fill.r);
        pixels_[i + 1] = ToByte(fill.g);
        pixels_[i + 2] = ToByte(fill.b);
        pixels_[i + 3] = ToByte(fill.a);
    }
}

Color ImageData::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void ImageData::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3 trade
// places and row 2 stays.
void ImageData::FlipVertically() {
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                         pixels_.begin() + (height_ - 1 - y) * row);
}

std::optional<ImageData> ImageData::Decode(const std::uint8_t* data, std::size_t size, std::string& error) {
    // stb_image takes the length as an int, so a size above 0x7fffffff would not survive the cast.
    if (!data || size == 0 || size > 0x7fffffff) {
        error = "empty or oversized image data";
        return std::nullopt;
    }
    int w = 0, h = 0, n = 0;
    // Reads only the header, so an excessive size is refused before memory for the pixels is
    // allocated.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range";
        return std::nullopt;
    }
    // Asking for 4 channels gives RGBA whatever the source had; n still reports the source's own
    // count.
    std::uint8_t* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode image";
        return std::nullopt;
    }
    ImageData img;
    img.width_ = w;
    img.height_ = h;
    // The buffer belongs to stb_image, so the pixels are copied before it is freed.
    img.pixels_.assign(px, px + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(px);
    return img;
}

std::optional<ImageData> ImageData::Load(const std::string& path, std::string& error) {
    auto bytes = ReadTextFile(path);
    if (!bytes) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto img = Decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), error);
    if (!img) error = path + ": " + error;
    return img;
}

bool ImageData::WritePng(const std::string& path) const {
    if (empty()) {
        Log("Cannot write an empty image to " + path);
        return false;
    }
    // Encoded in memory and written by the checked file writer: the library's own file writer
    // ignores a failed write, so a full disk left an empty picture reported as written.
    std::string png;
    // May be called several times for one picture, so each chunk is appended. It captures nothing
    // because the library takes a plain function pointer; the string travels as context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4)) {
        Log("Cannot encode " + path);
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(path, png, &error)) {
        Log(error);
        return false;
    }
    return true;
}

}  // namespace engine::render
