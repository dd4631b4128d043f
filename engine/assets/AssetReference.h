#pragma once
// On-demand asset references and their load handles.
//
// An AssetReference names an asset by key (its id, else its name) and keeps the handle of
// the load it started last. A handle is a shared view of one load:
//   isValid()            a load stands behind it (a default handle has none)
//   isDone(), result()   finished, and the asset (null when the key names nothing; failed()
//                        and error() tell why)
//   waitForCompletion()  finishes the load now and returns the result
//   onCompleted(cb)      runs cb when the load finishes; at once when it already has.
//                        removeCompleted(connection) takes it back before that.
// A load started with loadAsync finishes at the start of the next frame. Nothing is cached or
// released: assets stay loaded with the database.
//
// In JSON a reference is its key: "Goblin" (or null / "" for none).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Signal.h"
#include "engine/data/ValueCodec.h"

namespace engine {

class AssetDatabase;

class AssetLoadHandle {
public:
    using Callback = std::function<void(const AssetLoadHandle&)>;

    AssetLoadHandle() = default;

    bool isValid() const { return bool(op_); }
    bool isDone() const { return op_ && op_->done; }
    bool failed() const { return op_ && op_->done && !op_->error.empty(); }
    const std::string& error() const;
    const std::string& key() const;

    // The loaded asset (the first one of a label load); null while loading or when failed.
    Asset* result() const;
    // Every asset of a label load, in load order.
    std::vector<Asset*> results() const;
    // The result as T; null when absent, InvalidCast when it is another type.
    template <class T>
    T* resultAs() const {
        Asset* a = result();
        if (!a) return nullptr;
        T* t = dynamic_cast<T*>(a);
        if (!t) throw InvalidCast("the asset \"" + key() + "\" is not a " + typeName(typeid(T)));
        return t;
    }

    Asset* waitForCompletion();

    Connection onCompleted(Callback callback);
    bool removeCompleted(Connection connection);

    bool operator==(const AssetLoadHandle& o) const { return op_ == o.op_; }

private:
    friend class AssetDatabase;
    struct Operation {
        std::string key;
        bool label = false;
        bool done = false;
        std::string error;
        std::vector<Ref<Asset>> results;
        Signal<const AssetLoadHandle&> completed;
    };
    explicit AssetLoadHandle(std::shared_ptr<Operation> op) : op_(std::move(op)) {}
    std::shared_ptr<Operation> op_;
};

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    void key(std::string value) { key_ = std::move(value); }
    // A key is set (whether anything answers to it is known once loaded).
    bool runtimeKeyIsValid() const { return !key_.empty(); }

    // The handle of the last load this reference started; invalid before the first.
    const AssetLoadHandle& handle() const { return handle_; }
    // Starts a new load of the key (through the current asset database) and keeps its handle.
    AssetLoadHandle loadAsync();

private:
    std::string key_;
    AssetLoadHandle handle_;
};

template <>
struct ValueCodec<AssetReference> {
    static constexpr ValueKind kind = ValueKind::String;
    static Json encode(const AssetReference& v, EncodeContext&) { return Json(v.key()); }
    static void decode(const Json& j, AssetReference& v, DecodeContext& c) {
        if (j.is_null()) v.key({});
        else if (j.is_string()) v.key(j.get<std::string>());
        else c.fail("an asset key", j);
    }
    static void fromText(std::string_view text, AssetReference& v) { v.key(std::string(text)); }
};

}  // namespace engine
