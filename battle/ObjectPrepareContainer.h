#pragma once
// Four prepared offers a row can take instead of rolling; nothing fills them yet, so every
// row finds them empty. InteractableObjectData is one offer request: level, type, place.

#include <array>

#include "battle/InteractableObjectType.h"

namespace Trovek {

struct InteractableObjectData {
    int Level = 0;
    Sabrel::UI::Battle::InteractableObjectType Type = Sabrel::UI::Battle::InteractableObjectType::None;
    int index = 0;
};

class ObjectPrepareContainer {
public:
    enum class ObjectState : int { Filled = 0, Empty = 1 };
    struct ObjectPrepare {
        ObjectState State = ObjectState::Filled;
        int Level = 0;
        Sabrel::UI::Battle::InteractableObjectType Type = Sabrel::UI::Battle::InteractableObjectType::WeaponCommon;
    };

    void Init() { _objectPrepares.fill(ObjectPrepare{}); }
    void Prepare() {
        for (ObjectPrepare& p : _objectPrepares)
            p = {ObjectState::Empty, 0, Sabrel::UI::Battle::InteractableObjectType::None};
    }
    void Fill(int index, const InteractableObjectData& data) {
        if (index >= 0 && index < 4)
            _objectPrepares[static_cast<size_t>(index)] = {ObjectState::Filled, data.Level, data.Type};
    }
    bool ObjectFilled(int index) const {
        return index >= 0 && index < 4 && _objectPrepares[static_cast<size_t>(index)].State == ObjectState::Filled;
    }
    InteractableObjectData ObjectFilledData(int index) const {
        const ObjectPrepare& p = _objectPrepares[static_cast<size_t>(index)];
        return {p.Level, p.Type, index};
    }

private:
    std::array<ObjectPrepare, 4> _objectPrepares{};
};

}  // namespace Trovek
