#pragma once
// Compact JSON text written as values are visited, with the same bytes as building the
// value as a Json tree and writing that (numbers, escapes and key order alike), without the
// tree in between. Saves are written this way.
//
//     JsonWriter w(text);
//     w.beginObject();
//     w.key("level"); w.integer(3);
//     w.endObject();  // {"level":3}

#include <string>
#include <string_view>

#include "engine/data/CodecContext.h"

namespace engine {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void null() { value("null"); }
    void boolean(bool v) { value(v ? "true" : "false"); }
    void integer(long long v);
    void unsignedInteger(unsigned long long v);
    // A number the tree holds as a double ("1.0", "0.1", "1e+20"; null when not finite).
    void number(double v);
    void string(std::string_view text);
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // An object member's name; its value follows.
    void key(std::string_view name);
    // A value that exists as a tree already (kinds written through their Json form).
    void json(const Json& value);

    std::string& text() { return out_; }

private:
    void separate() {
        if (comma_) out_ += ',';
        comma_ = true;
    }
    void value(std::string_view literal) {
        separate();
        out_ += literal;
    }
    void open(char bracket) {
        separate();
        out_ += bracket;
        comma_ = false;
    }
    void close(char bracket) {
        out_ += bracket;
        comma_ = true;
    }
    void quoted(std::string_view text);

    std::string& out_;
    bool comma_ = false;  // the next value or key needs a separator first
};

}  // namespace engine
