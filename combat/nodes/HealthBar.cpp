/*
 * Shows health and shield as fill ratios on three materials. UpdateInfo stores the current health
 * and UpdateShieldValue adds the shield to it, so after a health change the shield fills stay on
 * the old value until UpdateShieldValue runs again.
 */
#include "combat/nodes/HealthBar.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"

int HealthBar::ClipUvRight() {
    static const int id = engine::Shader::propertyToId("_FillAmount");
    return id;
}

void HealthBar::MakeMaterials() {
    // A material found once is kept; one whose renderer is not set yet is tried again at the next
    // update.
    if (!_matHealth)
        if (auto* r = meshRender.get()) _matHealth = r->material();
    if (!_matShield)
        if (auto* r = shieldFillRender.get()) _matShield = r->material();
    if (!_matShield1)
        if (auto* r = shieldFillRender1.get()) _matShield1 = r->material();
}

void HealthBar::onCreate() { MakeMaterials(); }

void HealthBar::UpdateInfo(double current, double max) {
    MakeMaterials();
    healthValue = current;
    const float ratio = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    if (_matHealth) _matHealth->setFloat(ClipUvRight(), ratio);
    // Shield plays no part in this: a fighter at 100 of 100 has no bar even with a shield.
    sceneObject().setActive(current < max);
}

void HealthBar::UpdateShieldValue(double shield, double max) {
    MakeMaterials();
    const float r = max > 0 ? static_cast<float>(healthValue + shield) / static_cast<float>(max) : 0.0f;
    // With 60 health, 70 shield and a maximum of 100, r is 1.3: this fill is capped at 1 and the
    // second gets 0.3.
    const float first = (r >= 0 && healthValue < max) ? std::min(r, 1.0f) : 0.0f;
    const float second = (r - 1 >= 0) ? std::min(r - 1, 1.0f) : 0.0f;
    if (_matShield) _matShield->setFloat(ClipUvRight(), first);
    if (_matShield1) _matShield1->setFloat(ClipUvRight(), second);
}

void HealthBar::onUpdate() {
    if (auto* m = model.get()) m->rotation(engine::Quaternion::euler(rotationLock));
}

void HealthBar::describe(engine::FieldList<HealthBar>& f) {
    f.field("rotationLock", &HealthBar::rotationLock);
    f.field("meshRender", &HealthBar::meshRender);
    f.field("shieldFillRender", &HealthBar::shieldFillRender);
    f.field("shieldFillRender1", &HealthBar::shieldFillRender1);
    f.field("meshRenderBg", &HealthBar::meshRenderBg);
    f.field("owner", &HealthBar::owner);
    f.field("model", &HealthBar::model);
}

ENGINE_KIND(HealthBar);
