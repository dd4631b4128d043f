#include "engine/render/PlaceholderArt.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/DataError.h"
#include "engine/render/Sprite.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class PlaceholderArtTest : public testing_support::WorldTest {};

TEST_F(PlaceholderArtTest, DescribedIdsTakeTheirLookAndOthersAStableDefault) {
    AssetDatabase::current().loadText(R"({"$type": "PlaceholderArt",
        "sprites": [{"id": "IconCoin", "color": "#FFCC00", "shape": "Ellipse", "label": "coin"}],
        "models": [{"id": "BossModel", "color": "#802020", "shape": "Diamond", "scale": 1.8}],
        "clips": [{"id": "Hit", "pitch": 220, "seconds": 0.3}]})",
                                      "art.json");
    const PlaceholderLook& coin = PlaceholderArt::sprite("IconCoin");
    EXPECT_TRUE(coin.described);
    EXPECT_EQ(coin.shape, DrawShape::Ellipse);
    EXPECT_EQ(coin.label, "coin");
    EXPECT_EQ(coin.color, Color::fromHtml("#FFCC00").value());
    const PlaceholderLook& boss = PlaceholderArt::model("BossModel");
    EXPECT_EQ(boss.shape, DrawShape::Diamond);
    EXPECT_FLOAT_EQ(boss.scale, 1.8f);
    // The id is described as a model only; a sprite lookup with the same id must fall back to the
    // default.
    EXPECT_FALSE(PlaceholderArt::sprite("BossModel").described) << "sprites and models are apart";
    const PlaceholderTone hit = PlaceholderArt::clip("Hit");
    EXPECT_TRUE(hit.described);
    EXPECT_FLOAT_EQ(hit.pitch, 220.0f);
    EXPECT_FLOAT_EQ(hit.seconds, 0.3f);

    const PlaceholderLook& unknown = PlaceholderArt::sprite("NoSuchIcon");
    EXPECT_FALSE(unknown.described);
    EXPECT_EQ(unknown.shape, DrawShape::RoundedRect);
    EXPECT_TRUE(unknown.label.empty());
    // The default depends on the id alone, so computing it afresh through fallback gives the same
    // colour as the lookup.
    EXPECT_EQ(unknown.color, PlaceholderArt::fallback("NoSuchIcon").color) << "the same colour every run";
    EXPECT_NE(unknown.color, PlaceholderArt::sprite("OtherIcon").color);
    EXPECT_FALSE(PlaceholderArt::clip("Miss").described);
    EXPECT_GT(PlaceholderArt::clip("Miss").pitch, 0.0f);
}

TEST_F(PlaceholderArtTest, LaterAssetsOverrideAndLooksHeldFollowTheContent) {
    AssetDatabase::current().loadText(
        R"({"$type": "PlaceholderArt", "sprites": [{"id": "A", "color": "#FF0000"}, {"id": "B", "color": "#00FF00"}]})",
        "first.json");
    const PlaceholderLook& a = PlaceholderArt::sprite("A");
    // Looked up before any asset mentions it, so the default is what the reference shows at first.
    // The second asset then has to fill in this same object.
    const PlaceholderLook& late = PlaceholderArt::sprite("Late");
    EXPECT_EQ(a.color, Color::red());
    EXPECT_FALSE(late.described);

    AssetDatabase::current().loadText(R"({"$type": "PlaceholderArt", "sprites": [{"id": "A", "color": "#0000FF"},
        {"id": "Late", "color": "#FFFFFF", "label": "late"}]})",
                                      "second.json");
    // A look held by reference (a drawer's cache) sees the new content from the next lookup on.
    EXPECT_EQ(&a, &PlaceholderArt::sprite("A"));
    EXPECT_EQ(a.color, Color::blue());
    // Only "A" has been looked up since the load, yet this reference is up to date as well: one
    // lookup refreshes the looks already handed out.
    EXPECT_EQ(late.label, "late");
    EXPECT_EQ(PlaceholderArt::sprite("B").color, Color::green()) << "ids the later asset leaves alone stay";

    // A new world reads its own content.
    resetWorld();
    EXPECT_FALSE(PlaceholderArt::sprite("A").described);
    // The old reference outlives the world it came from and drops back to the default, as the new
    // world holds no description of "A".
    EXPECT_EQ(a.color, PlaceholderArt::fallback("A").color);
    EXPECT_FALSE(late.described);
}

TEST_F(PlaceholderArtTest, BadEntriesStopTheLoadNamingFileAndEntry) {
    // One faulty asset each, with the position and a piece of the message its error has to
    // contain.
    struct Case {
        const char* json;
        const char* path;  // where the error points
        const char* says;
    };
    // Positions count entries from 0, so /clips/1/pitch is the second clip. For a repeated id the
    // error points at the later entry (/models/2) and names the earlier one in its text. Zero is
    // refused for pitch and scale, and so is a negative length.
    const Case cases[] = {
        {R"({"$type": "PlaceholderArt", "sprites": [{"id": "Gem", "shape": "Hexagon"}]})", "/sprites/0/shape",
         "\"Gem\""},
        {R"({"$type": "PlaceholderArt", "clips": [{"id": "Hit", "seconds": -1}]})", "/clips/0/seconds", "negative"},
        {R"({"$type": "PlaceholderArt", "clips": [{"id": "Hit"}, {"id": "Zero", "pitch": 0}]})", "/clips/1/pitch",
         "\"Zero\""},
        {R"({"$type": "PlaceholderArt", "models": [{"id": "M"}, {"id": "N"}, {"id": "M"}]})", "/models/2",
         "also used by entry 0"},
        {R"({"$type": "PlaceholderArt", "sprites": [{"color": "#FFFFFF"}]})", "/sprites/0", "needs an id"},
        {R"({"$type": "PlaceholderArt", "models": [{"id": "Flat", "scale": 0}]})", "/models/0/scale", "\"Flat\""},
    };
    for (const Case& c : cases) {
        // Taken anew for every case, so a bad asset that leaves something behind is blamed on its
        // own entry.
        const size_t before = AssetDatabase::current().count();
        try {
            AssetDatabase::current().loadText(c.json, "art/Bad.json");
            // Reached only if the load did not throw, which would mean the fault went unnoticed.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "art/Bad.json");
            EXPECT_EQ(e.path(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(AssetDatabase::current().count(), before) << "nothing of a bad load stays";
    }
    // The same id in two assets is an override, not a fault.
    AssetDatabase::current().loadText(R"({"$type": "PlaceholderArt", "models": [{"id": "M"}]})", "one.json");
    EXPECT_NO_THROW(
        AssetDatabase::current().loadText(R"({"$type": "PlaceholderArt", "models": [{"id": "M"}]})", "two.json"));
}

// A sprite, model or clip the game ships without a look draws in a colour nobody chose.
TEST_F(PlaceholderArtTest, TheContentDescribesEverySpriteModelAndClipItShips) {
    AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    for (const Sprite* s : AssetDatabase::current().all<Sprite>())
        EXPECT_TRUE(PlaceholderArt::sprite(s->name()).described) << "sprite " << s->name();
    for (const ObjectTemplate* t : AssetDatabase::current().all<ObjectTemplate>()) {
        const std::string& name = t->name();
        // Only templates whose name ends in "Model" need a look: "BossModel" has 9 letters and is
        // compared from position 4. The length test comes first because size() - 5 would wrap
        // around for shorter names; "Model" alone does not count.
        const bool model = name.size() > 5 && name.compare(name.size() - 5, 5, "Model") == 0;
        if (!model) continue;
        EXPECT_TRUE(PlaceholderArt::model(name).described) << "model " << name;
    }
    for (const AudioClip* c : AssetDatabase::current().all<AudioClip>())
        EXPECT_TRUE(PlaceholderArt::clip(c->name()).described) << "clip " << c->name();
}

}  // namespace
