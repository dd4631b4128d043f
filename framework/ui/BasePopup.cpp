/*
 * Shows and hides a popup's content object and raises an event for each. A UIElement on the
 * content takes over the switching; otherwise the object is activated directly.
 */
#include "framework/ui/BasePopup.h"

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UIElement.h"

bool BasePopup::IsShow() const {
    // An inactive parent also counts as not shown.
    const engine::Transform* content = actualContent.get();
    return content && content->sceneObject().activeInHierarchy();
}

void BasePopup::Show() {
    if (engine::Transform* content = actualContent.get()) {
        if (UIElement* element = content->getComponent<UIElement>()) element->show(false);
        else content->sceneObject().setActive(true);
    }
    OnShow.invoke();
}

void BasePopup::Hide() {
    // Listeners run before the content is closed, whereas OnShow fires after showing; both fire
    // even without content.
    OnClose.invoke();
    if (engine::Transform* content = actualContent.get()) {
        if (UIElement* element = content->getComponent<UIElement>()) element->close();
        else content->sceneObject().setActive(false);
    }
}

void BasePopup::onStart() {
    // Sets the initial state without events or UIElement, overriding an earlier Show or Hide.
    if (engine::Transform* content = actualContent.get()) content->sceneObject().setActive(startShow);
}

void BasePopup::describe(engine::FieldList<BasePopup>& f) {
    f.field("actualContent", &BasePopup::actualContent);
    f.field("startShow", &BasePopup::startShow);
}

ENGINE_KIND(BasePopup);
