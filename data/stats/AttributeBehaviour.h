#pragma once
// Binds one attribute of the stat container on the same object to its displays (a fill, a
// "current/maximum" text, a display such as a health bar) and changes it. Base of the
// fighter's health component.
//
// It subscribes to the attribute's changes on Init and whenever it is enabled (never twice)
// and unsubscribes when disabled. Without an instance of its attribute in the container it
// shows nothing and its changes go nowhere.

#include <unordered_map>

#include "data/ObjectKey.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/ChangeValueAttributeEvent.h"
#include "data/stats/FillProgress.h"
#include "data/stats/IDisplayAttrInfo.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class StatHolder;

class AttributeBehaviour : public engine::Component {
public:
    // Display overrides for every attribute display: a text template, a colour and each
    // object's colour before it was overridden. Nothing reads them yet.
    inline static engine::Ref<engine::ObjectTemplate> textTemplateOverride;
    inline static engine::Color colorOverride = engine::Color::white();
    inline static std::unordered_map<engine::Ref<engine::SceneObject>, engine::Color> colorCache;

    engine::Ref<AttributeItem> attribute;
    engine::Ref<FillProgress> fillAmount;
    engine::Ref<engine::Text> progressText;
    engine::Ref<IDisplayAttrInfo> displayAttributeInfo;
    // The container on the same object, looked up and cached.
    engine::Ref<::StatHolder> statHolder;

    // The cached container while it exists, else this object's (stored).
    ::StatHolder* StatHolder();
    // The bound instance; none before Init, or once its container is gone.
    AttributeInstance* attributeInstance() const;
    void attributeInstance(AttributeInstance* value) { attributeInstance_ = value; }

    virtual void Init();
    virtual void OnChangeAttributeValue(const ChangeValueAttributeEvent& change);

    // Fill = (current − min) / (max − min), 0 when the range is empty; text "current/max";
    // the display gets current and max. Bounds are evaluated now.
    void UpdateInfo();
    double CurrentValue() const;

    // A change caused by a component: the component's object is the source object.
    void ModifyAttribute(double valueChange, ObjectKey sourceOwner, engine::Component* source);
    // A change from anything else carries neither owner nor source object.
    void ModifyAttribute(double valueChange, ObjectKey sourceOwner, ObjectKey source);

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<AttributeBehaviour>& f);

private:
    void subscribe();

    AttributeInstance* attributeInstance_ = nullptr;
};
