/*
 * Finds the text between two markers and has StringUtils::ReplaceTag replace it throughout main,
 * not just between them: "x<1>1" with "<", ">" and "9" gives "x<9>9".
 */
#include "framework/StringExtension.h"

#include "framework/StringUtils.h"

std::string StringExtension::ReplaceStringBetween(std::string_view main, std::string_view a, std::string_view b,
                                                  std::string_view replacement) {
    const size_t at = main.find(a);
    const size_t until = main.find(b);
    if (at == std::string_view::npos || until == std::string_view::npos) return std::string(main);
    const size_t from = at + a.size();
    // Equal positions mean empty text in between; a smaller one means b starts before a ends.
    if (until <= from) return std::string(main);
    return StringUtils::ReplaceTag(main, main.substr(from, until - from), replacement);
}
