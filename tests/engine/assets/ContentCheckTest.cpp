// Loads every file of the game's content folder; a bad file fails with its name and field.

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "support/WorldTest.h"

namespace {

class ContentCheck : public testing_support::WorldTest {};

TEST_F(ContentCheck, EveryContentFileLoads) {
    try {
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    } catch (const engine::DataError& e) {
        FAIL() << e.what();
    }
    // Unknown fields are typing mistakes in content: each one is reported.
    for (const auto& line : log().lines())
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
