/*
 * Turns JSON sources into owned assets and answers lookups by id, name and label. Folder, file and
 * text loading all end in one batch load, which makes the assets, learns their ids, resolves
 * references among them and only then registers them, so a batch that fails to parse or decode
 * registers nothing. Assets made by code skip the decoding and are registered directly.
 * Asynchronous requests read no files: they wait in a queue and are answered from the registered
 * assets at the next BeginFrame, or sooner if completed by hand.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonCodec.h"
#include "engine/data/Kinds.h"

namespace engine {
namespace {

std::string readFile(const std::filesystem::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(label, {}, "cannot be read");
    // In one read when the size is known (a stream copy is most of the cost of a small file);
    // whatever the size did not tell is streamed after it.
    std::string text;
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > 0) {
        text.resize(size);
        in.read(text.data(), static_cast<std::streamsize>(size));
        // Fewer bytes may arrive than the size promised; the tail that was never filled is cut off
        // here.
        text.resize(static_cast<size_t>(in.gcount()));
        // Reading exactly the promised bytes does not yet set eof, so peek tests for the end. If
        // the file has grown since it was measured, the rest is streamed below, as is a file whose
        // size is unknown or reported as 0.
        if (in.eof() || in.peek() == std::ifstream::traits_type::eof()) return text;
        in.clear();
    }
    std::ostringstream rest;
    rest << in.rdbuf();
    return text + rest.str();
}

// A made asset with what the later steps need to know about it.
struct Made {
    std::unique_ptr<Asset> asset;
    const KindInfo* kind = nullptr;
    // Points into the parsed documents of the running load, so it is good only until that load
    // returns.
    const Json* json = nullptr;
    std::string file;
    int index = -1;  // position in a list file, -1 for a file holding one asset
    bool named = false;
    std::vector<std::string> labels;
};

// Logs a std::exception from a hook and returns normally, so one asset's failing hook does not
// keep the remaining assets from getting theirs.
void guardedHook(const char* hook, Asset& asset, void (Asset::*fn)()) {
    try {
        (asset.*fn)();
    } catch (const std::exception& e) {
        Log::error(std::string("exception in ") + hook + " of the asset \"" + asset.name() + "\": " + e.what());
    }
}

}  // namespace

AssetDatabase::AssetDatabase() { AssetIndex::install(this); }

AssetDatabase::~AssetDatabase() {
    AssetIndex::uninstall(this);
    // Reverse load order, and nothing is released until every hook has run, so an asset being
    // disabled can still reach the others.
    for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) guardedHook("onDisable", **it, &Asset::onDisable);
    assets_.clear();
}

AssetDatabase& AssetDatabase::current() { return World::current().system<AssetDatabase>(); }

void AssetDatabase::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) throw DataError(folder.string(), {}, "is not a folder");
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::vector<std::pair<std::string, std::filesystem::path>> named;
    for (const auto& f : files) {
        const std::string relative = std::filesystem::relative(f, folder).generic_string();
        // The label starts at the folder's own name: "a/b.json" inside "content/items" becomes
        // "items/a/b.json". Error messages and fileOf show this label.
        named.emplace_back((folder.filename() / relative).generic_string(), f);
    }
    // Directory iteration has no fixed order; sorting by label makes the load order, and with it
    // the order of hooks and name lookups, repeatable.
    std::sort(named.begin(), named.end());
    std::vector<Source> sources;
    for (const auto& [label, path] : named) sources.push_back(Source{label, readFile(path, label)});
    load(std::move(sources));
}

void AssetDatabase::loadFile(const std::filesystem::path& file) {
    const std::string label = file.generic_string();
    load({Source{label, readFile(file, label)}});
}

void AssetDatabase::loadText(std::string_view text, std::string file) { load({Source{std::move(file), std::string(text)}}); }

// Everything that can reject content happens in steps 1 to 4, on local data; the members that hold
// assets change only in step 5. Assets of one batch may therefore refer to each other in any
// order, across files too.
void AssetDatabase::load(std::vector<Source> sources) {
    // 1. parse every file and make its assets
    std::vector<Json> documents;
    documents.reserve(sources.size());
    for (const auto& s : sources) documents.push_back(parseJson(s.text, s.file));

    std::vector<Made> made;
    for (size_t d = 0; d < sources.size(); ++d) {
        const Json& doc = documents[d];
        const std::string& file = sources[d].file;
        std::vector<std::pair<const Json*, int>> entries;
        if (doc.is_array()) {
            for (size_t i = 0; i < doc.size(); ++i) entries.emplace_back(&doc[i], static_cast<int>(i));
        } else {
            entries.emplace_back(&doc, -1);
        }
        const std::string stem = std::filesystem::path(file).stem().string();
        for (const auto& [json, index] : entries) {
            DecodeContext at(file);
            if (index >= 0) at.push(index);
            if (!json->is_object()) at.fail("an asset object", *json);
            auto type = json->find("$type");
            if (type == json->end()) at.failWith("an asset needs \"$type\" naming its kind");
            at.push("$type");
            if (!type->is_string()) at.fail("a kind name", *type);
            const KindInfo* kind = Kinds::find(type->get<std::string>());
            if (!kind) at.failWith("unknown kind \"" + type->get<std::string>() + "\"");
            if (kind->category != KindCategory::Asset) at.failWith("the kind \"" + kind->name + "\" is not an asset");
            if (!kind->createAsset) at.failWith("the kind \"" + kind->name + "\" cannot be created (it is abstract)");
            // Balances the push of "$type", so later errors are reported against the asset itself.
            at.pop();

            Made m;
            m.asset = kind->createAsset();
            m.kind = kind;
            m.json = json;
            m.file = file;
            m.index = index;
            // Tells whether the key was present; when it is absent, the output keeps its value.
            auto readText = [&](const char* key, std::string& out) {
                auto it = json->find(key);
                if (it == json->end()) return false;
                PathScope p(at, key);
                if (!it->is_string()) at.fail("text", *it);
                out = it->get<std::string>();
                return true;
            };
            std::string name, id;
            m.named = readText("$name", name);
            if (readText("$id", id)) m.asset->setId(id);
            // Without "$name" the id serves, then the file stem. The third entry of "swords.json"
            // becomes "swords#2", while a file holding a single asset is just "swords".
            if (!m.named) name = !id.empty() ? id : index < 0 ? stem : stem + "#" + std::to_string(index);
            m.asset->name(name);
            if (auto labels = json->find("$labels"); labels != json->end()) {
                PathScope p(at, "$labels");
                fromJson(*labels, m.labels, at);
            }
            made.push_back(std::move(m));
        }
    }

    // 2. a first reading of the fields, to learn the ids
    for (auto& m : made) {
        DecodeContext first(m.file);
        first.quiet = true;
        first.lenientReferences = true;
        if (m.index >= 0) first.push(m.index);
        // The cast to void* gives the address of the complete object, which can differ from that
        // of its Asset base when a kind has several bases.
        decodeFields(m.kind->description(), dynamic_cast<void*>(m.asset.get()), *m.json, first);
        // A type may take its id from a field that is known only now. An unnamed "swords#2" whose
        // id turns out to be "axe" is renamed "axe"; an explicit "$name" is kept.
        if (!m.named && m.asset->id() != m.asset->name() && !m.asset->id().empty()) m.asset->name(m.asset->id());
    }

    // 3. ids, unique across everything loaded
    std::map<std::string, Asset*, std::less<>> ids;
    // Kept only to name the other file in a clash. The pointers hold because the list of made
    // assets no longer grows.
    std::map<const Asset*, const Made*> origin;
    for (const auto& m : made) {
        const std::string id = m.asset->id();
        DecodeContext at(m.file);
        if (m.index >= 0) at.push(m.index);
        if (id.empty()) at.failWith("the asset has no id");
        if (auto it = byId_.find(id); it != byId_.end())
            at.failWith("the id \"" + id + "\" is already used by " +
                        (files_[it->second].empty() ? std::string("an asset made by code") : files_[it->second]));
        if (auto it = ids.find(id); it != ids.end())
            at.failWith("the id \"" + id + "\" is also used in " + origin[it->second]->file);
        ids.emplace(id, m.asset.get());
        origin.emplace(m.asset.get(), &m);
    }

    // 4. the real reading, every reference resolved
    pending_ = &ids;
    try {
        for (auto& m : made) {
            DecodeContext second(m.file);
            if (m.index >= 0) second.push(m.index);
            second.assets = this;
            decodeFields(m.kind->description(), dynamic_cast<void*>(m.asset.get()), *m.json, second);
        }
    } catch (...) {
        // The map is local to this call, so the pointer must be cleared on failure as well, or
        // later lookups would read a destroyed map.
        pending_ = nullptr;
        throw;
    }
    pending_ = nullptr;

    // 5. keep them, then the hooks in load order
    std::vector<Asset*> added;
    for (auto& m : made) {
        Asset* a = m.asset.get();
        byId_.emplace(a->id(), a);
        files_[a] = m.file;
        if (!m.labels.empty()) labels_[a] = m.labels;
        assets_.push_back(std::move(m.asset));
        added.push_back(a);
    }
    // Every asset gets onAfterLoad before the first gets onEnable, and all are registered by then,
    // so a hook can look up any asset of the batch. The separate list keeps the loops steady if a
    // hook adds assets.
    for (Asset* a : added) guardedHook("onAfterLoad", *a, &Asset::onAfterLoad);
    for (Asset* a : added) guardedHook("onEnable", *a, &Asset::onEnable);
}

// Takes ownership of an asset made by code. Its id must be non-empty and unused; otherwise this
// throws before anything is stored.
void AssetDatabase::adopt(std::unique_ptr<Asset> asset) {
    if (!asset) throw ArgumentError("add needs an asset");
    const std::string id = asset->id();
    if (id.empty()) throw ArgumentError("an asset needs a name or an id");
    if (byId_.count(id)) throw ArgumentError("the asset id \"" + id + "\" is already used");
    Asset* a = asset.get();
    byId_.emplace(id, a);
    // An empty file marks an asset made by code; the clash message in load relies on it.
    files_[a] = {};
    assets_.push_back(std::move(asset));
    guardedHook("onEnable", *a, &Asset::onEnable);
}

Asset* AssetDatabase::findById(std::string_view id) const {
    if (pending_)
        if (auto it = pending_->find(id); it != pending_->end()) return it->second;
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Asset* AssetDatabase::findByName(std::string_view name) const {
    // Names need not be unique: the first match in load order wins.
    for (const auto& a : assets_)
        if (a->name() == name) return a.get();
    return nullptr;
}

Asset* AssetDatabase::find(std::string_view key) const {
    // An id beats a name: if one asset has the id "axe" and another only the name "axe", the first
    // is returned.
    if (Asset* a = findById(key)) return a;
    return findByName(key);
}

std::vector<Asset*> AssetDatabase::withLabel(std::string_view label) const {
    std::vector<Asset*> out;
    for (const auto& a : assets_) {
        auto it = labels_.find(a.get());
        if (it != labels_.end() && std::find(it->second.begin(), it->second.end(), label) != it->second.end())
            out.push_back(a.get());
    }
    return out;
}

std::string AssetDatabase::fileOf(const Asset& asset) const {
    auto it = files_.find(&asset);
    return it == files_.end() ? std::string() : it->second;
}

AssetLoadHandle AssetDatabase::loadAsync(std::string key) {
    auto op = std::make_shared<AssetLoadHandle::Operation>();
    op->key = std::move(key);
    AssetLoadHandle handle(op);
    waiting_.push_back(handle);
    return handle;
}

AssetLoadHandle AssetDatabase::loadLabelAsync(std::string label) {
    AssetLoadHandle handle = loadAsync(std::move(label));
    // The queued copy shares the operation, so setting the flag after queueing still reaches it.
    handle.op_->label = true;
    return handle;
}

void AssetDatabase::complete(AssetLoadHandle& handle) {
    auto& op = *handle.op_;
    if (op.done) return;
    if (op.label) {
        // A label that matches nothing completes with no results and no error, unlike a missing
        // key.
        for (Asset* a : withLabel(op.key)) op.results.emplace_back(a);
    } else if (Asset* a = find(op.key)) {
        op.results.emplace_back(a);
    } else {
        op.error = "no asset answers to the key \"" + op.key + "\"";
        Log::error("asset load: " + op.error);
    }
    // Set before the callbacks run, so a callback that completes the same handle again returns at
    // once.
    op.done = true;
    std::erase(waiting_, handle);
    AssetLoadHandle keep = handle;  // callbacks may drop the last other copy
    op.completed.invoke(keep);
    op.completed.clear();
}

void AssetDatabase::onPhase(FramePhase phase) {
    if (phase != FramePhase::BeginFrame || waiting_.empty()) return;
    // Completing removes handles from the queue, so the loop walks a copy. A handle that a
    // callback has already completed is passed over by the done check.
    std::vector<AssetLoadHandle> batch = waiting_;  // loads started by callbacks wait a frame
    for (auto& h : batch) complete(h);
}

}  // namespace engine
