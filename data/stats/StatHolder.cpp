#include "data/stats/StatHolder.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "data/DataLog.h"
#include "data/GameDatabase.h"
#include "data/stats/AttributeBehaviour.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/CommonStat.h"
#include "data/stats/IUpdateData.h"
#include "data/stats/StatCollection.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatItem.h"
#include "data/stats/StatModifer.h"
#include "engine/core/Log.h"

StatHolder::StatHolder() = default;
StatHolder::~StatHolder() = default;

void StatHolder::ParentLinked(IStatContainer* value) {
    for (IStatContainer* up = value; up; up = up->ParentLinked())
        if (up == this) {
            engine::Log::error("StatHolder '" + Component::sceneObject().name() +
                               "': a parent link that leads back to itself is refused");
            return;
        }
    parentLinked_.reset(value);
}

namespace {
// Ids are short names: compared in place by words (two overlapping ones for 4 to 8 bytes)
// rather than through the library call and its set-up (asked for every candidate of every
// target search).
inline bool statHolderSameId(const std::string& id, std::string_view name) {
    size_t n = name.size();
    if (id.size() != n) return false;
    const char* a = id.data();
    const char* b = name.data();
    for (; n > 8; n -= 8, a += 8, b += 8) {
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    if (n >= 4) {
        uint32_t x0, y0, x1, y1;
        std::memcpy(&x0, a, 4);
        std::memcpy(&y0, b, 4);
        std::memcpy(&x1, a + n - 4, 4);
        std::memcpy(&y1, b + n - 4, 4);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    }
    for (size_t k = 0; k < n; ++k)
        if (a[k] != b[k]) return false;
    return true;
}

// GetAttribute's walk, kept inline for GetAttributeCurrentValue.
inline AttributeInstance* statHolderFindAttribute(const std::vector<std::unique_ptr<AttributeInstance>>& attributes,
                                                  std::string_view attributeID) {
    // An instance without an item has the id "".
    for (const auto& a : attributes) {
        if (!a) continue;
        const AttributeItem* item = a->attribute.get();
        if (!item) {
            if (attributeID.empty()) return a.get();
            continue;
        }
        if (statHolderSameId(item->ID, attributeID)) return a.get();
    }
    return nullptr;
}
}  // namespace

IStatController* StatHolder::GetStat(std::string_view statID) const {
    // The first controller with the id answers: the list may hold two (an item's controller of
    // another kind), and any of them may change its id in place, so nothing is remembered.
    for (const auto& c : statsInstance)
        if (statHolderSameId(c->StatID(), statID)) return c.get();
    return nullptr;
}

std::unique_ptr<IStatController> StatHolder::makeController(const StatItem& item, float base) {
    auto controller = item.CloneController();
    controller->InitData(this, StatInstance{item.ID, 1},
                         std::make_shared<StatConfig>(item.ID, std::make_shared<ProgressValue>(base)));
    return controller;
}

double StatHolder::GetStatValue(std::string_view statID) {
    IStatController* own = GetStat(statID);
    if (IStatContainer* parent = parentLinked_.get(); parent && !isDependent_) {
        const double p = parent->GetStatValue(statID);
        if (!own) return p;
        return own->PercentIfSubStat() ? p * own->GetFinalValueStat() : p + own->GetFinalValueStat();
    }
    if (!own) {
        auto database = GameDatabase::Instance();
        const StatItem* item = database ? database->GetItem<StatItem>(statID) : nullptr;
        if (!item) return 0;
        auto controller = makeController(*item, item->defaultValue);
        controller->PercentIfSubStat(item->percent);
        statsInstance.push_back(std::move(controller));
        own = GetStat(statID);
        if (!own) return 0;
    }
    return own->GetFinalValueStat();
}

void StatHolder::AddStatModifer(std::string_view statID, std::shared_ptr<StatModifer> modifer) {
    IStatController* own = GetStat(statID);
    if (!own) {
        const StatItem* item = StatCollection::GetStat(statID);
        if (!item) {
            auto database = GameDatabase::Instance();
            const bool elsewhere = database && database->GetItem<StatItem>(statID);
            DataLog::warnOnce("StatHolder: no stat \"" + std::string(statID) + "\" in category \"Stat\"" +
                              (elsewhere ? " (a stat item of that id is filed under another category)" : "") +
                              "; its modifiers are dropped");
            RefreshData();
            return;
        }
        statsInstance.push_back(makeController(*item, 0));
        own = statsInstance.back().get();
    }
    const double before = GetStatValue(statID);
    own->AddStatModifer(std::move(modifer));
    const double after = GetStatValue(statID);
    if (!onChangeStatCallBack_.empty()) onChangeStatCallBack_.invoke(ChangeStatEvent{std::string(statID), before, after});
    RefreshData();
}

void StatHolder::RemoveAllStatModifierFromSource(ObjectKey source) {
    for (const auto& c : statsInstance) c->RemoveStatModifierFromSource(source);
    RefreshData();
}

std::vector<std::shared_ptr<StatModifer>> StatHolder::GetAllStatModifierWithSource(ObjectKey source) const {
    std::vector<std::shared_ptr<StatModifer>> out;
    for (const auto& c : statsInstance)
        for (auto& m : c->GetStatsModifer(source)) out.push_back(std::move(m));
    return out;
}

void StatHolder::ModifyAttribute(std::string_view attributeID, double valueChange, ObjectKey source,
                                 engine::SceneObject* sourceObject) {
    for (size_t i = 0; i < attributes.size(); ++i) {
        AttributeInstance* instance = attributes[i].get();
        if (!instance) continue;
        // The id compared in place, as the finds do (every hit comes here); no item is "".
        const AttributeItem* item = instance->attribute.get();
        if (item ? !statHolderSameId(item->ID, attributeID) : !attributeID.empty()) continue;
        if (auto filtered = OnEarlyModifyValue.invoke(*instance, valueChange, source, sourceObject))
            valueChange = static_cast<double>(*filtered);
        instance->ModifyValue(valueChange, source, sourceObject);
    }
}

AttributeInstance* StatHolder::GetAttribute(std::string_view attributeID) const {
    // The id read and compared in place: target searches ask it for every candidate every
    // frame.
    return statHolderFindAttribute(attributes, attributeID);
}

double StatHolder::GetAttributeCurrentValue(std::string_view attributeID) const {
    // The walk in place: nothing derives from the holder to answer otherwise.
    const AttributeInstance* a = statHolderFindAttribute(attributes, attributeID);
    return a ? a->CurrentValue() : 0.0;
}

void StatHolder::RefreshData() {
    for (IUpdateData* c : Component::sceneObject().getComponents<IUpdateData>()) c->UpdateData();
}

void StatHolder::Init() {
    for (AttributeBehaviour* b : Component::sceneObject().getComponents<AttributeBehaviour>()) b->Init();
}

void StatHolder::ActiveAttribute() {
    for (size_t i = 0; i < attributes.size(); ++i)
        if (AttributeInstance* a = attributes[i].get()) a->Init(this, true);
}

void StatHolder::Reset() {
    for (const auto& c : statsInstance) c->Reset();
}

namespace {
// A common stat's per-frame step is its base's, which does nothing: such controllers are not
// called, and a holder with only those leaves the frame until its list is touched again.
static_assert(std::is_same_v<decltype(&CommonStat::OnUpdate), void (BaseStatController<CommonStat>::*)()>,
              "a common stat with a per-frame step must be called every frame");
inline bool statHolderIdle(const IStatController& c) { return &typeid(c) == &typeid(CommonStat); }
}  // namespace

void StatHolder::onUpdate() {
    // By index, the list read afresh after each call: a step may add to it.
    const StatHolderStats::List& list = statsInstance;
    bool stepped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        IStatController& c = *list[i];
        if (statHolderIdle(c)) continue;
        stepped = true;
        c.OnUpdate();
    }
    if (!stepped) pauseHooks(engine::hooks::Update);
}

ENGINE_KIND(StatHolder);
