#pragma once
// Comma-separated text to rows of fields, and rows bound to objects by field name through
// their field descriptions (engine/data/Fields.h): one object per data row under a header
// row, or one object from an id column and a value column. No game code reads CSV at run
// time; this is for tools and features that want it.
//
// ParseCSV(text, separator)
//   - a line break (CR or LF) ends a row; empty lines and the LF of CR+LF give no row
//   - a separator ends a field, even an empty one; an empty field at the end of a line or
//     of the text is dropped ("a,b," gives two fields, "a,,b" three)
//   - a double quote opens a quoted part anywhere in a field (what came before stays:
//     ab"c,d" is the one field abc,d); inside, separators and line breaks are text, "" and
//     \" give a quote and \n a line feed; the closing quote ends the field (even an empty
//     one) and also takes a separator right after it; other text after it starts a new
//     field ("ab"cd gives ab and cd); an unterminated quote takes the rest of the text
//   Text is read byte by byte: every character the rules name is ASCII, so UTF-8 text
//   passes through whole.
//
// CreateArray<T>(rows): row 0 is the header. Each header cell keys its column twice: by its
// exact text (a repeated cell text throws ArgumentError) and by its normalised form (a-z and
// 0-9 kept, A-Z lowered, everything else dropped: "Max HP" -> "maxhp") unless that key is
// taken. Every later row becomes one T (Create). No rows at all throws ArgumentError.
//
// Create<T>(cols, map): a default T whose described fields (not properties) take the cell of
// the column keyed by their exact name; a row shorter than the header leaves the rest at
// their defaults.
//
// SetValue(object, field, text), all parsing invariant ("." is the decimal point whatever
// the engine's number culture says; a cell using the culture's own separator is an error):
//   - an empty cell leaves the field as it is
//   - lists: the text split on ',' (empty parts kept, no trimming), one item per part
//   - enums: the member name (exact, case-sensitive), or a number in text form
//   - integers of any width and signedness whose text holds '.': the value rounded to the
//     nearest integer, halves to even ("2.5" -> 2, "3.5" -> 4), read as a double (exact up to
//     2^53); out of the field's range throws FormatError
//   - text: the cell unchanged
//   - bool: "true" / "false" in any case, or "1" / "0"
//   - numbers and bools: surrounding whitespace is allowed, group separators are not
//   - anything else by the field's own text form (dates and spans as ISO text)
// A cell that does not fit its field throws FormatError; nothing is caught here.
//
// CreateIdValue<T>(rows, idColumn, valueColumn): rows 1.. with a non-empty id cell map the
// id (trailing whitespace removed; a repeated id throws ArgumentError) to the row; each
// described field named by an id takes that row's value cell (when the row has one); a field
// no id names writes the info line "Miss <field>". A row without the id column throws
// IndexOutOfRange.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

class CSVParser {
public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;
    using HeaderMap = std::map<std::string, int, std::less<>>;

    static Rows ParseCSV(std::string_view text, char separator = ',');

    template <class T>
    static std::vector<T> CreateArray(const Rows& rows) {
        if (rows.empty()) throw engine::ArgumentError("CSVParser.CreateArray: there is no header row");
        const HeaderMap map = CreateHeaderMap(rows.front());
        std::vector<T> out;
        out.reserve(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r) out.push_back(Create<T>(rows[r], map));
        return out;
    }

    template <class T>
    static T Create(const Row& cols, const HeaderMap& map) {
        T object{};
        for (const auto& field : engine::descriptionOf<T>().fields()) {
            if (!field->serialised()) continue;
            auto at = map.find(field->name());
            if (at == map.end() || at->second < 0 || static_cast<size_t>(at->second) >= cols.size()) continue;
            SetValue(&object, *field, cols[static_cast<size_t>(at->second)]);
        }
        return object;
    }

    // `object` points to the type the field was described on.
    static void SetValue(void* object, const engine::FieldInfo& field, std::string_view text);
    template <class T>
    static void SetValue(T& object, const engine::FieldInfo& field, std::string_view text) {
        SetValue(static_cast<void*>(&object), field, text);
    }

    template <class T>
    static T CreateIdValue(const Rows& rows, int idColumn, int valueColumn) {
        T object{};
        const HeaderMap ids = CreateIdMap(rows, idColumn);
        for (const auto& field : engine::descriptionOf<T>().fields()) {
            if (!field->serialised()) continue;
            auto at = ids.find(field->name());
            if (at == ids.end()) {
                engine::Log::info("Miss " + field->name());
                continue;
            }
            const Row& row = rows[static_cast<size_t>(at->second)];
            if (valueColumn >= 0 && static_cast<size_t>(valueColumn) < row.size())
                SetValue(&object, *field, row[static_cast<size_t>(valueColumn)]);
        }
        return object;
    }

    template <class T>
    static std::vector<T> Deserialize(std::string_view text) {
        return CreateArray<T>(ParseCSV(text, ','));
    }
    template <class T>
    static std::vector<T> Deserialize(const Rows& rows) {
        return CreateArray<T>(rows);
    }
    template <class T>
    static T DeserializeIdValue(std::string_view text, int idColumn, int valueColumn) {
        return CreateIdValue<T>(ParseCSV(text, ','), idColumn, valueColumn);
    }
    template <class T>
    static T DeserializeIdValue(const Rows& rows, int idColumn, int valueColumn) {
        return CreateIdValue<T>(rows, idColumn, valueColumn);
    }

    // The column keys of a header row (see CreateArray).
    static HeaderMap CreateHeaderMap(const Row& header);
    // Id text -> row index (see CreateIdValue).
    static HeaderMap CreateIdMap(const Rows& rows, int idColumn);
};
