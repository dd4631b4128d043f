/*
 * Writes and reads RGBA images through libpng's simplified API, where one png_image struct carries
 * size, format and message through a call. Both directions use tightly packed rows of four bytes a
 * pixel, and failures end in one text that names the file.
 */
#include "engine/platform/sdl/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

void fail(std::string* error, const std::string& what, const std::filesystem::path& file, const char* why) {
    if (error) *error = what + " " + file.string() + ": " + (why && *why ? why : "unknown error");
}

}  // namespace

// No bounds check: x and y must lie inside the image. With width 10, pixel (3, 2) starts at byte
// (2 * 10 + 3) * 4 = 92.
uint32_t RgbaImage::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{pixels[i]} << 24) | (uint32_t{pixels[i + 1]} << 16) | (uint32_t{pixels[i + 2]} << 8) |
           uint32_t{pixels[i + 3]};
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        fail(error, "cannot write", file, "empty image");
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Cleared so that an errno left by an earlier call is not reported as this one's.
    errno = 0;
    const bool ok = png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
    if (!ok) {
        // libpng's message says little about paths; errno does.
        fail(error, "cannot write", file, errno ? std::strerror(errno) : png.message);
    }
    png_image_free(&png);
    return ok;
}

bool readPng(const std::filesystem::path& file, RgbaImage& image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        fail(error, "cannot read", file, png.message);
        png_image_free(&png);
        return false;
    }
    // Set between begin and finish: libpng then converts the file's own format to RGBA, and
    // PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // When this fails the image already has its new size, so its content counts only after a true
    // result.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        fail(error, "cannot read", file, png.message);
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace engine
