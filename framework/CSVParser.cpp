/*
 * Splits separated text into rows in one pass, indexes header cells and id cells, and converts one
 * cell at a time into a field of an object. The templates of the class join these steps: the rows
 * come first, then a map from names to a column or row, then one SetValue for each field that is
 * found. Nothing is kept between calls. Errors leave as exceptions, so a caller gets no partly
 * filled object back.
 */
#include "framework/CSVParser.h"

#include <cmath>
#include <cstdint>
#include <typeindex>

#include "engine/core/Format.h"

namespace {

using engine::FieldInfo;
using engine::ValueKind;

bool isNumeric(ValueKind kind) { return kind == ValueKind::Integer || kind == ValueKind::Float; }

// The engine's text binding also reads the culture's own decimal separator; a CSV cell must
// read the same on every device, so such a cell is refused instead.
void requireInvariant(std::string_view text) {
    const std::string& separator = engine::NumberCulture::current().decimalSeparator;
    // With "." as the culture's separator nothing can be misread. Otherwise a plain search
    // decides: under a "," culture "1,5" throws and "1.5" passes.
    if (separator.empty() || separator == ".") return;
    if (text.find(separator) != std::string_view::npos)
        throw engine::FormatError("\"" + std::string(text) + "\" is not a number");
}

// Puts the digits into the words that the field's text form reads. Only the comparison is trimmed:
// " 1 " becomes "true", while other text goes on with its spaces for the field to judge.
std::string boolText(std::string_view text) {
    size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
    const std::string_view core = text.substr(from, to - from);
    if (core == "1") return "true";
    if (core == "0") return "false";
    return std::string(text);
}

struct IntegerRange {
    int bits = 0;
    bool isSigned = false;
};

// Writes to out only when the type is exactly I, so calls can be chained with || and stop at the
// first match.
template <class I>
bool rangeOf(std::type_index type, IntegerRange& out) {
    if (type != std::type_index(typeid(I))) return false;
    out = IntegerRange{static_cast<int>(sizeof(I) * 8), std::is_signed_v<I>};
    return true;
}

// Finds the width and sign of the field's own type. long and long long are listed separately
// because typeid tells them apart even where they have the same size.
IntegerRange integerRange(const FieldInfo& field) {
    IntegerRange r;
    const std::type_index t = field.type();
    if (rangeOf<char>(t, r) || rangeOf<signed char>(t, r) || rangeOf<unsigned char>(t, r) ||
        rangeOf<short>(t, r) || rangeOf<unsigned short>(t, r) || rangeOf<int>(t, r) ||
        rangeOf<unsigned int>(t, r) || rangeOf<long>(t, r) || rangeOf<unsigned long>(t, r) ||
        rangeOf<long long>(t, r) || rangeOf<unsigned long long>(t, r))
        return r;
    throw engine::FormatError("the field " + field.name() + " is not a plain integer");
}

// Working from the floor keeps negatives right: -2.5 has floor -3 and rest 0.5, and since -3 is
// odd the result is -2.
double roundHalfToEven(double value) {
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5) return down + 1;
    if (rest < 0.5) return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// Rounds first and checks the range afterwards, so an unsigned 8-bit field takes "255.4" as 255
// but refuses "255.5", which rounds to 256.
void setRoundedInteger(void* object, const FieldInfo& field, std::string_view text) {
    const auto parsed = engine::parseDouble(text);
    if (!parsed || !std::isfinite(*parsed))
        throw engine::FormatError("\"" + std::string(text) + "\" is not a number");
    const double value = roundHalfToEven(*parsed);
    const IntegerRange range = integerRange(field);
    const double low = range.isSigned ? -std::ldexp(1.0, range.bits - 1) : 0.0;
    // The limit is a power of two, which a double holds exactly. An inclusive limit of 2^63 - 1
    // would itself round up to 2^63 and let a value through that is one too large.
    const double high = std::ldexp(1.0, range.isSigned ? range.bits - 1 : range.bits);  // exclusive
    if (value < low || value >= high)
        throw engine::FormatError("\"" + std::string(text) + "\" is out of range for " + field.name());
    field.setNumber(object, value);
}

std::vector<std::string> splitOnComma(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(','); at != std::string_view::npos; at = text.find(',', start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The text after the last comma is a part as well, so "1," ends with an empty part and text
    // without a comma gives exactly one.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string normalisedKey(std::string_view text) {
    std::string key;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
        else if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

}  // namespace

// Characters gather in field, finished fields in row and finished rows in result; quoted selects
// which rules apply to the next character.
CSVParser::Rows CSVParser::ParseCSV(std::string_view text, char separator) {
    Rows result;
    Row row;
    std::string field;
    bool quoted = false;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        const bool hasNext = i + 1 < n;
        const char next = hasNext ? text[i + 1] : '\0';
        if (quoted) {
            // This test must come before the one for the closing quote, because a doubled quote
            // begins with the same character. Inside quotes, a""b becomes a"b.
            if ((c == '\\' || c == '"') && hasNext && next == '"') {
                field += '"';
                i += 2;
            } else if (c == '\\' && hasNext && next == 'n') {
                field += '\n';
                i += 2;
            } else if (c == '"') {
                row.push_back(std::move(field));
                // A moved-from string has unspecified content, so it is cleared before the next
                // field is gathered.
                field.clear();
                quoted = false;
                // Taking the separator here keeps it from ending a second, empty field. A line
                // break is left in place, so that the next pass ends the row.
                i += hasNext && next == separator ? 2 : 1;
            } else {
                field += c;
                ++i;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            // With CR LF the CR stores the row, and the LF then finds field and row empty and adds
            // nothing.
            if (!field.empty()) {
                row.push_back(std::move(field));
                field.clear();
            }
            if (!row.empty()) {
                result.push_back(std::move(row));
                row.clear();
            }
        } else if (c == separator) {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '"') {
            quoted = true;
        } else {
            field += c;
        }
        ++i;
    }
    // Stores the last row when the text does not end in a line break.
    if (!field.empty()) row.push_back(std::move(field));
    if (!row.empty()) result.push_back(std::move(row));
    return result;
}

// Exact texts and normalised keys share one map. For the cells "HP Max" and "HP-Max" the key
// "hpmax" stays with column 0, while each exact text still finds its own column.
CSVParser::HeaderMap CSVParser::CreateHeaderMap(const Row& header) {
    HeaderMap map;
    for (size_t i = 0; i < header.size(); ++i) {
        const int column = static_cast<int>(i);
        if (!map.emplace(header[i], column).second)
            throw engine::ArgumentError("CSVParser: the header \"" + header[i] + "\" is used twice");
        map.emplace(normalisedKey(header[i]), column);  // only when that key is still free
    }
    return map;
}

CSVParser::HeaderMap CSVParser::CreateIdMap(const Rows& rows, int idColumn) {
    if (idColumn < 0) throw engine::ArgumentError("CSVParser: the id column cannot be negative");
    HeaderMap ids;
    // The loop skips the header, but the stored number counts from the top of rows, so
    // CreateIdValue can use it as an index directly.
    for (size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (static_cast<size_t>(idColumn) >= row.size())
            throw engine::IndexOutOfRange("CSVParser: row " + std::to_string(r) + " has no column " +
                                          std::to_string(idColumn));
        const std::string& cell = row[static_cast<size_t>(idColumn)];
        if (cell.empty()) continue;
        size_t end = cell.size();
        while (end > 0 && (cell[end - 1] == ' ' || cell[end - 1] == '\t' || cell[end - 1] == '\r' || cell[end - 1] == '\n'))
            --end;
        std::string key = cell.substr(0, end);
        if (!ids.emplace(key, static_cast<int>(r)).second)
            throw engine::ArgumentError("CSVParser: the id \"" + key + "\" is used twice");
    }
    return ids;
}

void CSVParser::SetValue(void* object, const FieldInfo& field, std::string_view text) {
    if (text.empty()) return;
    switch (field.kind()) {
        case ValueKind::List: {
            std::vector<std::string> parts = splitOnComma(text);
            const auto element = field.elementKind();
            // Numeric parts are all checked before the list is written, so a refused part leaves
            // the field untouched.
            if (element && isNumeric(*element))
                for (const auto& p : parts) requireInvariant(p);
            if (element == ValueKind::Bool)
                for (auto& p : parts) p = boolText(p);
            field.setFromTextList(object, parts);
            return;
        }
        case ValueKind::Enum:
        case ValueKind::String:
            field.setFromText(object, text);
            return;
        case ValueKind::Integer:
            // Only text with a point goes through a double. Other integers go straight to the
            // field's own reading, as a double would lose digits above 2^53.
            if (text.find('.') != std::string_view::npos) {
                setRoundedInteger(object, field, text);
                return;
            }
            field.setFromText(object, text);
            return;
        case ValueKind::Float:
            requireInvariant(text);
            field.setFromText(object, text);
            return;
        case ValueKind::Bool:
            field.setFromText(object, boolText(text));
            return;
        default:
            field.setFromText(object, text);
            return;
    }
}
