#pragma once
// A wired callback list with one argument of any type. List views pass their data as the
// datum's own handle type (TData) and their views as engine::Component*, so a handler
// takes the value back with std::any_cast of that exact type.
//
// Handler lists are shared, not copied: a list view hands the same ObjectEventList to every
// view it binds (a copied engine signal would start with no handlers).

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"

using ObjectEvent = engine::WiredEvent<const std::any&>;
using ObjectEventList = std::shared_ptr<std::vector<ObjectEvent>>;

inline ObjectEventList makeObjectEventList(size_t count = 0) {
    return std::make_shared<std::vector<ObjectEvent>>(count);
}
