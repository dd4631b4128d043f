#pragma once
// The stat container on every fighter (and every ability or weapon node): one controller per
// known stat, the attributes, an optional parent container and change callbacks.
//
// Reading a stat (GetStatValue):
//   - linked to a parent and not dependent: the parent's value; with an own controller, plus
//     its final value, or times it when the controller combines by multiplication. Nothing is
//     created on this path.
//   - otherwise an own controller's final value. A stat read for the first time gets a
//     controller made from its database item (base = the item's defaultValue, combining as
//     the item's percent flag says); an id no stat item has reads 0.
// Adding a modifier to a stat the container does not know yet makes a controller from the
// "Stat" category with a base of 0 that combines by addition; an id not in that category
// drops the modifier with a warning. Every addition calls the change callbacks (also when the
// value did not change) and refreshes the object's IUpdateData components.
// Every frame the controllers' per-frame steps run, in list order. A holder whose controllers
// have no per-frame step (most have only common stats) pauses its own; every way of adding or
// replacing one (the list's mutable access, the mutable accessors) wakes it, in its place in
// creation order.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/ObjectKey.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/IStatContainer.h"
#include "data/stats/IStatController.h"
#include "engine/core/Signal.h"
#include "engine/core/ValueHook.h"
#include "engine/scene/Component.h"

class StatHolder;

// The controller list: a vector whose every mutable access (an addition, or a reach to an
// element that could replace it) wakes its holder's per-frame step. Reads through a const
// list and removals leave it as it is.
class StatHolderStats : public std::vector<std::unique_ptr<IStatController>> {
public:
    using List = std::vector<std::unique_ptr<IStatController>>;
    explicit StatHolderStats(StatHolder& holder) : holder_(&holder) {}
    StatHolderStats(const StatHolderStats&) = delete;
    StatHolderStats& operator=(const StatHolderStats&) = delete;
    StatHolderStats& operator=(List&& value) {
        List::operator=(std::move(value));
        wake();
        return *this;
    }
    template <class... A> void push_back(A&&... a) {
        List::push_back(std::forward<A>(a)...);
        wake();
    }
    template <class... A> decltype(auto) emplace_back(A&&... a) {
        wake();
        return List::emplace_back(std::forward<A>(a)...);
    }
    template <class... A> iterator insert(A&&... a) {
        wake();
        return List::insert(std::forward<A>(a)...);
    }
    template <class... A> iterator emplace(A&&... a) {
        wake();
        return List::emplace(std::forward<A>(a)...);
    }
    template <class... A> void assign(A&&... a) {
        List::assign(std::forward<A>(a)...);
        wake();
    }
    template <class... A> void resize(A&&... a) {
        List::resize(std::forward<A>(a)...);
        wake();
    }
    void swap(List& other) {
        List::swap(other);
        wake();
    }
    reference operator[](size_type i) { return wake(), List::operator[](i); }
    const_reference operator[](size_type i) const { return List::operator[](i); }
    reference at(size_type i) { return wake(), List::at(i); }
    const_reference at(size_type i) const { return List::at(i); }
    reference front() { return wake(), List::front(); }
    const_reference front() const { return List::front(); }
    reference back() { return wake(), List::back(); }
    const_reference back() const { return List::back(); }
    pointer data() { return wake(), List::data(); }
    const_pointer data() const { return List::data(); }
    iterator begin() { return wake(), List::begin(); }
    const_iterator begin() const { return List::begin(); }
    iterator end() { return wake(), List::end(); }
    const_iterator end() const { return List::end(); }
    reverse_iterator rbegin() { return wake(), List::rbegin(); }
    const_reverse_iterator rbegin() const { return List::rbegin(); }
    reverse_iterator rend() { return wake(), List::rend(); }
    const_reverse_iterator rend() const { return List::rend(); }

private:
    inline void wake();
    StatHolder* holder_;
};

class StatHolder : public engine::Component, public IStatContainer {
public:
    StatHolder();
    ~StatHolder() override;

    StatHolderStats statsInstance{*this};
    std::vector<std::unique_ptr<AttributeInstance>> attributes;
    // Filter of every attribute change: gets the instance, the change, the source and the
    // source object, and returns the change to apply. Multicast: every handler sees the change
    // first given and the handler added last decides (assigning replaces them all).
    engine::ValueHook<float, AttributeInstance&, double, ObjectKey, engine::SceneObject*> OnEarlyModifyValue;

    // A link that would make the container its own ancestor is refused with an error line.
    IStatContainer* ParentLinked() const override { return parentLinked_.get(); }
    void ParentLinked(IStatContainer* value) override;
    // When true the parent link is ignored.
    bool IsDependent() const { return isDependent_; }
    void IsDependent(bool value) { isDependent_ = value; }

    std::vector<std::unique_ptr<AttributeInstance>>& Attributes() override { return attributes; }
    void Attributes(std::vector<std::unique_ptr<AttributeInstance>> value) override { attributes = std::move(value); }
    // Mutable: the caller may add, so the per-frame step wakes.
    std::vector<std::unique_ptr<IStatController>>& StatInstances() override {
        resumeHooks(engine::hooks::Update);
        return statsInstance;
    }
    void StatInstances(std::vector<std::unique_ptr<IStatController>> value) override { statsInstance = std::move(value); }

    IStatController* GetStat(std::string_view statID) const override;
    double GetStatValue(std::string_view statID) override;
    void AddStatModifer(std::string_view statID, std::shared_ptr<StatModifer> modifer) override;
    // Every controller drops the modifiers of that source; then RefreshData. No callback.
    void RemoveAllStatModifierFromSource(ObjectKey source) override;
    // Every modifier of that source, controller by controller.
    std::vector<std::shared_ptr<StatModifer>> GetAllStatModifierWithSource(ObjectKey source) const;

    engine::SceneObject& sceneObject() const override { return Component::sceneObject(); }

    // Each instance of the attribute in list order gets the change (through OnEarlyModifyValue
    // when set; the filtered change is what the next instance starts from).
    void ModifyAttribute(std::string_view attributeID, double valueChange, ObjectKey source,
                         engine::SceneObject* sourceObject) override;
    AttributeInstance* GetAttribute(std::string_view attributeID) const override;
    // The current value of the attribute; 0 without one.
    double GetAttributeCurrentValue(std::string_view attributeID) const;

    // UpdateData on every IUpdateData component of this object, in component order.
    void RefreshData() override;
    engine::Signal<const ChangeStatEvent&>& OnChangeStatCallBack() override { return onChangeStatCallBack_; }

    // Init of every attribute display on this object, in component order (a fighter is built).
    void Init();
    // Every attribute back to its initial value through the clamping setter (a revive).
    void ActiveAttribute();
    // Authoring reset: every controller loses its modifiers.
    void Reset();

    void onUpdate() override;

private:
    std::unique_ptr<IStatController> makeController(const StatItem& item, float base);

    engine::Ref<IStatContainer> parentLinked_;
    bool isDependent_ = false;
    engine::Signal<const ChangeStatEvent&> onChangeStatCallBack_;
};

inline void StatHolderStats::wake() { holder_->resumeHooks(engine::hooks::Update); }
