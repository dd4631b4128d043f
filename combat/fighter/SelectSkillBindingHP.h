#pragma once
// One health band of an enemy's skill choice: while the health ratio (current over maximum)
// lies in [healthFrom, healthTo], the ability at indexAbility is a candidate.

#include "engine/data/Fields.h"

struct SelectSkillBindingHP {
    float healthFrom = 0;
    float healthTo = 0;
    int indexAbility = 0;
    float rangeAbility = 0;

    static void describe(engine::FieldList<SelectSkillBindingHP>& f) {
        f.field("healthFrom", &SelectSkillBindingHP::healthFrom);
        f.field("healthTo", &SelectSkillBindingHP::healthTo);
        f.field("indexAbility", &SelectSkillBindingHP::indexAbility);
        f.field("rangeAbility", &SelectSkillBindingHP::rangeAbility);
    }
};
