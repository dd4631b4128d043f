// The decision-brain kinds content can name. Actions and decisions are game kinds deriving
// from DecisionAction and Decision; the bases carry nothing to configure.

#include "engine/data/Fields.h"
#include "engine/fsm/Decision.h"
#include "engine/fsm/DecisionAction.h"
#include "engine/fsm/DecisionBrain.h"

namespace engine {

void DecisionTransition::describe(FieldList<DecisionTransition>& f) {
    f.field("decision", &DecisionTransition::decision);
    f.field("trueState", &DecisionTransition::trueState);
    f.field("falseState", &DecisionTransition::falseState);
}

void DecisionState::describe(FieldList<DecisionState>& f) {
    f.field("name", &DecisionState::name);
    f.field("actions", &DecisionState::actions);
    f.field("transitions", &DecisionState::transitions);
}

void DecisionBrain::describe(FieldList<DecisionBrain>& f) {
    f.field("owner", &DecisionBrain::owner);
    f.field("states", &DecisionBrain::states);
    f.field("initialState", &DecisionBrain::initialState);
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::DecisionBrain, "DecisionBrain");
ENGINE_KIND_NAMED(engine::DecisionAction, "DecisionAction");
ENGINE_KIND_NAMED(engine::Decision, "Decision");
