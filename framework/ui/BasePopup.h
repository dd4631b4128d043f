#pragma once
// A popup over one content object: shows and hides the content through its UIElement when
// it has one (so the content's animations run), else by switching it on and off, and
// raises its own show and close events. The content starts in the `startShow` state when
// the popup is first active.

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class BasePopup : public engine::Component {
public:
    engine::Ref<engine::Transform> actualContent;  // required
    bool startShow = false;
    engine::WiredEvent<> OnShow;
    engine::WiredEvent<> OnClose;

    // The content is active in the hierarchy (itself and every parent).
    bool IsShow() const;
    // Tells the content to show, then raises OnShow.
    virtual void Show();
    // Raises OnClose, then tells the content to close.
    virtual void Hide();

    void onStart() override;

    static void describe(engine::FieldList<BasePopup>& f);
};
