#pragma once
// Where a configured object template comes from: set directly (`value`), named in the
// caller's blackboard, or behind an on-demand asset reference.
//
// GetObjet(blackboard):
//   no blackboard       `value`, whatever the mode (also for AssetRef: a selector used
//                       without a blackboard never loads)
//   Normal              `value`
//   BlackBoard          the blackboard's template named `blackBoardVariable` (null when the
//                       entry is missing or not a template)
//   AssetRef            the template behind `assetReference`, loaded at once (checked: an
//                       asset of another kind gives null and an error line)

#include <cstdint>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"
#include "framework/AssetRefExtension.h"
#include "framework/IBlackBoard.h"

struct RPG_AssetSelector {
    enum class ModeBlackBoard : std::int32_t { Normal = 0, BlackBoard = 1, AssetRef = 2 };

    ModeBlackBoard useBlackboard = ModeBlackBoard::Normal;
    std::string blackBoardVariable;
    engine::AssetReference assetReference;
    engine::Ref<engine::ObjectTemplate> value;

    engine::ObjectTemplate* GetObjet(const IBlackBoard* blackboard);

    template <class T>
    static T* LoadAsset(engine::AssetReference& reference) {
        return AssetRefExtension::LoadAssets<T>(reference);
    }

    static void describe(engine::FieldList<RPG_AssetSelector>& f);
};

ENGINE_ENUM_NAMES(RPG_AssetSelector::ModeBlackBoard, Normal, BlackBoard, AssetRef);
