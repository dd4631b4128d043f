#pragma once
// One request to the offer roll: the chapter index, the waves run so far (0 in the first
// placement phase), the row's roll count (not read by the roll) and the offer's place in its
// row (0 to 2).

namespace Trovek {

struct InteractableObjectTransferData {
    int Chapter = 0;
    int Scenario = 0;
    int RollCount = 0;
    int index = 0;
};

}  // namespace Trovek
