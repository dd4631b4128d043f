#pragma once
// The small bar over an ordinary enemy: the health ratio on one fill and the shield on two
// more (the part after the health, then the part beyond a full bar). Hidden at full health.
// A maximum of 0 or less shows empty fills rather than dividing by it.
#include "data/stats/IDisplayAttrInfo.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class HealthBar : public engine::Component, public IDisplayAttrInfo {
public:
    // Fixed world rotation (Euler degrees) so the bar does not turn with its fighter.
    engine::Vector3 rotationLock;
    // The bar's own material copies (so bars do not share fill values).
    engine::Material* _matHealth = nullptr;
    engine::Material* _matShield = nullptr;
    engine::Material* _matShield1 = nullptr;
    engine::Ref<engine::Renderer> meshRender;
    engine::Ref<engine::Renderer> shieldFillRender;
    engine::Ref<engine::Renderer> shieldFillRender1;
    engine::Ref<engine::Renderer> meshRenderBg;
    engine::Ref<engine::SceneObject> owner;
    engine::Ref<engine::Transform> model;
    double healthValue = 0;

    // Shader property "_FillAmount".
    static int ClipUvRight();

    void UpdateInfo(double current, double max) override;
    void UpdateShieldValue(double shield, double max);
    void SetOwner(engine::SceneObject* object) override { owner = object; }
    engine::SceneObject& sceneObject() const override { return Component::sceneObject(); }

    void onCreate() override;
    void onUpdate() override;

    static void describe(engine::FieldList<HealthBar>& f);

private:
    void MakeMaterials();
};
