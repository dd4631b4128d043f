#pragma once
// An event that content can write calls into: each call sets one member of an object (a field
// or property of its registered kind) to a value given as text (numbers, flags, names), or as
// the member is written in content for values without a text form (a colour "#808080", a
// vector [0, 1, 0]), so a template wires what a button shows when the event fires:
//
//     "notEnoughMana": {"calls": [{"binding": {"target": {"$object": "Icon"}, "member": "color"},
//                                  "value": "#808080"}]}
//
// Invoking runs the written calls in order, then the handlers code added (it is a Signal). A
// call whose target is gone or has no such member, or whose value does not read, is skipped
// with a log line.

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/MemberBinding.h"

class ContentCall {
public:
    engine::MemberBinding binding;
    std::string value;

    void Invoke() const;

    static void describe(engine::FieldList<ContentCall>& f);
};

class ContentEvent : public engine::Signal<> {
public:
    std::vector<ContentCall> calls;

    void invoke();
    void operator()() { invoke(); }

    static void describe(engine::FieldList<ContentEvent>& f);
};
