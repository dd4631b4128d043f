/*
 * Runs the game's window on SDL: it opens the video system, fonts, window and renderer, turns SDL
 * events into window events in game coordinates, and hands frames to the rasterizer. The letterbox
 * view ties these together: it is worked out again before input is read and before a frame is
 * drawn, so pointers and pixels follow the same layout. Text input goes straight to the focused
 * field instead of into the event list. The last frame shown is kept, which is what a screenshot
 * draws from.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "engine/input/TextInput.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Unset, empty and exactly "0" count as off; other text, even "false", counts as on.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

// Keys without a name of their own still give an event, as Other.
WindowKey keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return WindowKey::Escape;
        case SDLK_AC_BACK: return WindowKey::Back;
        case SDLK_F1: return WindowKey::F1;
        case SDLK_F2: return WindowKey::F2;
        case SDLK_SPACE: return WindowKey::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return WindowKey::Enter;
        default: return WindowKey::Other;
    }
}

}  // namespace

std::unique_ptr<Window> openWindow(const WindowSettings& settings, std::string* error) {
    return SdlWindow::open(settings, error);
}

// Sets up in steps that depend on each other. When one fails, returning drops the half-built
// window, and its destructor undoes just the steps that were reached, as told by the flags and
// non-null pointers.
std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return std::unique_ptr<SdlWindow>();
    };
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->settings_ = settings;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    w->video_ = true;
    if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    w->ttf_ = true;

    // No display (SDL's offscreen driver on CI): no graphics card to draw with either.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // Any one of the three is enough: the setting, a headless driver or the environment variable.
    const bool software = settings.software || headless || envSet("TROVEK_SOFTWARE_RENDERER");
    // Software drawing shows its pixels directly rather than through a GL texture: no GL driver loads.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, settings.width), std::max(1, settings.height), SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(w->window_, 90, 160);

    // When software drawing is chosen the renderer stays null here, and the fallback below creates
    // it.
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (settings.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    }
    // Without a graphics driver (CI, remote sessions) the software renderer still draws.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // Asked of the renderer that was really made, since an accelerated request may have ended in
    // the software one.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer claims vsync but never waits for a display.
        w->vsynced_ = !w->software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }

    std::string fontError;
    // Comes after TTF_Init and the renderer, both of which the text drawing needs.
    if (!w->rasterizer_.open(w->renderer_, settings.fontDirectory, &fontError)) return fail(fontError);
    // Gives the view real sizes, so toWindow works before the first poll or frame.
    w->updateView();
    return w;
}

// Undoes open in reverse: cached textures go before their renderer, the renderer before its
// window, and the libraries last.
SdlWindow::~SdlWindow() {
    rasterizer_.close();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::updateView() {
    int w = 0, h = 0;
    // The output size is in real pixels; the window size is a fallback for when the renderer
    // cannot tell.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    view_ = Letterbox::fit(Screen::width(), Screen::height(), w, h);
}

Vector2 SdlWindow::toWindow(const Vector2& gameScreen) const {
    // Window coordinates (what mouse events carry) may differ from output pixels on high-density displays.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vector2 p = view_.toWindow(gameScreen);
    // With a window 400 wide and an output 800 wide, view pixel 600 becomes window coordinate 300.
    // The divisors are at least 1, because Letterbox::fit raises smaller sizes.
    return {p.x * static_cast<float>(ww) / static_cast<float>(view_.windowWidth),
            p.y * static_cast<float>(wh) / static_cast<float>(view_.windowHeight)};
}

void SdlWindow::addPointer(std::vector<WindowEvent>& out, WindowEvent::Kind kind, float windowX, float windowY,
                           int id) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The reverse of toWindow: in that same 400 wide window with an 800 wide output, mouse x 300
    // becomes view pixel 600. The window size is held to at least 1 to avoid dividing by zero.
    const Vector2 px(windowX * static_cast<float>(view_.windowWidth) / static_cast<float>(std::max(1, ww)),
                     windowY * static_cast<float>(view_.windowHeight) / static_cast<float>(std::max(1, wh)));
    WindowEvent& e = out.emplace_back();
    e.kind = kind;
    e.position = view_.toGame(px);
    e.pointerId = id;
    // A pointer on the bars is still sent, with a position outside the game's screen and inside
    // set to false.
    e.inside = view_.inView(px);
}

// Gives each SDL finger a small pointer id that it keeps from press to release. The result 0 means
// a finger that was never seen going down.
int SdlWindow::fingerPointer(SDL_FingerID finger, bool press, bool release) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].first != finger) continue;
        const int id = fingers_[i].second;
        // The id is free for the next press from here on, but is still returned so that the up
        // event carries it.
        if (release) fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        return id;
    }
    // A move or release without a known press makes no entry, and poll drops the event.
    if (!press) return 0;
    // The lowest pointer id no finger holds, from 1 (0 is the mouse).
    int id = 1;
    // With ids 1 and 3 held, 1 is taken, 2 is not, and the break leaves id at 2 before the loop
    // could raise it again.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& f : fingers_) taken = taken || f.second == id;
        if (!taken) break;
    }
    fingers_.emplace_back(finger, id);
    return id;
}

// Empties SDL's queue and returns the events in the order they came. The view is refreshed first,
// so positions are mapped with the current window size.
std::vector<WindowEvent> SdlWindow::poll() {
    std::vector<WindowEvent> out;
    updateView();
    // A phone's keyboard shows only while a field takes text; a desktop's text events stay on.
    if (const bool wanted = TextInput::focused() != nullptr; SDL_HasScreenKeyboardSupport() && wanted != typing_) {
        // Remembered so that SDL is told only when the wish changes, not on each poll.
        typing_ = wanted;
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                out.emplace_back().kind = WindowEvent::Kind::Quit;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches come as finger events; SDL's mouse copies of them would press twice.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                addPointer(out, ev.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp,
                           static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), 0);
                break;
            case SDL_MOUSEMOTION:
                // Moves without a press are sent too; the event system ignores pointers not down.
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                addPointer(out, WindowEvent::Kind::PointerMove, static_cast<float>(ev.motion.x),
                           static_cast<float>(ev.motion.y), 0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool down = ev.type == SDL_FINGERDOWN, up = ev.type == SDL_FINGERUP;
                const int id = fingerPointer(ev.tfinger.fingerId, down, up);
                if (id == 0) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                // SDL gives finger positions as fractions of the window, so 0.5 in a window 400
                // wide is x 200, the same units as mouse events.
                addPointer(out, down ? WindowEvent::Kind::PointerDown : up ? WindowEvent::Kind::PointerUp : WindowEvent::Kind::PointerMove,
                           ev.tfinger.x * static_cast<float>(ww), ev.tfinger.y * static_cast<float>(wh), id);
                break;
            }
            case SDL_TEXTINPUT:
                TextInput::type(ev.text.text);
                break;
            case SDL_KEYDOWN:
                // Text editing keys go to the focused field; a held backspace keeps erasing.
                if (ev.key.keysym.sym == SDLK_BACKSPACE) TextInput::backspace();
                // Placed after the backspace and before the rest, so a held key sends one key
                // event and a held Enter submits once.
                if (ev.key.repeat) break;
                // Enter does both: it submits to the text input and is also sent as a key event
                // below.
                if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) TextInput::submit();
                {
                    WindowEvent& e = out.emplace_back();
                    e.kind = WindowEvent::Kind::Key;
                    e.key = keyOf(ev.key.keysym.sym);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // App and window events can report the same change; the flag lets the first
                // through and drops the rest, so Minimized and Restored alternate.
                if (!minimized_) {
                    minimized_ = true;
                    out.emplace_back().kind = WindowEvent::Kind::Minimized;
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (minimized_) {
                    minimized_ = false;
                    out.emplace_back().kind = WindowEvent::Kind::Restored;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (!minimized_) {
                            minimized_ = true;
                            out.emplace_back().kind = WindowEvent::Kind::Minimized;
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // A window that is shown or maximized without having been minimized sends
                        // nothing.
                        if (minimized_) {
                            minimized_ = false;
                            out.emplace_back().kind = WindowEvent::Kind::Restored;
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.emplace_back().kind = WindowEvent::Kind::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Done at once, so pointer events later in this same poll are mapped with
                        // the new size.
                        updateView();
                        out.emplace_back().kind = WindowEvent::Kind::Resized;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return out;
}

// Draws into the back buffer without showing it; present and screenshot both build on this. The
// window may have changed size since the last poll, hence the new view.
void SdlWindow::draw(const DrawList& frame) {
    updateView();
    rasterizer_.draw(frame, view_, settings_.background);
}

void SdlWindow::present(const DrawList& frame) {
    // Kept so a screenshot can draw the frame again; the copy reuses the last one's storage.
    lastFrame_ = frame;
    presented_ = true;
    draw(frame);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::screenshot(const std::filesystem::path& file, std::string* error) {
    if (!presented_) {
        if (error) *error = "cannot write " + file.string() + ": no frame was shown yet";
        return false;
    }
    // The last frame drawn again into the back buffer, read before it would be shown.
    draw(lastFrame_);
    // Just the view is read, without the bars, rounded the same way as the rasterizer's own view
    // rectangle. A 300 by 600 game in an 800 by 600 window is read from x 250 as a 300 by 600
    // image.
    const SDL_Rect rect{static_cast<int>(std::lround(view_.left)), static_cast<int>(std::lround(view_.top)),
                        static_cast<int>(std::lround(view_.viewWidth())),
                        static_cast<int>(std::lround(view_.viewHeight()))};
    RgbaImage image;
    image.width = std::max(1, rect.w);
    image.height = std::max(1, rect.h);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which is the order
    // RgbaImage and writePng expect.
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
        if (error) *error = "cannot write " + file.string() + ": cannot read the frame: " + SDL_GetError();
        return false;
    }
    // Starting at 3 and stepping by 4 touches just the alpha bytes: the picture is saved opaque,
    // whatever alpha the drawing left in the buffer.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return writePng(file, image, error);
}

}  // namespace engine
