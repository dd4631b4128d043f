#pragma once
// Writes stat values into number members of other components when the stat container of its
// object refreshes: for each element, the owner's container value of the stat × factor.
//
// The owner binding names a member that holds a stat holder (a Ref<StatHolder> or a
// StatHolder* field or property); the value binding names the number member to write.

#include <vector>

#include "data/BaseAbstractItem.h"
#include "data/stats/IUpdateData.h"
#include "engine/data/Fields.h"
#include "engine/data/MemberBinding.h"
#include "engine/scene/Component.h"

class StatHolder;

struct BindingStatPropertyElement {
    // Meant to be a stat item.
    engine::Ref<BaseAbstractItem> stat;
    engine::MemberBinding valueFloat;
    engine::MemberBinding owner;
    float factor = 1;

    // The container the owner binding yields; null when it yields none.
    StatHolder* Container() const;
    // Authoring picker filter: stat items only.
    static bool FilterItem(const BaseAbstractItem* item);

    static void describe(engine::FieldList<BindingStatPropertyElement>& f);
};

class BindingStatProperty : public engine::Component, public IUpdateData {
public:
    std::vector<BindingStatPropertyElement> bindingElement;

    // Elements whose two bindings are assigned and whose owner yields a container.
    void UpdateData() override;

    static void describe(engine::FieldList<BindingStatProperty>& f);
};
