/*
 * Reads JSON text in one recursive pass into a Json value, and gives no value when it meets text
 * it does not accept. parseJson then runs its shape check and the library's parser on the same
 * text, so a refusal here needs no message. The first byte of a value picks its reader, and lists
 * and objects come back to value for their items. They all advance one cursor and share one stack
 * of object members. A refusal leaves cursor, depth and stack as they stood, so a Reader serves
 * for one text only.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JsonText.h"

namespace engine {
namespace {

// Every step returns false to give the text up; nothing is thrown.
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Only white space may follow the value: "1 2" reads the 1 and then fails the end test.
    bool document(Json& out) {
        if (!value(out)) return false;
        space();
        return p_ == end_;
    }

private:
    std::string_view rest() const { return {p_, static_cast<size_t>(end_ - p_)}; }

    void space() {
        while (p_ < end_) {
            if (*p_ == ' ') p_ += detail::spaceRun(rest());
            else if (*p_ == '\n' || *p_ == '\r' || *p_ == '\t') ++p_;
            else return;
        }
    }

    // The byte after the word is not looked at: "truex" passes here, and the x is refused by next
    // or document.
    bool literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // Leaves the cursor just past the value. Empty text gives false, and a byte that starts no
    // other kind of value goes to number, which refuses it unless it is a minus sign or a digit.
    bool value(Json& out) {
        space();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out);
            case '[': return array(out);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = Json(std::move(s));
                return true;
            }
            case 't':
                if (!literal("true")) return false;
                out = Json(true);
                return true;
            case 'f':
                if (!literal("false")) return false;
                out = Json(false);
                return true;
            case 'n':
                if (!literal("null")) return false;
                out = Json(nullptr);
                return true;
            default: return number(out);
        }
    }

    static bool digit(char ch) { return ch >= '0' && ch <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the library types it: an integer
    // with a sign as signed, without as unsigned, else a double. An integer past 64 bits or
    // a double past its range is left to the library.
    bool number(Json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // A leading zero ends the integer part, so "01" reads as 0 and the 1 left over is refused
        // by next or document.
        if (*p_ == '0') ++p_;
        else if (digit(*p_)) while (p_ < end_ && digit(*p_)) ++p_;
        else return false;
        bool integral = true;
        if (p_ < end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ < end_ && digit(*p_)) ++p_;
        }
        if (integral && negative) {
            std::int64_t v = 0;
            // The conversion must end exactly where the scan above did. 18446744073709551615 still
            // fits the unsigned branch below; one more is out of range and gives the text up.
            auto [at, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || at != p_) return false;
            out = Json(v);
        } else if (integral) {
            std::uint64_t v = 0;
            auto [at, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || at != p_) return false;
            out = Json(v);
        } else {
            double v = 0;
            auto [at, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || at != p_ || !std::isfinite(v)) return false;
            out = Json(v);
        }
        return true;
    }

    static int hexDigit(char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u".
    bool codeUnit(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(*p_++);
            if (d < 0) return false;
            // Each digit moves the earlier ones up four bits: "00e9" goes 0, 0, 14, 233.
            out = out * 16 + static_cast<unsigned>(d);
        }
        return true;
    }

    // Expects a code point up to 0x10FFFF that is no surrogate, which escape makes sure of. 0xE9
    // takes two bytes: 0xC0 | 3 is 0xC3, and 0x80 | 0x29 is 0xA9.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool escape(std::string& out) {
        if (p_ == end_) return false;
        switch (*p_++) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': {
                unsigned cp = 0;
                if (!codeUnit(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!codeUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    // Each half carries ten bits: for D83D and DE00 this is 0x10000 + 0xF400 +
                    // 0x200 = 0x1F600. A high half without a low one after it, or a low half
                    // alone, has already been refused.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, cp);
                return true;
            }
            default: return false;
        }
    }

    // One UTF-8 sequence of two to four bytes, by the ranges the library accepts.
    bool multiByte() {
        const auto lead = static_cast<unsigned char>(*p_);
        // These bounds hold for the first following byte only. After E0 and F0 the raised low end
        // keeps out overlong forms, after ED the lowered high end keeps out surrogates, and after
        // F4 it keeps out code points past 0x10FFFF. Leads C0, C1 and F5 upwards, and a stray
        // following byte, are refused outright.
        unsigned char low = 0x80, high = 0xBF;
        int follow = 0;
        if (lead >= 0xC2 && lead <= 0xDF) follow = 1;
        else if (lead == 0xE0) follow = 2, low = 0xA0;
        else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) follow = 2;
        else if (lead == 0xED) follow = 2, high = 0x9F;
        else if (lead == 0xF0) follow = 3, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) follow = 3;
        else if (lead == 0xF4) follow = 3, high = 0x8F;
        else return false;
        // The lead is still unread here, so follow + 1 bytes must remain: a three-byte sequence
        // with two bytes left fails.
        if (end_ - p_ <= follow) return false;
        ++p_;
        for (int i = 0; i < follow; ++i, ++p_) {
            const auto ch = static_cast<unsigned char>(*p_);
            if (ch < low || ch > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        return true;
    }

    bool string(std::string& out) {
        ++p_;  // the opening quote
        // Start of the bytes not yet appended. Plain and multi-byte text is only stepped over and
        // is copied in one piece at the next escape or the closing quote. It must be reset after
        // an escape, or the escape's own characters would be copied too.
        const char* run = p_;
        while (p_ < end_) {
            p_ += detail::plainRun(rest());
            if (p_ == end_) break;
            const auto ch = static_cast<unsigned char>(*p_);
            if (ch == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (ch == '\\') {
                out.append(run, p_);
                ++p_;
                if (!escape(out)) return false;
                run = p_;
            } else if (ch >= 0x80) {
                if (!multiByte()) return false;
            } else {
                return false;  // a control byte
            }
        }
        return false;
    }

    enum class Next { Item, Closed, Bad };
    // What follows an item of a list or object: a comma, the closing bracket, or a fault.
    Next next(char closer) {
        space();
        if (p_ == end_) return Next::Bad;
        if (*p_ == closer) {
            ++p_;
            return Next::Closed;
        }
        if (*p_ != ',') return Next::Bad;
        // After a comma the caller has to read another item, which is how "[1,]" and a trailing
        // comma in an object are refused.
        ++p_;
        return Next::Item;
    }

    // Steps over the opening bracket and bounds the recursion. The limit is the one checkShape
    // applies, so text refused for depth here gets its error there. Each successful close in array
    // and object must lower depth_ again, or lists side by side would count as nested.
    bool open() {
        ++p_;
        if (depth_ >= DecodeContext::MaxDepth) return false;
        ++depth_;
        return true;
    }

    bool array(Json& out) {
        if (!open()) return false;
        out = Json(Json::value_t::array);
        auto& items = out.get_ref<Json::array_t&>();
        space();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            --depth_;
            return true;
        }
        for (Next n = Next::Item; n == Next::Item;) {
            items.emplace_back();
            if (!value(items.back())) return false;
            if ((n = next(']')) == Next::Bad) return false;
        }
        --depth_;
        return true;
    }

    bool object(Json& out) {
        if (!open()) return false;
        // This object's members start here, above those of the objects around it. In
        // {"a":1,"b":{"c":2}} the inner object starts at 2, takes one member and cuts the stack
        // back to 2, leaving a and b for the outer one.
        const size_t first = members_.size();
        space();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
        } else {
            for (Next n = Next::Item; n == Next::Item;) {
                space();
                if (p_ == end_ || *p_ != '"') return false;
                const size_t at = members_.size();
                members_.emplace_back();
                if (!string(members_[at].first)) return false;
                space();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                // Read into a local because a nested object can reallocate members_, which would
                // leave a reference into it dangling. The index at stays right, since a nested
                // object removes what it added.
                Json item;
                if (!value(item)) return false;  // may grow members_
                members_[at].second = std::move(item);
                if ((n = next('}')) == Next::Bad) return false;
            }
        }
        const size_t count = members_.size() - first;
        if (repeatsKey(first, count)) return false;
        out = Json(Json::value_t::object);
        auto& fields = out.get_ref<Json::object_t&>();
        fields.reserve(count);
        for (size_t i = first; i < members_.size(); ++i)
            fields.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        members_.resize(first);
        --depth_;
        return true;
    }

    // Up to 12 keys are compared in pairs, at most 66 comparisons. More are sorted, which brings
    // equal keys next to each other.
    bool repeatsKey(size_t first, size_t count) {
        if (count < 2) return false;
        if (count <= 12) {
            for (size_t i = first + 1; i < first + count; ++i)
                for (size_t j = first; j < i; ++j)
                    if (members_[i].first == members_[j].first) return true;
            return false;
        }
        // The views point into members_, so they hold only until it changes; clearing first drops
        // those of the previous object.
        keys_.clear();
        for (size_t i = first; i < first + count; ++i) keys_.push_back(members_[i].first);
        std::sort(keys_.begin(), keys_.end());
        return std::adjacent_find(keys_.begin(), keys_.end()) != keys_.end();
    }

    const char* p_;
    const char* end_;
    size_t depth_ = 0;
    // Members of the objects being read, innermost last.
    std::vector<std::pair<std::string, Json>> members_;
    std::vector<std::string_view> keys_;
};

}  // namespace

std::optional<Json> readPlainJson(std::string_view text) {
    Json out;
    if (!Reader(text).document(out)) return std::nullopt;
    return out;
}

}  // namespace engine
