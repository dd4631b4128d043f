#pragma once
// How a rank of an item is shown in game: a model and its placement. Kept in the assets.

#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"

struct GraphicRanking {
    int rank = 0;
    engine::Ref<engine::ObjectTemplate> graphicInGame;
    engine::Vector3 offsetGraphic;
    engine::Vector3 rotation;
    engine::Vector3 scale{1, 1, 1};

    static void describe(engine::FieldList<GraphicRanking>& f) {
        f.field("rank", &GraphicRanking::rank);
        f.field("graphicInGame", &GraphicRanking::graphicInGame);
        f.field("offsetGraphic", &GraphicRanking::offsetGraphic);
        f.field("rotation", &GraphicRanking::rotation);
        f.field("scale", &GraphicRanking::scale);
    }
};
