#pragma once
// The game's screen fitted into a window: scaled by one factor so that all of it shows,
// centred, with bars on the sides or above and below. Game pixels have their origin at the
// bottom-left with y up; window pixels at the top-left with y down.

#include <algorithm>
#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Letterbox {
    int gameWidth = 1;
    int gameHeight = 1;
    int windowWidth = 1;
    int windowHeight = 1;
    float scale = 1.0f;   // window pixels per game pixel
    float left = 0.0f;    // the view's top-left corner in window pixels
    float top = 0.0f;

    static Letterbox fit(int gameWidth, int gameHeight, int windowWidth, int windowHeight) {
        Letterbox l;
        l.gameWidth = std::max(1, gameWidth);
        l.gameHeight = std::max(1, gameHeight);
        l.windowWidth = std::max(1, windowWidth);
        l.windowHeight = std::max(1, windowHeight);
        l.scale = std::min(static_cast<float>(l.windowWidth) / static_cast<float>(l.gameWidth),
                           static_cast<float>(l.windowHeight) / static_cast<float>(l.gameHeight));
        // Whole pixels, so that the view's edges are the drawn ones.
        l.left = std::round((static_cast<float>(l.windowWidth) - viewSize(l.gameWidth, l.scale)) * 0.5f);
        l.top = std::round((static_cast<float>(l.windowHeight) - viewSize(l.gameHeight, l.scale)) * 0.5f);
        return l;
    }

    float viewWidth() const { return viewSize(gameWidth, scale); }
    float viewHeight() const { return viewSize(gameHeight, scale); }

    Vector2 toWindow(const Vector2& game) const {
        return {left + game.x * scale, top + (static_cast<float>(gameHeight) - game.y) * scale};
    }
    Vector2 toGame(const Vector2& window) const {
        return {(window.x - left) / scale, static_cast<float>(gameHeight) - (window.y - top) / scale};
    }
    // False on the bars.
    bool inView(const Vector2& window) const {
        return window.x >= left && window.x < left + viewWidth() && window.y >= top && window.y < top + viewHeight();
    }

private:
    static float viewSize(int game, float s) { return static_cast<float>(game) * s; }
};

}  // namespace engine
