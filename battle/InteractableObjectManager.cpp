#include "battle/InteractableObjectManager.h"

#include "engine/data/Kinds.h"

namespace Trovek {

void InteractableObjectManager::describe(engine::FieldList<InteractableObjectManager>&) {}

}  // namespace Trovek

ENGINE_KIND(Trovek::InteractableObjectManager);
