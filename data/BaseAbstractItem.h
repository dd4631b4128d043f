#pragma once
// Base of every data asset (currencies, equipment, weapons, stats, attributes, fighter kinds,
// abilities, effects, categories...): a string `ID` that is the lookup key, an optional
// category and, per named state, display names, descriptions, icons and model templates.
// Items are loaded with the game and shared; nothing copies them at run time. Ids compare
// byte-wise everywhere.
//
// A new item has one entry with state "Default" and no value in each of the four lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DictionaryObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Sprite.h"

class CategoryItem;

class BaseAbstractItem : public engine::Asset {
public:
    BaseAbstractItem();

    // Authoring-time switch of the enable hook; no effect while the game runs.
    inline static bool preventAddCollection = false;

    std::string menuName;
    std::string ID;
    std::vector<DictionaryLocalizeString> Names;
    std::vector<DictionaryLocalizeString> Descriptions;
    std::vector<DictionarySprite> Icons;
    std::vector<DictionarySceneObject> Models;
    engine::Ref<CategoryItem> categoryItem;

    // The asset database registers data assets under their own ID.
    std::string id() const override;

    virtual std::string ToString() const { return ID; }
    // Ordinal comparison of the ids (negative, zero, positive); an absent other sorts first.
    virtual int CompareTo(const BaseAbstractItem* other) const;
    // Sub-items of composite items (abilities); none here.
    virtual std::vector<BaseAbstractItem*> GetAllSubItem() const { return {}; }
    // The value of the first icon entry; null when there is none.
    virtual engine::Sprite* Icon() const;
    // The text of the first description entry; "" when there is none.
    virtual std::string Description() const;

    // The text of the first name entry; "null" when there are no names.
    std::string Name() const;
    // The value of the first model entry; null when there is none.
    engine::ObjectTemplate* Model() const;

    // The icon entry at that index; null outside the list.
    engine::Sprite* GetIcon(int index) const;
    // The first icon whose state matches, else the first icon; null when there are none.
    engine::Sprite* GetIcon(std::string_view state) const;
    // The first icon entry (the entry itself) whose state matches; null when none, no fall-back.
    const DictionarySprite* GetIconDict(std::string_view state) const;
    // As GetIcon(state), over the models.
    engine::ObjectTemplate* GetModel(std::string_view state) const;
    // The first description whose state matches; with haveFallBack the first description
    // when none does; nullopt when nothing is found.
    std::optional<std::string> GetDescription(std::string_view state, bool haveFallBack) const;

    // The number written by the digits at the end of ID ("Sword12" gives 12, leading zeros
    // ignored); 0 when the id does not end in a digit, is empty or is digits only. A run too
    // long for 32 bits gives the largest 32-bit number.
    int GetNumberEndID() const;

    // Authoring-time hooks: nothing while the game runs; ChangeCategory re-sorts the database.
    void UpdateDatabase() {}
    void ChangeCategory();

    static void describe(engine::FieldList<BaseAbstractItem>& f);
};
