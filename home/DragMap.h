#pragma once
// The horizontal chapter map of the home screen. Chapters lie 4.5 world units apart:
// chapter n is centred when the content's anchored x is (1 - n) x 4.5 / the map's world
// scale on x. The main camera follows the map; a press zooms out (orthographic size 7) and
// hides the home panel, and once a released map slows below threshHoldSpeed it zooms back
// (5), snaps to the nearest chapter (the release speed carries the choice a quarter second
// ahead; halves go to the even index) and selects it. The selection stays between chapter 1
// and the last chapter of the level data. BackToCurrent brings the current chapter back.

#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIElement.h"

class DragMap : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float ChapterSpacing = 4.5f;
    static constexpr float ZoomOut = 7.0f;
    static constexpr float ZoomIn = 5.0f;
    static constexpr float ZoomSeconds = 0.4f;
    static constexpr float SnapSpeed = 1000.0f;  // units per second
    static constexpr float FarJump = 1500.0f;    // BackToCurrent jumps from further than this
    static constexpr float JumpShort = 500.0f;   // ... to this far short of the target

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::SharedVariable<int>> currentSelectChapter;
    engine::Ref<engine::SharedVariable<int>> currentChapter;
    engine::Ref<engine::SceneObject> tapRight;
    engine::Ref<engine::SceneObject> tapLeft;
    engine::Ref<engine::SceneObject> buttonPlay;
    engine::Ref<UIElement> mainHome;
    float threshHoldSpeed = 10.0f;
    bool checkSnap = false;
    bool press = false;
    float lossyScale = 1.0f;

    void BackToCurrent();
    void UpdateView();
    // The 0-based chapter index a release at this camera x and scroll speed snaps to.
    static int SnapIndex(float cameraX, float velocityX, float scale);

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    static void describe(engine::FieldList<DragMap>& f);

private:
    engine::Routine CentreAtEndOfFrame();
    float scaleX() const;
    float chapterX(int chapter) const;
    int select(int chapter) const;
    void zoom(float size);
    void showHome();
};
