#pragma once
// 8-bit RGBA images as PNG files (screenshots, and the tests that read them back).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel

    // The pixel at (x, y) from the top-left, as 0xRRGGBBAA.
    uint32_t at(int x, int y) const;
};

// False with `error` naming the file when it cannot be written.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error);
// False with `error` naming the file when it cannot be read.
bool readPng(const std::filesystem::path& file, RgbaImage& image, std::string* error);

}  // namespace engine
