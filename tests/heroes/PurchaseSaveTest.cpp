// A purchase's save the disk refuses: the change stays in the run and reaches the file only
// together with its keys, at the next save of anything, the record's own save included.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/ItemJournal.h"
#include "data/inventory/Inventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/storage/SaveStore.h"
#include "heroes/PurchaseSave.h"
#include "support/WorldTest.h"

namespace {

class PurchaseSaveTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "trovek-purchase-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::SaveStore::setCurrent(engine::SaveStore::open(folder / "trovek.db"));
        auto& assets = engine::AssetDatabase::current();
        assets.loadFolder(TROVEK_CONTENT_DIR);
        assets.find<engine::ObjectTemplate>("GameManager")->instantiate();
        step();
        record().RaiseChanged();  // a player who has saved once
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        std::filesystem::remove_all(folder);
    }

    GameDataVariable& record() { return *GlobalVariables::Instance()->gameDataVariable; }
    int gems() { return GlobalVariables::Instance()->Gem(); }

    // What a new process would find in the file: the gems, the counter, the journal's balance.
    struct OnDisk {
        int gems = 0;
        int counter = 0;
        std::string journal;
    };
    OnDisk onDisk() {
        auto store = engine::SaveStore::open(folder / "trovek.db");
        GameData saved = store->load("MainGame", GameData{});
        OnDisk out;
        for (const auto& slot : saved.mainGameInventory->slots)
            if (slot && slot->item == "Gem") out.gems += slot->quantity;
        out.counter = store->load("Offer0", 0);
        out.journal = ItemJournal::Check(*store, ItemJournal::TotalsOf(saved));
        return out;
    }

    // A grant big enough to need new pages of the file, and its counter.
    bool buy() {
        return PurchaseSave::Commit([&] {
            GameManager::AddItem("Gem", "Currency", 50, "Shop");
            record().value().mainGameInventory->slots.push_back(
                std::make_shared<SlotInventory>(std::string(200000, 'x'), "Currency", 1));
            PurchaseSave::Set("Offer0", PurchaseSave::Get("Offer0", 0) + 1);
        });
    }

    std::filesystem::path folder;
};

TEST_F(PurchaseSaveTest, ARefusedPurchaseLandsWithItsCounterAtTheNextSaveOrNotAtAll) {
    // The record's own save, and the plain save of another key.
    const struct {
        const char* name;
        void (*save)();
    } nextSaves[] = {
        {"the record's save", [] { GlobalVariables::Instance()->gameDataVariable->RaiseChanged(); }},
        {"another key's save", [] { engine::SaveStore::current().save("Other", 1); }},
    };
    for (const auto& next : nextSaves) {
        SCOPED_TRACE(next.name);
        const int before = gems();
        const int counterBefore = PurchaseSave::Get("Offer0", 0);
        engine::SaveStore::current().database().limitPages(1);  // the disk is full
        EXPECT_FALSE(buy()) << "a refused write is not reported as stored";
        // The run goes on with the purchase: a second one would count from it.
        EXPECT_EQ(gems(), before + 50);
        EXPECT_EQ(PurchaseSave::Get("Offer0", 0), counterBefore + 1);
        // Killed now: none of it is on disk.
        OnDisk killed = onDisk();
        EXPECT_EQ(killed.gems, before);
        EXPECT_EQ(killed.counter, counterBefore);
        EXPECT_EQ(killed.journal, "");

        engine::SaveStore::current().database().limitPages(0);
        next.save();
        OnDisk landed = onDisk();
        EXPECT_EQ(landed.gems, before + 50);
        EXPECT_EQ(landed.counter, counterBefore + 1) << "the grant landed without its counter";
        EXPECT_EQ(landed.journal, "");
        EXPECT_TRUE(engine::SaveStore::current().status().unsaved.empty());
    }
    EXPECT_TRUE(buy()) << "with room on the disk the purchase is stored";
    EXPECT_EQ(onDisk().counter, 3);
}

}  // namespace
