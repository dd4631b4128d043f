/*
 * Copies between two objects known only by their description, encoding the source to Json and
 * decoding that into the target.
 */
#include "engine/data/DeepCopy.h"

namespace engine {

void copyFields(const Description& description, const void* source, void* target) {
    EncodeContext out(JsonMode::Copy);
    Json json = encodeFields(description, source, out);
    DecodeContext in;
    in.allowIdentity = true;
    in.quiet = true;
    decodeFields(description, target, json, in);
}

}  // namespace engine
