/*
 * Moves the camera along with a chapter map and settles the map on one chapter after a drag.
 * Pointer down clears checkSnap and pointer up sets it; onLateUpdate() then waits until scrolling
 * is slow enough, clears it and starts the tween, so one release snaps once. The arrows and the
 * play button compare two shared values, the selected chapter and the current one, and a change of
 * either runs UpdateView(). Chapters count from 1 in those values and from 0 in the snap code.
 */
#include "home/DragMap.h"

#include <algorithm>
#include <cmath>

#include "battle/LevelData.h"
#include "data/GlobalVariables.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace {

void activate(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.get()) o->setActive(on);
}

int chapterCount() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const Trovek::LevelData* levels = hub ? hub->levelData.get() : nullptr;
    return levels ? static_cast<int>(levels->zones.size()) : 0;
}

}  // namespace

// The speed is subtracted because the content moves opposite to the camera. At scale 1, camera x
// 10.5 and speed -8 give (10.5 + 2) / 4.5 = 2.78, so index 3, where the position alone (2.33)
// would give 2. Only the lower end is limited here; select() limits the upper.
int DragMap::SnapIndex(float cameraX, float velocityX, float scale) {
    const double ahead = (static_cast<double>(cameraX) - 0.25 * velocityX * scale) / ChapterSpacing;
    return std::max(0, static_cast<int>(std::nearbyint(ahead)));
}

// Callers divide by this, so a scale of 0 is replaced by 1.
float DragMap::scaleX() const {
    const float x = transform().lossyScale().x;
    return x != 0 ? x : 1.0f;
}

// At scale 0.01 chapter 1 lies at 0 and chapter 3 at -2 x 4.5 / 0.01 = -900.
float DragMap::chapterX(int chapter) const { return (1 - chapter) * ChapterSpacing / scaleX(); }

// A chapter past the last would send the chapter box outside the chapter table.
int DragMap::select(int chapter) const {
    // A count of 0 means there is no level data to limit by, so only the lower bound holds.
    const int last = chapterCount();
    return last > 0 ? std::clamp(chapter, 1, last) : std::max(chapter, 1);
}

void DragMap::onStart() {
    if (!_camera) _camera = engine::Camera::main();
    // The camera and the snap use this stored scale while chapterX() reads it afresh, so the two
    // agree only as long as the map's scale stays the same.
    lossyScale = scaleX();
}

void DragMap::onEnable() {
    UpdateView();
    if (auto* v = currentSelectChapter.get()) v->changed.add(this, &DragMap::UpdateView);
    if (auto* v = currentChapter.get()) v->changed.add(this, &DragMap::UpdateView);
    startRoutine(CentreAtEndOfFrame());
}

void DragMap::onDisable() {
    if (auto* v = currentSelectChapter.get()) v->changed.remove(this, &DragMap::UpdateView);
    if (auto* v = currentChapter.get()) v->changed.remove(this, &DragMap::UpdateView);
}

// Enabling the map drops an earlier selection in favour of the current chapter and places the
// content there without a tween, keeping its y.
engine::Routine DragMap::CentreAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    if (!currentChapter) co_return;
    const int chapter = currentChapter->value();
    if (currentSelectChapter) currentSelectChapter->value(chapter);
    if (engine::RectTransform* rect = content.get())
        rect->anchoredPosition({chapterX(chapter), rect->anchoredPosition().y});
}

// With current 5 and selected 3, tapRight and the play button show; with selected 6, only tapLeft
// does. A missing value counts as chapter 1.
void DragMap::UpdateView() {
    const int selected = currentSelectChapter ? currentSelectChapter->value() : 1;
    const int current = currentChapter ? currentChapter->value() : 1;
    activate(tapRight, selected < current);
    activate(tapLeft, current < selected);
    activate(buttonPlay, selected <= current);
}

void DragMap::zoom(float size) {
    if (engine::Camera* camera = _camera.get()) engine::Tweens::orthoSize(*camera, size, ZoomSeconds);
}

void DragMap::showHome() {
    if (UIElement* panel = mainHome.get()) panel->show();
}

void DragMap::onPointerDown(engine::PointerEventData&) {
    // A tween still running would go on moving the content under the finger.
    if (engine::RectTransform* rect = content.get()) engine::Tweens::kill(*rect);
    checkSnap = false;
    press = true;
    if (UIElement* panel = mainHome.get()) panel->close();
    zoom(ZoomOut);
}

void DragMap::onPointerUp(engine::PointerEventData&) {
    // A release without a press seen here must not start a snap.
    if (!press) return;
    checkSnap = true;
    press = false;
}

void DragMap::onLateUpdate() {
    engine::RectTransform* rect = content.get();
    engine::Camera* camera = _camera.get();
    if (!rect) return;
    if (camera) {
        engine::Vector3 at = camera->transform().position();
        // Inverse of chapterX(): an anchored x of -900 at scale 0.01 puts the camera at x 9, two
        // chapters along.
        at.x = -rect->anchoredPosition().x * lossyScale;
        camera->transform().position(at);
    }
    const engine::Vector2 velocity = scroll ? scroll->velocity() : engine::Vector2::zero();
    if (!checkSnap || velocity.magnitude() >= threshHoldSpeed) return;
    checkSnap = false;
    zoom(ZoomIn);
    const float cameraX = camera ? camera->transform().position().x : -rect->anchoredPosition().x * lossyScale;
    // select() counts from 1, hence the shift up and back. With 20 chapters, index 22 becomes 23,
    // is clamped to 20 and ends as index 19.
    const int index = select(SnapIndex(cameraX, velocity.x, lossyScale) + 1) - 1;
    const int current = currentChapter ? currentChapter->value() : 1;
    activate(tapRight, index < current - 1);
    activate(tapLeft, current - 1 < index);
    if (currentSelectChapter) currentSelectChapter->value(index + 1);
    // Scroll speed left over would move the content against the tween.
    if (engine::ScrollRect* view = scroll.get()) view->stopMovement();
    // The duration argument is a speed here: a way of 450 units takes 0.45 seconds. Naming rect as
    // the target ties the tween to the object that onPointerDown() passes to kill().
    engine::Tweens::anchorPosX(*rect, -index * ChapterSpacing / lossyScale, SnapSpeed)
        .speedBased()
        .update(engine::TweenUpdate::Late)
        .target(rect)
        .onComplete([this] { showHome(); });
}

void DragMap::BackToCurrent() {
    engine::RectTransform* rect = content.get();
    // Read before the selection is overwritten, because it decides from which side a long jump
    // arrives.
    const int remembered = currentSelectChapter ? currentSelectChapter->value() : 1;
    const int current = currentChapter ? currentChapter->value() : 1;
    if (currentSelectChapter) currentSelectChapter->value(current);
    if (UIElement* panel = mainHome.get()) panel->close();
    if (!rect) return;
    const float target = chapterX(current);
    engine::Vector2 at = rect->anchoredPosition();
    // Going from chapter 2 to 10 at scale 0.01, the content is at -450 and the target at -4050.
    // That is further than 1500, so it is put at -3550 and only the last 500 units are animated.
    if (std::abs(at.x - target) > FarJump) {
        at.x = remembered < current ? target + JumpShort : target - JumpShort;
        rect->anchoredPosition(at);
    }
    engine::Tweens::kill(*rect);
    engine::Tweens::anchorPosX(*rect, target, 0.5f)
        .ease(engine::Ease::OutExpo)
        .update(engine::TweenUpdate::Late)
        .target(rect)
        .onComplete([this] { showHome(); });
}

void DragMap::describe(engine::FieldList<DragMap>& f) {
    f.field("_camera", &DragMap::_camera);
    f.field("content", &DragMap::content);
    f.field("scroll", &DragMap::scroll);
    f.field("currentSelectChapter", &DragMap::currentSelectChapter);
    f.field("currentChapter", &DragMap::currentChapter);
    f.field("tapRight", &DragMap::tapRight);
    f.field("tapLeft", &DragMap::tapLeft);
    f.field("buttonPlay", &DragMap::buttonPlay);
    f.field("mainHome", &DragMap::mainHome);
    f.field("threshHoldSpeed", &DragMap::threshHoldSpeed);
}

ENGINE_KIND(DragMap);
