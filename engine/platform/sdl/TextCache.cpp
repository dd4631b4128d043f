/*
 * Renders text commands into textures and keeps them for the frames that follow. block looks a
 * command up by its key; on a miss render splits the text into items, sets them in lines, draws
 * them on a surface and uploads it. font opens faces by style and size from the file bytes that
 * open has read, so open must succeed first. endFrame belongs at the end of each frame, as it ages
 * the textures, and clear must run before their renderer is destroyed.
 */
#include "engine/platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/sdl/ColorChannel.h"
#include "engine/render/PlaceholderArt.h"

namespace engine {
namespace {

// The index is the style given to font: 1 for bold plus 2 for italic.
constexpr std::array<const char*, 4> FaceFiles{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                               "DejaVuSans-BoldOblique.ttf"};
constexpr size_t MaxFonts = 64;
constexpr int MaxBlockSide = 8192;

// Copies raw bytes, so T must be plain data without padding, whose stray bytes would make equal
// values differ.
template <class T>
void put(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first so that neighbouring strings cannot run together: "ab", "c" and "a", "bc"
// give different keys.
void putText(std::string& key, const std::string& s) {
    put(key, static_cast<uint32_t>(s.size()));
    key += s;
}

}  // namespace

// The smallest piece the layout moves. x counts from the start of its line, before alignment. The
// font is borrowed from fonts_ and must stay open until the item is drawn.
struct TextCache::Item {
    enum class Type { Word, Space, Break, Box };
    Type type = Type::Word;
    std::string text;
    TTF_Font* font = nullptr;
    SDL_Color color{255, 255, 255, 255};
    int width = 0;
    int ascent = 0;
    int lineSkip = 0;
    int x = 0;
    int line = 0;
};

TextCache::~TextCache() { clear(); }

bool TextCache::open(const std::filesystem::path& directory, std::string* error) {
    for (size_t i = 0; i < FaceFiles.size(); ++i) {
        const std::filesystem::path file = directory / FaceFiles[i];
        std::ifstream in(file, std::ios::binary);
        faces_[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) faces_[i].clear();
        if (faces_[i].empty()) {
            if (error) *error = "cannot read the font " + file.string();
            return false;
        }
    }
    // A damaged file shows here rather than at the first text.
    if (!font(0, 16)) {
        if (error) *error = "cannot load the font " + (directory / FaceFiles[0]).string() + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// The face bytes stay loaded, so fonts can be opened again afterwards.
void TextCache::clear() {
    for (auto& [k, b] : blocks_)
        if (b.texture) SDL_DestroyTexture(b.texture);
    blocks_.clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

// The style fills the upper 32 bits of the id and the size the lower, so no two pairs share one. A
// failed open is not remembered and is tried again.
TTF_Font* TextCache::font(int style, int pixels) {
    const uint64_t id = static_cast<uint64_t>(style) << 32 | static_cast<uint32_t>(pixels);
    if (auto it = fonts_.find(id); it != fonts_.end()) return it->second;
    const auto& face = faces_[static_cast<size_t>(style)];
    if (face.empty()) return nullptr;
    // SDL does not copy these bytes and the font reads them while it is open, so close the fonts
    // before changing or freeing a face. The 1 passed below hands rw to SDL_ttf, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (f) fonts_.emplace(id, f);
    return f;
}

void TextCache::key(const DrawList& list, const DrawCommand& c, float scale, int wrapWidth) {
    key_.clear();
    put(key_, c.fontSize * scale);
    put(key_, wrapWidth);
    put(key_, c.hAlign);
    if (c.runCount == 0) {
        key_ += 'P';
        // Last in the key, so it needs no length in front.
        key_ += list.strings()[c.text];
        return;
    }
    for (uint32_t i = c.runs; i < c.runs + c.runCount; ++i) {
        const RichTextRun& r = list.runs()[i];
        put(key_, r.kind);
        putText(key_, r.text);
        putText(key_, r.sprite);
        // A missing colour or size is written as -1, so each run adds the same fields in the same
        // order.
        const Color col = r.color.value_or(Color(-1, -1, -1, -1));
        put(key_, col);
        put(key_, r.sizeScale);
        put(key_, r.size.value_or(-1.0f));
        put(key_, static_cast<uint8_t>(r.bold | (r.italic << 1)));
    }
}

// Null means there is no texture, as for an empty text. That result is cached as well, which saves
// laying it out again each frame. Do not hold the pointer past endFrame or clear, which may
// destroy the texture. The key does not name the renderer, so clear the cache before using
// another.
const TextCache::Block* TextCache::block(SDL_Renderer* renderer, const DrawList& list, const DrawCommand& c,
                                         float scale, int wrapWidth) {
    key(list, c, scale, wrapWidth);
    auto it = blocks_.find(key_);
    if (it == blocks_.end()) {
        Block b;
        render(renderer, list, c, scale, wrapWidth, b);
        it = blocks_.emplace(key_, b).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    // Stale blocks are looked for on each 16th frame only: one that expires at frame 17 stays
    // until 32.
    if (frame_ % 16 != 0) return;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (it->second.lastUsed + KeepFrames < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextCache::render(SDL_Renderer* renderer, const DrawList& list, const DrawCommand& c, float scale,
                       int wrapWidth, Block& out) {
    // Sizes come and go with the window's size; fonts are cheap to open again.
    if (fonts_.size() > MaxFonts) {
        // Done before any item borrows a font; closing them later in this call would leave items
        // with dangling pointers.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    const float baseSize = c.fontSize > 0 ? c.fontSize : 24.0f;
    RichTextRun plainRun;
    const RichTextRun* runs = c.runCount ? &list.runs()[c.runs] : &plainRun;
    const uint32_t runCount = c.runCount ? c.runCount : 1;
    // Plain text becomes a single run, so both kinds share the path below.
    if (!c.runCount) plainRun.text = list.strings()[c.text];

    std::vector<Item> items;
    for (uint32_t i = 0; i < runCount; ++i) {
        const RichTextRun& r = runs[i];
        const float size = r.size.value_or(baseSize) * r.sizeScale;
        const int pixels = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);
        TTF_Font* f = font((r.bold ? 1 : 0) | (r.italic ? 2 : 0), pixels);
        if (!f) continue;
        // A run without a colour is drawn white. The command's own colour is used neither here nor
        // in the key.
        const Color col = r.color.value_or(Color::white());
        Item base;
        base.font = f;
        base.color = SDL_Color{channel(col.r), channel(col.g), channel(col.b), channel(col.a)};
        base.ascent = TTF_FontAscent(f);
        base.lineSkip = TTF_FontLineSkip(f);
        if (r.kind == RichTextRun::Kind::LineBreak) {
            Item& it = items.emplace_back(base);
            it.type = Item::Type::Break;
            continue;
        }
        if (r.kind == RichTextRun::Kind::Sprite) {
            Item& it = items.emplace_back(base);
            it.type = Item::Type::Box;
            const Color look = PlaceholderArt::sprite(r.sprite).color;
            it.color = SDL_Color{channel(look.r), channel(look.g), channel(look.b), channel(look.a)};
            // A square standing on the baseline: an ascent of 30 gives a side of 24.
            it.width = std::max(1, base.ascent * 4 / 5);
            continue;
        }
        const std::string& s = r.text;
        // Cuts the run into line breaks, stretches of spaces and words, each at least one byte
        // long, so the loop ends. Comparing bytes is enough in UTF-8, where no part of a longer
        // character equals a space or a newline.
        for (size_t p = 0; p < s.size();) {
            Item it = base;
            size_t e = p;
            if (s[p] == '\n') {
                it.type = Item::Type::Break;
                e = p + 1;
            } else if (s[p] == ' ') {
                it.type = Item::Type::Space;
                while (e < s.size() && s[e] == ' ') ++e;
            } else {
                while (e < s.size() && s[e] != ' ' && s[e] != '\n') ++e;
            }
            it.text.assign(s, p, e - p);
            if (it.type != Item::Type::Break) {
                int w = 0, h = 0;
                if (TTF_SizeUTF8(f, it.text.c_str(), &w, &h) == 0) it.width = w;
            }
            items.push_back(std::move(it));
            p = e;
        }
    }

    // Greedy lines: words (runs glued without a space between them) wrap at spaces.
    struct Line {
        int width = 0, ascent = 0, height = 0;
    };
    std::vector<Line> lines(1);
    int x = 0, pending = 0;
    bool wrapped = false;
    auto newLine = [&](bool byWrap) {
        lines.emplace_back();
        x = 0;
        pending = 0;
        wrapped = byWrap;
    };
    for (size_t i = 0; i < items.size();) {
        Item& it = items[i];
        if (it.type == Item::Type::Break) {
            // A break lends its font's height to the line it ends, so a blank line is not flat.
            Line& l = lines.back();
            l.ascent = std::max(l.ascent, it.ascent);
            l.height = std::max(l.height, it.lineSkip);
            newLine(false);
            ++i;
            continue;
        }
        if (it.type == Item::Type::Space) {
            // Spaces wait in pending until a word follows, so trailing ones do not widen the line
            // and those at a wrap vanish. At the start of the text or after a break they stay as
            // an indent.
            if (x > 0 || !wrapped) pending += it.width;
            ++i;
            continue;
        }
        // Words and boxes with no space between them move as one, so a word that is half bold does
        // not break in the middle.
        size_t j = i;
        int width = 0;
        while (j < items.size() && (items[j].type == Item::Type::Word || items[j].type == Item::Type::Box))
            width += items[j++].width;
        // With wrapWidth 100, x = 60 and pending 5, a width of 40 wraps and 35 still fits. A word
        // wider than the whole line is not split but runs past wrapWidth.
        if (x > 0 && x + pending + width > wrapWidth) newLine(true);
        x += pending;
        pending = 0;
        for (size_t k = i; k < j; ++k) {
            Line& l = lines.back();
            items[k].x = x;
            items[k].line = static_cast<int>(lines.size()) - 1;
            x += items[k].width;
            l.ascent = std::max(l.ascent, items[k].ascent);
            l.height = std::max(l.height, items[k].lineSkip);
            l.width = x;
        }
        i = j;
    }
    int blockWidth = 0, blockHeight = 0;
    for (Line& l : lines) {
        // Only a line that got no word and no break is still 0 high, such as the one after a
        // closing newline.
        if (l.height == 0 && !items.empty()) l.height = items.front().lineSkip;
        blockWidth = std::max(blockWidth, l.width);
        blockHeight += l.height;
    }
    // Empty text or nothing but spaces ends here, without a texture.
    if (blockWidth <= 0 || blockHeight <= 0) return false;
    blockWidth = std::min(blockWidth, MaxBlockSide);
    blockHeight = std::min(blockHeight, MaxBlockSide);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    std::vector<int> tops(lines.size(), 0);
    for (size_t l = 1; l < lines.size(); ++l) tops[l] = tops[l - 1] + lines[l - 1].height;
    const float align = c.hAlign == TextHAlign::Left ? 0.0f : c.hAlign == TextHAlign::Center ? 0.5f : 1.0f;
    for (const Item& it : items) {
        if (it.type == Item::Type::Space || it.type == Item::Type::Break) continue;
        const Line& l = lines[static_cast<size_t>(it.line)];
        // The block is as wide as its longest line, not wrapWidth, and shorter lines shift within
        // it: 120 in 200, centred, moves by 40.
        const int dx = static_cast<int>(std::lround(static_cast<float>(blockWidth - l.width) * align));
        // Items of different sizes share a baseline: with a line ascent of 30, one of 20 starts 10
        // lower.
        const int top = tops[static_cast<size_t>(it.line)] + l.ascent - it.ascent;
        if (it.type == Item::Type::Box) {
            SDL_Rect r{it.x + dx, top + it.ascent - it.width, it.width, it.width};
            SDL_FillRect(surface, &r, SDL_MapRGBA(surface->format, it.color.r, it.color.g, it.color.b, it.color.a));
            continue;
        }
        SDL_Surface* word = TTF_RenderUTF8_Blended(it.font, it.text.c_str(), it.color);
        if (!word) continue;
        // Copies colour and alpha unchanged. Blending onto the clear surface would darken the soft
        // edges, as the texture is blended again when drawn.
        SDL_SetSurfaceBlendMode(word, SDL_BLENDMODE_NONE);
        SDL_Rect at{it.x + dx, top, word->w, word->h};
        SDL_BlitSurface(word, nullptr, surface, &at);
        SDL_FreeSurface(word);
    }
    out.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!out.texture) return false;
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    // Turned or scaled texts are sampled between texels; upright ones are copied 1:1 anyway.
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    out.width = blockWidth;
    out.height = blockHeight;
    return true;
}

}  // namespace engine
