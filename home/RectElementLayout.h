#pragma once
// A layout element whose preferred width is always the current width of another rectangle
// (a label that sizes itself); its other layout values are fixed fields.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

class RectElementLayout : public engine::Component, public engine::ILayoutElement {
public:
    engine::Ref<engine::RectTransform> rect;
    float _minWidth = -1.0f;
    float _flexibleWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleHeight = -1.0f;
    int _layoutPriority = 1;

    float minWidth() const override { return _minWidth; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return _flexibleWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }

    static void describe(engine::FieldList<RectElementLayout>& f);
};
