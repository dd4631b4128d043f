// The shared-state assets content can name without a game type of its own.

#include <string>

#include "engine/core/DateTime.h"
#include "engine/data/Kinds.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedEventListener.h"
#include "engine/state/SharedList.h"
#include "engine/state/SharedVariable.h"

// Each instantiation is a separate class, so every value type needs a registration and a content
// name of its own.
ENGINE_KIND_NAMED(engine::SharedVariable<int>, "SharedInt");
ENGINE_KIND_NAMED(engine::SharedVariable<float>, "SharedFloat");
ENGINE_KIND_NAMED(engine::SharedVariable<double>, "SharedDouble");
ENGINE_KIND_NAMED(engine::SharedVariable<bool>, "SharedBool");
ENGINE_KIND_NAMED(engine::SharedVariable<std::string>, "SharedString");
ENGINE_KIND_NAMED(engine::SharedVariable<engine::DateTime>, "SharedDateTime");
ENGINE_KIND_NAMED(engine::SharedEvent<>, "SharedEvent");
// With no type argument its responses refer to SharedEvent<> only; an event carrying a value needs
// a listener instantiated for that value's type.
ENGINE_KIND_NAMED(engine::SharedEventListener<>, "SharedEventListener");
