/*
 * Lists a renderer with SceneRenderers while it is enabled, turns its local bounds into a world
 * box and hands out materials from two lists. The shared list refers to assets; the own list is
 * filled from it by the first materials() call. From then on the shared getters answer from the
 * own list too, until the shared setter clears both.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SceneRenderers.h"
#include "engine/scene/Transform.h"

namespace engine {

void Renderer::onEnable() { SceneRenderers::instance().add(*this); }

void Renderer::onDisable() {
    // Uses find(), which can return null, so that leaving never needs a list to exist.
    if (SceneRenderers* list = SceneRenderers::find()) list->remove(*this);
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    // Starts at a real corner with no size; starting at the origin would pull the origin into
    // every box.
    Bounds out(m.multiplyPoint3x4(lo), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        out.encapsulate(m.multiplyPoint3x4(corner));
    }
    return out;
}

std::vector<Material*> Renderer::sharedMaterials() const {
    if (!own_.empty()) {
        std::vector<Material*> out;
        for (const auto& m : own_) out.push_back(m.get());
        return out;
    }
    std::vector<Material*> out;
    for (const auto& r : shared_) out.push_back(r.get());
    return out;
}

void Renderer::sharedMaterials(const std::vector<Material*>& value) {
    own_.clear();
    shared_.clear();
    for (Material* m : value) shared_.emplace_back(m);
}

Material* Renderer::sharedMaterial() const {
    auto all = sharedMaterials();
    return all.empty() ? nullptr : all.front();
}

std::vector<Material*> Renderer::materials() {
    if (own_.empty()) {
        // An empty shared slot still gets a default material, so indexes match in both lists.
        for (const auto& r : shared_) own_.push_back(r ? Material::copyOf(*r) : std::make_unique<Material>());
    }
    std::vector<Material*> out;
    for (const auto& m : own_) out.push_back(m.get());
    return out;
}

Material* Renderer::material() {
    auto all = materials();
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
