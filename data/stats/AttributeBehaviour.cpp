/*
 * Keeps the displays of one attribute in step with its instance in the stat container. Init finds
 * the container and the instance, subscribes and draws once; from then on each change event passes
 * through OnChangeAttributeValue to UpdateInfo. Changes made here take the opposite way, through
 * the container by attribute id, and come back as events.
 */
#include "data/stats/AttributeBehaviour.h"

#include "data/stats/StatHolder.h"
#include "engine/core/Format.h"
#include "engine/scene/World.h"

::StatHolder* AttributeBehaviour::StatHolder() {
    // The reference turns null when the container goes away, so the next call searches the object
    // again.
    if (::StatHolder* cached = statHolder.get()) return cached;
    statHolder.reset(getComponent<::StatHolder>());
    return statHolder.get();
}

// The stored pointer is raw and would dangle once the container is destroyed. Testing the
// container reference first turns that case into null, so the other methods go through this getter
// instead of using the field.
AttributeInstance* AttributeBehaviour::attributeInstance() const {
    // The instance lives in its container's list.
    return statHolder ? attributeInstance_ : nullptr;
}

void AttributeBehaviour::subscribe() {
    AttributeInstance* instance = attributeInstance();
    if (!instance) return;
    // Removing before adding keeps a single entry, since both Init and onEnable come through here;
    // a second entry would redraw everything twice per change.
    instance->OnChangeValueCallBack.remove(this, &AttributeBehaviour::OnChangeAttributeValue);
    instance->OnChangeValueCallBack.add(this, &AttributeBehaviour::OnChangeAttributeValue);
}

void AttributeBehaviour::Init() {
    ::StatHolder* holder = StatHolder();
    const AttributeItem* item = attribute.get();
    attributeInstance_ = holder && item ? holder->GetAttribute(item->ID) : nullptr;
    // A missing container, attribute or instance ends here with a null pointer stored and the
    // displays left as they were.
    if (!attributeInstance_) return;
    subscribe();
    UpdateInfo();
}

void AttributeBehaviour::OnChangeAttributeValue(const ChangeValueAttributeEvent&) {
    // A fighter without a bar shows nothing: the change itself has just read both bounds, so
    // reading them again here would only cost (every hit of every enemy).
    if (!fillAmount.get() && !progressText.get() && !displayAttributeInfo.get()) return;
    UpdateInfo();
}

void AttributeBehaviour::UpdateInfo() {
    AttributeInstance* instance = attributeInstance();
    if (!instance) return;
    const double current = instance->CurrentValue();
    const double min = instance->minValue.GetValue();
    const double max = instance->maxValue.GetValue();
    if (FillProgress* fill = fillAmount.get()) {
        const double range = max - min;
        // Measured from the minimum: with bounds 20 and 120, a current value of 45 gives 25 / 100
        // = 0.25. Equal bounds would divide by zero, hence the fixed 0.
        fill->FillAmount(range == 0 ? 0.0f : static_cast<float>((current - min) / range));
    }
    if (engine::Text* text = progressText.get()) text->text(engine::format("{0}/{1}", current, max));
    if (IDisplayAttrInfo* display = displayAttributeInfo.get()) display->UpdateInfo(current, max);
}

double AttributeBehaviour::CurrentValue() const {
    const AttributeInstance* instance = attributeInstance();
    return instance ? instance->CurrentValue() : 0.0;
}

void AttributeBehaviour::ModifyAttribute(double valueChange, ObjectKey sourceOwner, engine::Component* source) {
    ::StatHolder* holder = StatHolder();
    const AttributeItem* item = attribute.get();
    if (!holder || !item) return;
    // The source object is the component's scene object. With a null component the owner is
    // dropped as well, so the change carries no source at all.
    if (source) holder->ModifyAttribute(item->ID, valueChange, sourceOwner, &source->sceneObject());
    else holder->ModifyAttribute(item->ID, valueChange, nullptr, nullptr);
}

// Both keys are unnamed because neither is passed on.
void AttributeBehaviour::ModifyAttribute(double valueChange, ObjectKey, ObjectKey) {
    ::StatHolder* holder = StatHolder();
    const AttributeItem* item = attribute.get();
    if (holder && item) holder->ModifyAttribute(item->ID, valueChange, nullptr, nullptr);
}

// Before Init there is no instance and this does nothing; Init then subscribes by itself. Later it
// restores what onDisable removed.
void AttributeBehaviour::onEnable() { subscribe(); }

void AttributeBehaviour::onDisable() {
    if (AttributeInstance* instance = attributeInstance())
        instance->OnChangeValueCallBack.remove(this, &AttributeBehaviour::OnChangeAttributeValue);
}

void AttributeBehaviour::describe(engine::FieldList<AttributeBehaviour>& f) {
    f.field("attribute", &AttributeBehaviour::attribute);
    f.field("fillAmount", &AttributeBehaviour::fillAmount);
    f.field("progressText", &AttributeBehaviour::progressText);
    f.field("displayAttributeInfo", &AttributeBehaviour::displayAttributeInfo);
}

ENGINE_KIND(AttributeBehaviour);

namespace {
// The comma expression registers the reset handler while the program's statics are initialised;
// the bool exists only to give that call a place to run. The handler puts the shared overrides
// back to their defaults, so none carries over a world reset.
[[maybe_unused]] const bool overridesReset = (engine::World::onReset([] {
                                                  AttributeBehaviour::textTemplateOverride = nullptr;
                                                  AttributeBehaviour::colorOverride = engine::Color::white();
                                                  AttributeBehaviour::colorCache.clear();
                                              }),
                                              true);
}  // namespace
