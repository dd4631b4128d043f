/*
 * Checks how an AssetReference becomes a typed object, both through the load helpers and through
 * RPG_AssetSelector. The fixture fills the asset database with two templates and one asset of
 * another type, which the tests then look up by name. A reference keeps the handle of its load, so
 * later calls on it reuse that load. A synchronous call finishes the load before returning, while
 * one begun with loadAsync stays pending until a step or a synchronous call completes it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/SceneObject.h"
#include "framework/AssetRefExtension.h"
#include "framework/AssetRefSupport.h"
#include "framework/RPG_AssetSelector.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// An asset that is not an ObjectTemplate, used to make a load succeed while the requested type
// does not match.
class Palette : public Asset {};

// A blackboard kept as an ordered list rather than a map, so that one name can occur twice. It
// holds plain pointers and does not own the objects.
class Board : public IBlackBoard {
public:
    std::vector<std::pair<std::string, Object*>> elements;
    std::vector<std::string> AllElement() const override {
        std::vector<std::string> names;
        for (const auto& e : elements) names.push_back(e.first);
        return names;
    }
    // The first entry with the name wins, whatever its type; an unknown name gives null.
    Object* GetObjetValue(std::string_view name) const override {
        for (const auto& e : elements)
            if (e.first == name) return e.second;
        return nullptr;
    }
};

class AssetReferenceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        bullet = &addTemplate("Bullet");
        rocket = &addTemplate("Rocket");
        palette = &assets().create<Palette>("Palette");
    }
    AssetDatabase& assets() { return AssetDatabase::current(); }
    // The scene object serves only as the source for the capture and is destroyed afterwards, so
    // tests work with the template held by the database.
    ObjectTemplate& addTemplate(const std::string& name) {
        SceneObject& o = SceneObject::create(name);
        ObjectTemplate& t = assets().add(ObjectTemplate::capture(o, name));
        Object::destroy(&o);
        return t;
    }
    ObjectTemplate* bullet = nullptr;
    ObjectTemplate* rocket = nullptr;
    Palette* palette = nullptr;
};

TEST_F(AssetReferenceTest, ASynchronousLoadStartsOrFinishesTheReferencesOwnLoad) {
    AssetReference fresh("Bullet");
    EXPECT_EQ(AssetRefExtension::LoadAssets<ObjectTemplate>(fresh), bullet);
    ASSERT_TRUE(fresh.handle().isValid());
    EXPECT_TRUE(fresh.handle().isDone());
    const AssetLoadHandle kept = fresh.handle();
    // A different helper class is used on the same reference, which shows that the finished load
    // belongs to the reference and not to the helper.
    EXPECT_EQ(AssetRefSupport::LoadAssets<ObjectTemplate>(fresh), bullet);
    EXPECT_TRUE(fresh.handle() == kept);  // the done load is reused, not started again

    AssetReference pending("Rocket");
    pending.loadAsync();
    EXPECT_FALSE(pending.handle().isDone());
    // The load is still pending here, and no step runs before the check: the synchronous call
    // itself completes it.
    EXPECT_EQ(RPG_AssetSelector::LoadAsset<ObjectTemplate>(pending), rocket);
    EXPECT_TRUE(pending.handle().isDone());

    AssetReference nothing("Missing");
    EXPECT_EQ(AssetRefExtension::LoadAssets<ObjectTemplate>(nothing), nullptr);
    EXPECT_TRUE(nothing.handle().failed());
    EXPECT_EQ(log().count(LogLevel::Error), 1u);  // the database's own line; absent is no type error
}

TEST_F(AssetReferenceTest, AnAssetOfAnotherTypeIsAnAbsentResultWithALogLine) {
    AssetReference wrong("Palette");
    EXPECT_EQ(AssetRefExtension::LoadAssets<ObjectTemplate>(wrong), nullptr);
    EXPECT_EQ(log().count(LogLevel::Error), 1u);
    // The load itself succeeded and only the conversion failed, so the log line names the asset
    // and the same reference can still be read as a plain Asset.
    EXPECT_TRUE(log().containsSubstring("\"Palette\""));
    // The base type still reads it.
    EXPECT_EQ(AssetRefExtension::LoadAssets<Asset>(wrong), palette);

    std::vector<ObjectTemplate*> got;
    AssetRefExtension::LoadAsyncAssets<ObjectTemplate>(wrong, [&](ObjectTemplate* t) { got.push_back(t); });
    // The load is already done, so the callback has run without a step. It is called with null
    // rather than skipped, and the mismatch is logged a second time.
    EXPECT_EQ(got, (std::vector<ObjectTemplate*>{nullptr}));
    EXPECT_EQ(log().count(LogLevel::Error), 2u);
}

TEST_F(AssetReferenceTest, TheCallbackRunsAtOnceForADoneLoadAndOnCompletionOtherwise) {
    std::vector<std::string> calls;
    // The returned callback refers to the local list of calls, so it must not run after this test
    // ends; the name is copied as a pointer to a literal.
    auto note = [&](const char* who) {
        return std::function<void(ObjectTemplate*)>([&calls, who](ObjectTemplate* t) {
            calls.push_back(std::string(who) + ":" + (t ? t->name() : "none"));
        });
    };

    AssetReference done("Bullet");
    AssetRefExtension::LoadAssets<ObjectTemplate>(done);
    AssetRefExtension::LoadAsyncAssets<ObjectTemplate>(done, note("done"));
    EXPECT_EQ(calls, (std::vector<std::string>{"done:Bullet"}));  // before returning

    AssetReference fresh("Rocket");
    AssetRefExtension::LoadAsyncAssets<ObjectTemplate>(fresh, note("fresh"));
    AssetReference pending("Bullet");
    // This load is started before the callback is attached, unlike the fresh one, where
    // LoadAsyncAssets starts it. Both must report on the next step, in the order in which they
    // were set up.
    pending.loadAsync();
    AssetRefExtension::LoadAsyncAssets<ObjectTemplate>(pending, note("pending"));
    AssetReference silent("Rocket");
    AssetRefExtension::LoadAsyncAssets<ObjectTemplate>(silent, {});
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(fresh.handle().isValid());
    EXPECT_TRUE(silent.handle().isValid());  // an empty callback still starts the load

    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"done:Bullet", "fresh:Rocket", "pending:Bullet"}));
    step();
    EXPECT_EQ(calls.size(), 3u);  // each handler ran once
}

TEST_F(AssetReferenceTest, TheSelectorPicksItsTemplateByMode) {
    using Mode = RPG_AssetSelector::ModeBlackBoard;
    // "Tint" is listed first as a palette and then as a template, so a lookup that searched on for
    // a matching type would wrongly find the bullet.
    Board board;
    board.elements = {{"Shot", rocket}, {"Tint", palette}, {"Tint", bullet}};

    struct Case {
        Mode mode;
        const char* variable;
        const char* reference;
        bool withBoard;
        ObjectTemplate* expected;
    };
    // The configured value is the bullet in each case, so a rocket can only come from the board or
    // the reference. With no board, BlackBoard mode falls back to the value; with a board, a
    // missing or mistyped variable gives null and does not fall back.
    const Case cases[] = {
        {Mode::Normal, "", "", true, bullet},
        {Mode::Normal, "", "", false, bullet},
        {Mode::BlackBoard, "Shot", "", true, rocket},
        {Mode::BlackBoard, "Shot", "", false, bullet},
        {Mode::BlackBoard, "Missing", "", true, nullptr},
        {Mode::BlackBoard, "Tint", "", true, nullptr},  // the first "Tint" decides and is no template
        {Mode::AssetRef, "", "Rocket", true, rocket},
        // Without a blackboard the configured value is used and nothing is loaded.
        {Mode::AssetRef, "", "Rocket", false, bullet},
    };
    for (const Case& c : cases) {
        RPG_AssetSelector selector;
        selector.useBlackboard = c.mode;
        selector.blackBoardVariable = c.variable;
        selector.assetReference.key(c.reference);
        selector.value = bullet;
        EXPECT_EQ(selector.GetObjet(c.withBoard ? &board : nullptr), c.expected)
            << int(c.mode) << " " << c.variable << " board " << c.withBoard;
        // An invalid handle shows that the reference was never asked to load, not merely that its
        // result was ignored.
        if (c.mode == Mode::AssetRef && !c.withBoard) {
            EXPECT_FALSE(selector.assetReference.handle().isValid());
        }
    }
}

TEST_F(AssetReferenceTest, TheSelectorReadsFromContentByFieldAndMemberName) {
    RPG_AssetSelector selector;
    // The mode is written as its enumerator name, while the reference and the value are both plain
    // asset names: the first is stored as a key, the second is resolved to the template.
    fromJsonText(R"({"useBlackboard": "AssetRef", "blackBoardVariable": "Shot", "assetReference": "Rocket",
                     "value": "Bullet"})",
                 selector);
    EXPECT_EQ(selector.useBlackboard, RPG_AssetSelector::ModeBlackBoard::AssetRef);
    EXPECT_EQ(selector.blackBoardVariable, "Shot");
    EXPECT_EQ(selector.assetReference.key(), "Rocket");
    EXPECT_EQ(selector.value.get(), bullet);
    // An empty board is enough: AssetRef mode needs a board to be present but reads no variable
    // from it. Getting the rocket, not the bullet, shows that the reference was used.
    Board empty;
    EXPECT_EQ(selector.GetObjet(&empty), rocket);
}

}  // namespace
