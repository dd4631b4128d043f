/*
 * Draws a shop cell's buy button from its own copy of one payment way and keeps that way's daily
 * counter in the purchase save. Enabling the button, when its cell has manualData, only sets
 * updateData; onLateUpdate then takes a new copy through refresh and draws it with setData. A
 * press buys nothing here: Buy raises onBuy, and BuySuccess redraws the button when it is called.
 * Affordability is worked out from the main inventory at the moment of asking, so it can change
 * while the copied way stays the same.
 */
#include "home/ButtonBuy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "engine/data/Kinds.h"
#include "engine/ui/Button.h"
#include "heroes/PurchaseSave.h"
#include "home/ItemShop.h"

namespace {

const Inventory* mainInventory() {
    auto hub = GlobalVariables::Instance();
    return hub ? hub->MainGameInventory() : nullptr;
}

int owned(const PriceConfig& price) {
    const Inventory* inventory = mainInventory();
    return inventory && price.item ? inventory->GetQuantity(price.item.get()) : 0;
}

double amount(const PriceConfig& price) { return price.value.GetValueLevel(0); }

}  // namespace

// Negative spans count as zero and fractions of a second are cut off. Hours wrap at 24, so 90000
// seconds give "01:00:00" and a full day gives "00:00:00".
std::string FormatCountDown(double seconds) {
    const long long total = std::max(0LL, static_cast<long long>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60, total % 60);
    return text;
}

void PriceItem::Enable(bool value) {
    if (engine::Text* t = price.get()) t->sceneObject().setActive(value);
    if (engine::Image* i = icon.get()) i->sceneObject().setActive(value);
}

void PriceItem::describe(engine::FieldList<PriceItem>& f) {
    f.field("price", &PriceItem::price);
    f.field("icon", &PriceItem::icon);
}

ItemShop* ButtonBuy::Parent() const {
    // The cell is looked up on first use and kept; a lookup that finds nothing is tried again on
    // the next call.
    if (!_parent) _parent = sceneObject().getComponentInParent<ItemShop>(true);
    return _parent.get();
}

bool ButtonBuy::refresh() {
    ItemShop* cell = Parent();
    if (!cell || indexPaymentWay < 0 || indexPaymentWay >= static_cast<int>(cell->Data().paymentWays.size())) {
        // Without a valid way the button counts as never drawn: Way() gives null and BuySuccess
        // does nothing, though _data keeps its old contents.
        hasData_ = false;
        return false;
    }
    _data = cell->Data().paymentWays[static_cast<size_t>(indexPaymentWay)];
    hasData_ = true;
    return true;
}

// Finds the largest number of units, up to countBuy, that covers every price: with countBuy 10, a
// price of 3 and 7 owned, 2 units need 6 and 3 need 9, so the result is 2. Without dynamicCount,
// or for a way that is not a currency exchange, countBuy comes back unchecked.
int ButtonBuy::CountBuy() const {
    if (!dynamicCount || !hasData_ || _data.paymentType != PaymentType::CurrencyExchange) return countBuy;
    int n = 0;
    while (n < countBuy) {
        const int next = n + 1;
        const bool covered = std::all_of(_data.prices.begin(), _data.prices.end(),
                                         [&](const PriceConfig& p) { return amount(p) * next <= owned(p); });
        if (!covered) break;
        n = next;
    }
    return n;
}

bool ButtonBuy::IsReady() {
    if (!refresh()) return false;
    switch (_data.paymentType) {
        case PaymentType::ADS: return CountFree() < _data.countFreeWatch;
        case PaymentType::CurrencyExchange:
            if (dynamicCount) return CountBuy() > 0;
            // Every price: a way that would refuse at the press does not count as ready.
            return std::all_of(_data.prices.begin(), _data.prices.end(),
                               [&](const PriceConfig& p) { return amount(p) * countBuy <= owned(p); });
    }
    return false;
}

std::string ButtonBuy::CountKey() const {
    ItemShop* cell = Parent();
    if (!cell || cell->Data().id.empty()) return {};
    return cell->Data().id + std::to_string(indexPaymentWay);
}

int ButtonBuy::CountFree() const {
    ItemShop* cell = Parent();
    return cell ? PurchaseSave::Get(cell->Data().id + std::to_string(indexPaymentWay), 0) : 0;
}

void ButtonBuy::CountFree(int value) {
    if (ItemShop* cell = Parent()) PurchaseSave::Set(cell->Data().id + std::to_string(indexPaymentWay), value);
}

engine::DateTime ButtonBuy::LastTimeFree() const {
    ItemShop* cell = Parent();
    return cell ? PurchaseSave::Get(cell->Data().id + "_Time" + std::to_string(indexPaymentWay),
                                    engine::DateTime::minValue())
                : engine::DateTime::minValue();
}

void ButtonBuy::LastTimeFree(engine::DateTime value) {
    if (ItemShop* cell = Parent())
        PurchaseSave::Set(cell->Data().id + "_Time" + std::to_string(indexPaymentWay), value);
}

void ButtonBuy::resetDay() {
    if (_data.countFreeWatch < 1) return;
    const engine::DateTime now = TrovekUtility::Now();
    if (now.dayOfYear() != LastTimeFree().dayOfYear()) {
        // Count and time change in one commit: a new time saved without the zeroed count would
        // leave yesterday's used videos standing for the whole day.
        PurchaseSave::Commit([&] {
            CountFree(0);
            LastTimeFree(now);
        });
    }
}

void ButtonBuy::setData(const PaymentWay& data) {
    _data = data;
    hasData_ = true;
    // All parts are hidden first, so widgets beyond the price count and parts of the other payment
    // kind stay hidden: two prices on three widgets leave the third off.
    for (PriceItem& p : priceItems) p.Enable(false);
    if (engine::SceneObject* layer = layerAds.get()) layer->setActive(false);
    if (engine::Text* t = timeCountDownADS.get()) t->sceneObject().setActive(false);
    // The day's reset comes first, so a cell open across midnight draws the new day's count.
    resetDay();
    if (_data.paymentType == PaymentType::CurrencyExchange) {
        const size_t count = std::min(_data.prices.size(), priceItems.size());
        for (size_t i = 0; i < count; ++i) {
            const PriceConfig& price = _data.prices[i];
            PriceItem& widget = priceItems[i];
            const long long each = static_cast<long long>(amount(price));
            std::string id = price.item ? price.item->ID : "";
            // The id is lowered so that "Key" and "KEY" match too; tolower needs the unsigned
            // char, as a negative value is undefined for it.
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
            std::string text = std::to_string(countBuy * each);
            // Keys show stock against the cost of the units that can be bought now: 7 owned at 3
            // each with dynamicCount and countBuy 10 reads "7/6", where another item would read
            // "30".
            if (id.find("key") != std::string::npos)
                text = std::to_string(owned(price)) + "/" + std::to_string(CountBuy() * each);
            if (engine::Text* t = widget.price.get()) t->text(text);
            widget.Enable(true);
            if (engine::Image* image = widget.icon.get()) image->sprite(price.item ? price.item->Icon() : nullptr);
        }
    } else {
        // With 3 free videos and 1 used the overlay reads x2; at 3 used it gives way to the
        // countdown and the button stops taking presses.
        const int used = CountFree();
        const bool left = used < _data.countFreeWatch;
        if (engine::SceneObject* layer = layerAds.get()) layer->setActive(left);
        if (engine::Text* t = layerAdsText.get()) t->text("Free \nx" + std::to_string(_data.countFreeWatch - used));
        if (engine::Text* t = timeCountDownADS.get()) t->sceneObject().setActive(!left);
        if (auto* button = sceneObject().getComponent<engine::Button>()) button->interactable(left);
    }
    if (_data.countFreeWatch >= 1)
        if (engine::Text* t = availableWatch.get())
            t->text("Available \n Attempts: " + std::to_string(_data.countFreeWatch - CountFree()));
}

void ButtonBuy::Buy() { onBuy.invoke(*this); }

void ButtonBuy::BuySuccess() {
    if (hasData_) {
        PaymentWay way = _data;
        setData(way);
    }
}

double ButtonBuy::GetSecondsUntilMidnight() const {
    const engine::DateTime now = TrovekUtility::Now();
    return (now.date().addDays(1) - now).totalSeconds();
}

void ButtonBuy::onEnable() {
    // The contains test keeps a second enable from making one press raise onBuy twice.
    if (auto* button = sceneObject().getComponent<engine::Button>())
        if (!button->onClick.contains(this, &ButtonBuy::Buy)) button->onClick.add(this, &ButtonBuy::Buy);
    if (ItemShop* cell = Parent(); cell && cell->manualData) updateData = true;
}

void ButtonBuy::onDisable() {
    if (auto* button = sceneObject().getComponent<engine::Button>()) button->onClick.remove(this, &ButtonBuy::Buy);
}

void ButtonBuy::onUpdate() {
    engine::Text* t = timeCountDownADS.get();
    if (t && t->sceneObject().activeInHierarchy()) t->text(FormatCountDown(GetSecondsUntilMidnight()));
}

void ButtonBuy::onLateUpdate() {
    if (!updateData) return;
    // Cleared before the attempt, so a refresh that fails is not repeated each frame but waits for
    // the next request.
    updateData = false;
    if (refresh()) {
        PaymentWay way = _data;
        setData(way);
    }
}

void ButtonBuy::describe(engine::FieldList<ButtonBuy>& f) {
    f.field("countBuy", &ButtonBuy::countBuy);
    f.field("dynamicCount", &ButtonBuy::dynamicCount);
    f.field("indexPaymentWay", &ButtonBuy::indexPaymentWay);
    f.field("priceItems", &ButtonBuy::priceItems);
    f.field("layerAds", &ButtonBuy::layerAds);
    f.field("layerAdsText", &ButtonBuy::layerAdsText);
    f.field("timeCountDownADS", &ButtonBuy::timeCountDownADS);
    f.field("availableWatch", &ButtonBuy::availableWatch);
}

ENGINE_KIND(ButtonBuy);
