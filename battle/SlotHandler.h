#pragma once
// The rules of slot pieces: making offers, pickup (the locked cells show), dropping on
// locked cells (they open and the piece is used up) and taps on a piece that needs a video.

#include <vector>

#include "battle/InteractableObjectType.h"
#include "battle/RequireRewardVideo.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Trovek {

class InteractableObjectManager;
class SlotUI;

class SlotHandler : public engine::Component {
public:
    engine::Ref<engine::Transform> _interactableObjectHolder;
    engine::Ref<engine::Transform> _pickupInteractableObjectHolder;

    InteractableObjectManager* Manager() const;

    // False (logged) when no slot piece of that size exists.
    bool InitializeAndAddSlot(SlotUI& piece, Sabrel::UI::Battle::InteractableObjectType type,
                              RequireRewardVideo require);
    void OnSlotPickup(SlotUI& piece);
    void OnSlotDrag() {}
    void OnSlotDrop(SlotUI& piece, const engine::Vector3& position);
    void ExpandSlot(SlotUI& piece, const std::vector<int>& cells);
    void OnClickSlot(SlotUI& piece);
    void ReleaseSlot(SlotUI& piece);
    void Init() {}

    static void describe(engine::FieldList<SlotHandler>& f);
};

}  // namespace Trovek
