#pragma once
// Texts laid out and rendered into textures, kept while they are drawn: a frame redraws its
// texts from the cache, and a text not drawn for a few frames (a damage number that faded)
// gives its texture back. A text's texture holds its runs' own colours; the command's
// colour tints it when drawn, so a fading text keeps one texture.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class TextCache {
public:
    // Frames a text may go undrawn before its texture is freed.
    static constexpr uint64_t KeepFrames = 30;

    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0;   // window pixels
        int height = 0;
        uint64_t lastUsed = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Reads the four faces (regular, bold, oblique, bold oblique) from `directory`; false with
    // `error` naming the missing file.
    bool open(const std::filesystem::path& directory, std::string* error);

    // The text command laid out at `scale` window pixels a game pixel, wrapped at `wrapWidth`
    // window pixels; null when it shows nothing.
    const Block* block(SDL_Renderer* renderer, const DrawList& list, const DrawCommand& text, float scale,
                       int wrapWidth);
    // Ends a frame: frees the textures of texts not drawn lately.
    void endFrame();
    // Frees every texture and font (before the renderer goes).
    void clear();

    size_t size() const { return blocks_.size(); }

private:
    struct Item;
    TTF_Font* font(int style, int pixels);
    void key(const DrawList& list, const DrawCommand& text, float scale, int wrapWidth);
    bool render(SDL_Renderer* renderer, const DrawList& list, const DrawCommand& text, float scale, int wrapWidth,
                Block& out);

    std::array<std::vector<unsigned char>, 4> faces_;
    std::unordered_map<uint64_t, TTF_Font*> fonts_;
    std::unordered_map<std::string, Block> blocks_;
    std::string key_;
    uint64_t frame_ = 1;
};

}  // namespace engine
