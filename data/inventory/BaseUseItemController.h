#pragma once
// Common behaviour of every use effect, generic over the concrete kind T that Clone makes
// (`class AddExp : public BaseUseItemController<AddExp>`). Kinds apply their effect in
// OnStart and take it back in OnDestroy.
//
// Duration: `duration` is read at the level of the bound stack (1 without a stack or
// per-stack data). A clone keeps every configured setting, the level-scaled duration among
// them, so Init starts the countdown at the stack's own level.
//
// Time mode: UpdateController counts CurrentTime down by the scaled frame time while it is
// above 0 (nothing elapses at time scale 0); the effect is complete once CurrentTime is 0 or
// less, so a countdown that lands exactly on 0, or a duration of 0, ends it. Custom mode: the
// kind decides when it is complete.

#include <memory>
#include <string>
#include <typeinfo>

#include "data/ProgressValue.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/IOwnerInventory.h"
#include "data/inventory/SlotInventory.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

enum class DurationType { Custom = 0, Time = 1 };
ENGINE_ENUM_NAMES(DurationType, Custom, Time);

template <class T>
class BaseUseItemController : public IBaseUseItemController {
public:
    std::string id;
    // Acts once at start and is never kept running.
    bool oneShotItem = false;
    bool _isSingleton = false;
    DurationType durationType = DurationType::Custom;
    // Seconds, by item level.
    ProgressValue duration{1.0, nullptr};

    // Remaining time.
    float CurrentTime() const { return currentTime_; }
    void CurrentTime(float value) { currentTime_ = value; }
    // For the kinds' use; the base never sets it.
    int Quantity() const { return quantity_; }
    void Quantity(int value) { quantity_ = value; }

    // The bound stack's level; 1 without a stack or per-stack data.
    int Level() const {
        return slotInventory_ && slotInventory_->dataExtend ? slotInventory_->dataExtend->Level() : 1;
    }
    // `duration` at Level(), in single precision.
    float Duration() const { return static_cast<float>(duration.GetValueLevel(Level())); }

    bool IsActive() const override { return isActive_; }
    void IsActive(bool value) override { isActive_ = value; }
    const std::string& ID() const override { return id; }
    std::string Description() const override { return std::string(); }
    engine::SceneObject* InstanceObject() const override { return instanceObject_.get(); }
    void InstanceObject(engine::SceneObject* value) override { instanceObject_ = value; }
    IOwnerInventory* Owner() const override { return owner_.get(); }
    void Owner(IOwnerInventory* value) override { owner_ = value; }
    RPG::Scripts::Inventory::BaseItem* MainItem() const override { return mainItem_.get(); }
    void MainItem(RPG::Scripts::Inventory::BaseItem* value) override { mainItem_ = value; }
    const std::shared_ptr<::SlotInventory>& SlotInventory() const override { return slotInventory_; }
    void SlotInventory(std::shared_ptr<::SlotInventory> value) override { slotInventory_ = std::move(value); }

    virtual bool RemoveAfterUse() const { return true; }
    bool NeedUpdate() const override { return !oneShotItem; }
    bool isComplete() const override { return durationType == DurationType::Time && currentTime_ <= 0; }
    bool isSingleton() const override { return _isSingleton; }
    void OnStart() override {}
    void OnDestroy() override {}
    void UpdateController() override {
        if (durationType == DurationType::Time && currentTime_ > 0) currentTime_ -= engine::Time::deltaTime();
    }
    void RefreshData() override {}

    // A new T with every configured (described) setting of this one; nothing of the run-time
    // binding is carried over.
    std::shared_ptr<IBaseUseItemController> Clone() const override {
        return std::shared_ptr<IBaseUseItemController>(engine::cloneObject<T>(static_cast<const T&>(*this)));
    }

    // The kind's name; kinds with a text of their own override it.
    std::string ToString() const override { return engine::typeName(typeid(*this)); }
    std::string GetStringAtLevel(int /*level*/) const override { return ToString(); }

    // Binds the stack, the item and the owner, then starts the countdown at the stack's level.
    void Init(IOwnerInventory* owner, RPG::Scripts::Inventory::BaseItem* mainItem,
              std::shared_ptr<::SlotInventory> slot) override {
        SlotInventory(std::move(slot));
        MainItem(mainItem);
        Owner(owner);
        currentTime_ = Duration();
        isActive_ = true;
    }

    static void describe(engine::FieldList<BaseUseItemController>& f) {
        f.template base<IBaseUseItemController>();
        f.field("id", &BaseUseItemController::id);
        f.field("oneShotItem", &BaseUseItemController::oneShotItem);
        f.field("_isSingleton", &BaseUseItemController::_isSingleton);
        f.field("durationType", &BaseUseItemController::durationType);
        f.field("duration", &BaseUseItemController::duration);
    }

private:
    float currentTime_ = 0;
    bool isActive_ = false;
    int quantity_ = 0;
    engine::Ref<engine::SceneObject> instanceObject_;
    engine::Ref<IOwnerInventory> owner_;
    engine::Ref<RPG::Scripts::Inventory::BaseItem> mainItem_;
    std::shared_ptr<::SlotInventory> slotInventory_;
};
