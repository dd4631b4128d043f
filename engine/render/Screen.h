#pragma once
// Size of the game's screen in pixels, per world. Nothing draws headless; cameras, canvases
// and pointer positions read this size. A front end sets it from its window.

namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int width();
    static int height();
    // Sizes below one pixel are taken as one.
    static void setResolution(int width, int height);
};

}  // namespace engine
