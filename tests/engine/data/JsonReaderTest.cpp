/*
 * Checks the quick JSON reader against the library's own parser, used here as the reference.
 * Accepted texts go through readPlainJson and parseJson, and both trees must match the library's
 * in structure, number type and float bits. For the other texts readPlainJson must return nothing,
 * and parseJson must throw DataError wherever the library throws. A few closing checks pin down
 * what parseJson makes of oversized integers, a byte order mark and repeated keys.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/data/JsonCodec.h"
#include "engine/data/JsonReader.h"

using namespace engine;

namespace {

// The library's == compares numbers across their types; a reader that made 5 signed where the
// library makes it unsigned would pass it, and decoders tell them apart.
::testing::AssertionResult sameTree(const Json& a, const Json& b, const std::string& at = "/") {
    // Matching types first lets the branches below test only a and still read b the same way. The
    // path names the spot of a mismatch: a difference under member c, then z, is reported at
    // /c/z/.
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
        // The sizes are equal by now, so both iterators end together and testing ia alone is
        // enough. Members are paired by position, so a different member order fails as well as a
        // different key.
        auto ia = a.items().begin();
        auto ib = b.items().begin();
        for (; ia != a.items().end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
            if (auto r = sameTree(ia.value(), ib.value(), at + ia.key() + "/"); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = sameTree(a[i], b[i], at + std::to_string(i) + "/"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Comparing bytes tells -0.0 from 0.0, which == would call equal, and it also catches a
        // value that is off by one in its last bit.
        const double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// Brackets only: nested(2) gives [[]], which is two levels deep.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// With repeatLast the final member takes the first key again but keeps its own value:
// objectOfKeys(3, true) gives {"k0":0,"k1":1,"k0":2}. The count must be at least 2 for that to
// make a duplicate.
std::string objectOfKeys(int count, bool repeatLast) {
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string("\"k") + std::to_string(repeatLast && i == count - 1 ? 0 : i) + "\":" +
                std::to_string(i);
    return text + "}";
}

}  // namespace

TEST(JsonReader, ReadsWhatTheLibraryReadsIntoTheSameTree) {
    // These cover the edges of what the quick reader must take itself: both 64-bit integer limits,
    // the smallest and largest doubles, each short escape, a surrogate pair, raw multi-byte UTF-8
    // and nesting of exactly MaxDepth.
    const std::vector<std::string> texts = {
        R"({"b": 1, "a": [true, false, null], "c": {"": "", "z": {}}, "d": []})",
        " \t\r\n[0, -0, 5, -5, 18446744073709551615, -9223372036854775808, 9223372036854775808] ",
        "[1.5, -0.0, 1e2, 1E-2, 2.5e+3, 0.1, 123456.789, 5e-324, 1.7976931348623157e308, 3.0]",
        R"(["\"\\\/\b\f\n\r\t", "\u00e9\u0000x", "\ud83d\ude00", "h\u00E9llo", "a/b"])",
        "[\"h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8e\xb2 \xed\x9f\xbf \xf4\x8f\xbf\xbf\"]",
        objectOfKeys(40, false),
        nested(DecodeContext::MaxDepth),
        "\"just text\"",
        "42",
    };
    for (const auto& text : texts) {
        // The 40-key object is longer than 80 characters, so the trace shows only the start of it.
        SCOPED_TRACE(text.substr(0, 80));
        const auto quick = readPlainJson(text);
        // This has to be an ASSERT, because the next line dereferences the optional. A failure
        // therefore ends the test and leaves the remaining texts unchecked.
        ASSERT_TRUE(quick.has_value());
        EXPECT_TRUE(sameTree(*quick, Json::parse(text)));
        EXPECT_TRUE(sameTree(parseJson(text), Json::parse(text)));
    }
}

// Whatever the quick reader gives up, parseJson still reads or refuses as the library does.
TEST(JsonReader, GivesUpTextItIsNotSureOf) {
    // The explicit length of 4 keeps the null byte after [1]; built from the plain literal, the
    // string would stop before it and be valid JSON.
    const std::vector<std::string> texts = {
        // not JSON
        "", "  ", "01", "1.", ".5", "+1", "1e", "-", "tru", "truex", "nul", "[1,]", "[1 2]", R"({"a":1,})", R"({"a" 1})",
        R"({a:1})", "\"open", "\"a\nb\"", R"("\x")", R"("\u12")", R"("\udc00")", R"("\ud800x")", R"("\ud800\u0041")",
        "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xe0\x80\x80\"", "\"\xc3\"", "{} x", "[]]",
        "NaN", std::string("[1]\0", 4),
        // JSON the library reads, left to it
        "\xef\xbb\xbf{}", "18446744073709551616", "-9223372036854775809", "1e-400",
        // JSON the library reads and parseJson refuses
        R"({"a": 1, "a": 2})", R"({"a": 1, "\u0061": 2})", objectOfKeys(40, true), nested(DecodeContext::MaxDepth + 1),
        "1e400",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readPlainJson(text).has_value());
        bool libraryReads = true;
        Json library;
        try {
            library = Json::parse(text);
        } catch (const Json::exception&) {
            libraryReads = false;
        }
        // Only one direction is checked here. When the library does read a text, parseJson may
        // still refuse it, as it does for a literal repeated key, so nothing is expected of it in
        // this loop.
        if (!libraryReads) {
            EXPECT_THROW(parseJson(text, "t.json"), DataError);
        }
    }
    // The library's own reading still answers for these.
    EXPECT_TRUE(sameTree(parseJson("\xef\xbb\xbf{\"a\": 1}"), Json::parse("{\"a\": 1}")));
    // One more than the largest unsigned 64-bit integer, so the value no longer fits an integer
    // and comes back as a float.
    EXPECT_TRUE(parseJson("18446744073709551616").is_number_float());
    EXPECT_TRUE(sameTree(parseJson(R"({"a": 1, "\u0061": 2})"), Json::parse(R"({"a": 2})")));
    EXPECT_THROW(parseJson(R"({"a": 1, "a": 2})"), DataError);
    EXPECT_THROW(parseJson(objectOfKeys(40, true)), DataError);
}
