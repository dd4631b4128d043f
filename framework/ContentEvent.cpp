/*
 * Fires an event in two stages: the calls written in content set members of their targets, then
 * the Signal base runs its handlers. Each value is tried as plain text first and as content JSON
 * only after a FormatError.
 */
#include "framework/ContentEvent.h"

#include <exception>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/data/CodecContext.h"
#include "engine/data/Fields.h"

void ContentCall::Invoke() const {
    engine::Object* target = binding.target.get();
    const engine::FieldInfo* member = binding.field();
    if (!target || !member) {
        engine::Log::warning("ContentEvent: a call to \"" + binding.member +
                             "\" is skipped: " + (target ? "its target has no such member" : "its target is gone"));
        return;
    }
    // Descriptions work on the object as its own most-derived type.
    void* object = dynamic_cast<void*>(target);
    try {
        member->setFromText(object, value);
    } catch (const engine::FormatError&) {
        // Values without a text form (colours, vectors) are read as they are written in content.
        try {
            // Parsing without exceptions marks bad JSON as discarded. "[0, 1, 0]" is then decoded
            // as an array, while #808080 is not JSON and is handed on as a string.
            const engine::Json json = engine::Json::parse(value, nullptr, false);
            engine::DecodeContext context("ContentEvent");
            member->decode(object, json.is_discarded() ? engine::Json(value) : json, context);
        } catch (const std::exception& e) {
            engine::Log::warning("ContentEvent: \"" + value + "\" does not set \"" + binding.member +
                                 "\": " + e.what());
        }
    }
}

void ContentCall::describe(engine::FieldList<ContentCall>& f) {
    f.field("binding", &ContentCall::binding);
    f.field("value", &ContentCall::value);
}

void ContentEvent::invoke() {
    for (const ContentCall& call : calls) call.Invoke();
    // The qualified name reaches the base version; a plain invoke() would call this function again
    // without end.
    engine::Signal<>::invoke();
}

void ContentEvent::describe(engine::FieldList<ContentEvent>& f) { f.field("calls", &ContentEvent::calls); }
