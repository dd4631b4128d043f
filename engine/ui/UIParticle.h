#pragma once
// The interface renderer of the emitter on its object: it draws that emitter's particles on
// the canvas, `scale` canvas units per simulation unit around the emitter's position, with
// the sprites of its texture sheet. Headless, nothing is drawn; the drawn position and the
// sheet are the readable state (the fly-in puts the counter's icon into slot 0).

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem;

template <class T>
class FieldList;

// Configured: scale, sprites (kind "UIParticle").
class UIParticle : public Component {
public:
    float scale = 1.0f;
    // The texture sheet, slot 0 first.
    std::vector<Ref<Sprite>> sprites;

    // The emitter on this object; null without one.
    ParticleSystem* particleSystem() const;

    // Puts a sprite into a slot, growing the sheet when the slot lies past its end; a
    // negative slot changes nothing.
    void setSprite(int slot, Sprite* sprite);
    // Null for an empty slot or one past the end.
    Sprite* sprite(int slot) const;

    // Where a particle of the emitter is drawn, in world space (without an emitter its
    // position counts as a world position).
    Vector3 drawnPosition(const Particle& particle) const;
    // The simulation-space point drawn at a world point. A scale of 0 draws everything at the
    // emitter, so no point maps back: the emitter's own position is returned.
    Vector3 toSimulation(const Vector3& world) const;

    static void describe(FieldList<UIParticle>& f);
};

}  // namespace engine
