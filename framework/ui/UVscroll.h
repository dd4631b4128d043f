#pragma once
// Scrolls the main texture of one material of its renderer: the "_MainTex" offset is
// (game time × scrollSpeedX, game time × scrollSpeedY). The renderer's own material copy is
// made once and reused.

#include "engine/data/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class UVscroll : public engine::Component {
public:
    int materialId = 0;  // index into the renderer's materials
    float scrollSpeedX = 0.5f;
    float scrollSpeedY = 0.5f;
    engine::Ref<engine::Renderer> rend;

    void onStart() override;
    void onUpdate() override;

    static void describe(engine::FieldList<UVscroll>& f);

private:
    engine::Ref<engine::Material> material_;
};
