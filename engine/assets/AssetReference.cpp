/*
 * Answers for load handles out of one operation record that the copies of a handle share, so they
 * all see the load finish at the same moment. Without a record a handle answers with empty text,
 * null or an empty list. Starting a load, or waiting for one, goes through the current
 * AssetDatabase.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetDatabase.h"

namespace engine {
namespace {
// error() and key() return references, so the empty text has to outlive the call.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& AssetLoadHandle::error() const { return op_ ? op_->error : emptyText(); }
const std::string& AssetLoadHandle::key() const { return op_ ? op_->key : emptyText(); }

Asset* AssetLoadHandle::result() const {
    if (!op_ || !op_->done) return nullptr;
    for (const auto& r : op_->results)
        if (Asset* a = r.get()) return a;
    return nullptr;
}

std::vector<Asset*> AssetLoadHandle::results() const {
    std::vector<Asset*> out;
    if (!op_ || !op_->done) return out;
    for (const auto& r : op_->results)
        if (Asset* a = r.get()) out.push_back(a);
    return out;
}

Asset* AssetLoadHandle::waitForCompletion() {
    if (!op_) return nullptr;
    if (!op_->done) AssetDatabase::current().complete(*this);
    return result();
}

Connection AssetLoadHandle::onCompleted(Callback callback) {
    if (!op_ || !callback) return {};
    // A finished load calls back before this returns, with nothing left to remove.
    if (op_->done) {
        callback(*this);
        return {};
    }
    return op_->completed.add(std::move(callback));
}

bool AssetLoadHandle::removeCompleted(Connection connection) {
    return op_ && !op_->done && op_->completed.remove(connection);
}

AssetLoadHandle AssetReference::loadAsync() {
    handle_ = AssetDatabase::current().loadAsync(key_);
    return handle_;
}

}  // namespace engine
