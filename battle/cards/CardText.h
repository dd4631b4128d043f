#pragma once
// Number and description texts of buff cards. Card numbers are products like 0.15f x 100,
// which carry binary noise ("15.000001"); they are rounded to the type's significant digits
// (7 for float, 15 for double) before the plain text, so players read "15".

#include <string>
#include <string_view>
#include <vector>

namespace Trovek {

std::string CardNumber(float value);
std::string CardNumber(double value);

// "{0}", "{1}", ... replaced by the texts in order. A placeholder without a text is left as it
// stands and the shortfall is logged with `where` (the card), so a card never loses its text.
std::string FormatCardText(std::string_view pattern, const std::vector<std::string>& texts, std::string_view where);

}  // namespace Trovek
