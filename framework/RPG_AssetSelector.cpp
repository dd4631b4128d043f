/*
 * Resolves a configured choice of source to a template pointer and registers the fields that hold
 * that choice.
 */
#include "framework/RPG_AssetSelector.h"

engine::ObjectTemplate* RPG_AssetSelector::GetObjet(const IBlackBoard* blackboard) {
    // Tested before the mode, so the BlackBoard case can use the pointer unchecked.
    if (!blackboard) return value.get();
    switch (useBlackboard) {
        case ModeBlackBoard::Normal:
            return value.get();
        case ModeBlackBoard::BlackBoard:
            return blackboard->GetObjet<engine::ObjectTemplate>(blackBoardVariable);
        // AssetRef lands here, as does any number outside the enum.
        default:
            return LoadAsset<engine::ObjectTemplate>(assetReference);
    }
}

void RPG_AssetSelector::describe(engine::FieldList<RPG_AssetSelector>& f) {
    f.field("useBlackboard", &RPG_AssetSelector::useBlackboard);
    f.field("blackBoardVariable", &RPG_AssetSelector::blackBoardVariable);
    f.field("assetReference", &RPG_AssetSelector::assetReference);
    f.field("value", &RPG_AssetSelector::value);
}
