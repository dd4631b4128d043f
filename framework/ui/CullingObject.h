#pragma once
// Marker that fighters put on their model object and collect; its two references are
// configured for culling tools and not read by the game. Inside a template they point at
// the copy's own renderer and animator.

#include "engine/animation/Animator.h"
#include "engine/data/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class ICullingObject {
public:
    virtual ~ICullingObject() = default;
};

class CullingObject : public engine::Component, public ICullingObject {
public:
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Animator> animator;

    static void describe(engine::FieldList<CullingObject>& f);
};
