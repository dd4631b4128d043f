/*
 * Gets the asset behind a reference, either by waiting for it or through a completion handler.
 * Both ways reuse the reference's valid handle and start a load only when there is none.
 */
#include "framework/AssetRefExtension.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"

engine::Asset* AssetRefExtension::load(engine::AssetReference& reference) {
    engine::AssetLoadHandle handle = reference.handle();
    if (!handle.isValid()) handle = reference.loadAsync();
    return handle.isDone() ? handle.result() : handle.waitForCompletion();
}

void AssetRefExtension::loadThen(engine::AssetReference& reference, std::function<void(engine::Asset*)> done) {
    engine::AssetLoadHandle handle = reference.handle();
    if (handle.isValid() && handle.isDone()) {
        // Runs inside the caller's own call, so `done` may finish before loadThen returns.
        done(handle.result());
        return;
    }
    if (!handle.isValid()) handle = reference.loadAsync();
    // The handler takes itself off the handle once it has run.
    auto connection = std::make_shared<engine::Connection>();
    *connection = handle.onCompleted([connection, done = std::move(done)](const engine::AssetLoadHandle& h) {
        // Local copies: taking the handler off may free this lambda's captures.
        auto run = done;
        // The shared connection was captured empty and filled from onCompleted's return value,
        // which lets the handler name itself for removal.
        const engine::Connection own = *connection;
        engine::AssetLoadHandle self = h;
        self.removeCompleted(own);
        run(h.result());
    });
}

void AssetRefExtension::reportWrongType(const std::string& key, const std::string& found, const std::string& wanted) {
    engine::Log::error("AssetRefExtension: the asset \"" + key + "\" is a " + found + ", not a " + wanted);
}
