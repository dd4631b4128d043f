#pragma once
// A click target in the 3D scene: a press on the object's collider (routed through the main
// camera when no graphic takes it) invokes clickEvent.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ContentEvent.h"

class Button3D : public engine::Component, public engine::IPointerDownHandler {
public:
    ContentEvent clickEvent;

    void onPointerDown(engine::PointerEventData&) override { clickEvent.invoke(); }

    static void describe(engine::FieldList<Button3D>& f);
};
