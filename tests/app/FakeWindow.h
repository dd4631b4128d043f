#pragma once
// A window without a screen: it hands out the events a test queues, keeps every frame it is
// shown and maps game pixels to window pixels one to one.

#include <string>
#include <vector>

#include "engine/platform/window/Window.h"

class FakeWindow : public engine::Window {
public:
    // Events the next poll returns.
    std::vector<engine::WindowEvent> queued;
    std::vector<engine::DrawList> presented;

    void push(engine::WindowEvent::Kind kind, engine::Vector2 at = {}, bool inside = true, int pointer = 0) {
        engine::WindowEvent e;
        e.kind = kind;
        e.position = at;
        e.inside = inside;
        e.pointerId = pointer;
        queued.push_back(e);
    }
    void key(engine::WindowKey k) {
        engine::WindowEvent e;
        e.kind = engine::WindowEvent::Kind::Key;
        e.key = k;
        queued.push_back(e);
    }

    std::vector<engine::WindowEvent> poll() override {
        std::vector<engine::WindowEvent> out;
        out.swap(queued);
        return out;
    }
    void present(const engine::DrawList& frame) override { presented.push_back(frame); }
    bool screenshot(const std::filesystem::path&, std::string* error) override {
        if (error) *error = "a fake window has no pixels";
        return false;
    }
    engine::Vector2 toWindow(const engine::Vector2& game) const override { return game; }
    bool minimized() const override { return false; }
};
