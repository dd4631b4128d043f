/*
 * Resolves a blackboard entry to an object, preferring the local template over the asset
 * reference.
 */
#include "combat/abilities/BlackBoardElement.h"

#include "engine/data/Fields.h"
#include "framework/AssetRefSupport.h"

engine::Object* BlackBoardElement::Value() {
    if (engine::ObjectTemplate* local = valueLocal.get()) return local;
    // An unset key ends here with null, so no load is attempted for it.
    if (!value.runtimeKeyIsValid()) return nullptr;
    return AssetRefSupport::LoadAssets<engine::Asset>(value);
}

void BlackBoardElement::describe(engine::FieldList<BlackBoardElement>& f) {
    f.field("name", &BlackBoardElement::name);
    f.field("value", &BlackBoardElement::value);
    f.field("valueLocal", &BlackBoardElement::valueLocal);
}
