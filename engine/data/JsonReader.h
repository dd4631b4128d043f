#pragma once
// A quick reader of JSON text for the common case: well-formed text within the nesting limit
// and with no key given twice in one object, read into the same tree the library would make
// (numbers of the same type and value, keys in written order). It answers nothing for any
// other text (faults, numbers past the integer types, a byte order mark...): parseJson then
// reads that text with the library, which names the fault.

#include <optional>
#include <string_view>

#include "engine/data/CodecContext.h"

namespace engine {

std::optional<Json> readPlainJson(std::string_view text);

}  // namespace engine
