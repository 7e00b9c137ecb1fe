#pragma once
// Pixels in memory: RGBA, 8 bits a channel, rows from the top. Decoded with stb_image and
// written as PNG with stb_image_write.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

class ImageData {
public:
    ImageData() = default;
    ImageData(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // Pixel at (x, y) counted from the top left; transparent black outside.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void FlipVertically();

    // Decodes PNG, JPEG, ... from memory or a file; nothing (and error set) when it cannot.
    static std::optional<ImageData> Decode(const std::uint8_t* data, std::size_t size, std::string& error);
    static std::optional<ImageData> Load(const std::string& path, std::string& error);
    // Writes a PNG through a temporary file renamed into place; false (logged) on failure.
    bool WritePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine::render
