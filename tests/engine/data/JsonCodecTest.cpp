/*
 * Exercises the JSON codec and deep copying on described records. sample() fills a Save, which is
 * written by toJson or toJsonText and read back by fromJson or fromJsonText, and expectSame
 * compares the result with the source. Other tests pin down the written forms, the file and path
 * named by errors, the nesting limit, salvaging, and asset references, which are resolved through
 * an index placed in the DecodeContext. EveryKind is used to check that text written in one pass
 * equals text written from the Json tree. The last tests copy the same records in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/JsonCodec.h"
#include "support/WorldTest.h"

using namespace engine;

namespace codec_test {

// Written to JSON as integers. Reading takes a member's integer or its exact name and refuses
// others, such as 7 or "Talent".
enum class Feature { ALL = 0, CHALLENGE = 1, TALENT = 2, HERO = 3 };

// Per-stack data behind an interface, as saved records hold it.
struct IExtra {
    // Slot and Save own objects through pointers to this interface, so deleting them needs the
    // virtual destructor.
    virtual ~IExtra() = default;
    virtual int power() const = 0;
};

struct Instance : IExtra {
    int levelItem = 1;
    int rank = 0;
    bool isEquip = false;
    // Folds two fields into one number for comparing: levelItem 1 and rank 9 give 19.
    int power() const override { return levelItem * 10 + rank; }
    static void describe(FieldList<Instance>& f) {
        // IExtra has no fields to add; naming it as the base ties Instance to the interface
        // through which records hold it.
        f.base<IExtra>();
        f.field("levelItem", &Instance::levelItem);
        f.field("rank", &Instance::rank);
        f.field("isEquip", &Instance::isEquip);
    }
};

struct Boosted : Instance {
    float boost = 1.5f;
    // A constant, so equal power on two Boosted objects shows the kind but not the fields. The
    // round-trip test covers those by comparing the texts.
    int power() const override { return 1000; }
    static void describe(FieldList<Boosted>& f) {
        f.base<Instance>();
        f.field("boost", &Boosted::boost);
    }
};

struct Slot {
    std::string item;
    int quantity = 0;
    // Null is written as null. An object is written with "$type", which tells the reader the kind
    // to create behind the interface. The unique_ptr also makes Slot, and with it Save, movable
    // but not copyable.
    std::unique_ptr<IExtra> dataExtend;
    void* owner = nullptr;  // run-time only
    static void describe(FieldList<Slot>& f) {
        f.field("item", &Slot::item);
        f.field("quantity", &Slot::quantity);
        f.field("dataExtend", &Slot::dataExtend);
    }
};

struct Zone {
    int zoneIndex = 0;
    // The size is fixed: a list of four items is an error, and a zone without this field keeps
    // three times false.
    std::array<bool, 3> claimRewards{};
    static void describe(FieldList<Zone>& f) {
        f.field("zoneIndex", &Zone::zoneIndex);
        f.field("claimRewards", &Zone::claimRewards);
    }
};

struct Save {
    int BestZone = 0;
    float exp = 0;
    double offset = 0;
    std::string selectCharacter;
    std::vector<Zone> zones;
    std::vector<Slot> slots;
    std::map<std::string, int> levelSlotUpgrade;
    // JSON keys are text, so the integer keys are converted both ways, and a key such as "two" is
    // an error.
    std::map<int, bool> rewardDailyLong;
    // Iteration order is unspecified here, yet the written text is expected in key order, so the
    // writer cannot just follow the container.
    std::unordered_map<int, std::string> names;
    DateTime lastTimeEnergy;
    TimeSpan played;
    std::optional<int> chosen;
    std::vector<Feature> waiting;
    Vector3 spot;
    Color tint;
    AnimationCurve curve;
    std::shared_ptr<IExtra> shared;
    // Starts at 1 and not 0, so a test can tell a default that was kept from a value that was
    // zeroed.
    int levelTalent = 1;

    static void describe(FieldList<Save>& f) {
        f.field("BestZone", &Save::BestZone);
        f.field("exp", &Save::exp);
        f.field("offset", &Save::offset);
        f.field("selectCharacter", &Save::selectCharacter);
        f.field("zones", &Save::zones);
        f.field("slots", &Save::slots);
        f.field("levelSlotUpgrade", &Save::levelSlotUpgrade);
        f.field("rewardDailyLong", &Save::rewardDailyLong);
        f.field("names", &Save::names);
        f.field("lastTimeEnergy", &Save::lastTimeEnergy);
        f.field("played", &Save::played);
        f.field("chosen", &Save::chosen);
        // The written order follows these calls, not the member declarations: this member is
        // declared last in the class, yet levelTalent is the last key in the JSON.
        f.field("UnlockedFeatures", &Save::UnlockedFeatures);
        f.field("waiting", &Save::waiting);
        f.field("spot", &Save::spot);
        f.field("tint", &Save::tint);
        f.field("curve", &Save::curve);
        f.field("shared", &Save::shared);
        f.field("levelTalent", &Save::levelTalent);
    }
    // Lets the tests reach the private list; the const overload is for expectSame, which takes
    // const records.
    std::vector<Feature>& unlocked() { return UnlockedFeatures; }
    const std::vector<Feature>& unlocked() const { return UnlockedFeatures; }

private:
    std::vector<Feature> UnlockedFeatures;
};

class Icon : public Asset {
public:
    using Asset::Asset;
};

// Sets a reference beside plain data: a deep copy must keep the first pointing to the same asset
// and duplicate the second.
struct HoldsAsset {
    Ref<Icon> icon;
    std::vector<int> values;
    static void describe(FieldList<HoldsAsset>& f) {
        f.field("icon", &HoldsAsset::icon);
        f.field("values", &HoldsAsset::values);
    }
};

// An index over a fixed set of assets, standing in for the asset database.
class FixedIndex : public AssetIndex {
public:
    // Holds plain pointers and owns nothing, so the assets registered by a test must outlive the
    // decoding that uses the index.
    std::map<std::string, Object*> assets;
    // The id is turned into a std::string because this map, with its default comparison, cannot be
    // searched by string_view. Null means that the id is unknown; the decoder makes that an error
    // or an empty reference, depending on its context.
    Object* findAsset(std::string_view id) const override {
        auto it = assets.find(std::string(id));
        return it == assets.end() ? nullptr : it->second;
    }
};


// Every value kind the codec writes, for comparing the one-pass text with the tree's.
struct Leaf {
    std::vector<int> numbers;
    // Has three states that must stay apart in the text: absent, present but empty, and present
    // with content.
    std::optional<std::string> note;
    static void describe(FieldList<Leaf>& f) {
        f.field("numbers", &Leaf::numbers);
        f.field("note", &Leaf::note);
    }
};

struct EveryKind {
    bool flag = false;
    // C++ streams treat these two types as characters, which makes them a likely place for two
    // writers to disagree.
    int8_t tiny = 0;
    uint8_t byte = 0;
    char letter = 'a';
    long long big = 0;
    unsigned long long huge = 0;
    float f = 0;
    double d = 0;
    std::string text;
    Feature feature = Feature::ALL;
    DateTime when;
    TimeSpan span;
    Vector2 v2;
    Vector4 v4;
    Quaternion q;
    Color color;
    Rect rect;
    Bounds box;
    AnimationCurve curve;
    Gradient gradient;
    // vector<bool> yields proxy objects instead of bool references, so its elements cannot be
    // handled exactly like those of the other vectors.
    std::vector<bool> bits;
    std::vector<float> floats;
    std::array<int, 3> triple{};
    std::map<Feature, std::string> byFeature;
    std::map<std::string, Leaf> leaves;
    std::unordered_map<std::string, int> counts;
    std::optional<Leaf> maybe;
    std::vector<std::vector<Leaf>> nested;
    std::unique_ptr<IExtra> extra;
    // Held by its concrete type, whereas extra is held by interface; both ways of pointing to an
    // object are compared.
    std::shared_ptr<Instance> plain;
    Ref<Icon> icon;
    int shown = 0;

    static void describe(FieldList<EveryKind>& f) {
        f.field("flag", &EveryKind::flag);
        f.field("tiny", &EveryKind::tiny);
        f.field("byte", &EveryKind::byte);
        f.field("letter", &EveryKind::letter);
        f.field("big", &EveryKind::big);
        f.field("huge", &EveryKind::huge);
        f.field("f", &EveryKind::f);
        f.field("d", &EveryKind::d);
        f.field("text", &EveryKind::text);
        f.field("feature", &EveryKind::feature);
        f.field("when", &EveryKind::when);
        f.field("span", &EveryKind::span);
        f.field("v2", &EveryKind::v2);
        f.field("v4", &EveryKind::v4);
        f.field("q", &EveryKind::q);
        f.field("color", &EveryKind::color);
        f.field("rect", &EveryKind::rect);
        f.field("box", &EveryKind::box);
        f.field("curve", &EveryKind::curve);
        f.field("gradient", &EveryKind::gradient);
        f.field("bits", &EveryKind::bits);
        f.field("floats", &EveryKind::floats);
        f.field("triple", &EveryKind::triple);
        f.field("byFeature", &EveryKind::byFeature);
        f.field("leaves", &EveryKind::leaves);
        f.field("counts", &EveryKind::counts);
        f.field("maybe", &EveryKind::maybe);
        f.field("nested", &EveryKind::nested);
        f.field("extra", &EveryKind::extra);
        f.field("plain", &EveryKind::plain);
        f.field("icon", &EveryKind::icon);
        f.property("doubled", [](const EveryKind& k) { return k.shown * 2; });  // never written
    }
};

}  // namespace codec_test

ENGINE_ENUM_NAMES(codec_test::Feature, ALL, CHALLENGE, TALENT, HERO);
// The given text replaces the C++ name and is what "$type" holds in written data. Changing it
// makes existing JSON with the old name fail as an unknown kind.
ENGINE_KIND_NAMED(codec_test::Instance, "CodecTest.ItemInstance");
ENGINE_KIND_NAMED(codec_test::Boosted, "BoostedInstance");

using namespace codec_test;

namespace {

// Fills the fields mostly with values that differ from their defaults, so a field lost on the way
// shows up. The exact values are repeated as text in the test of the written forms; change both
// together.
Save sample() {
    Save s;
    s.BestZone = 4;
    // Has no exact binary form, so it shows whether the writer picks the shortest digits, 0.1, or
    // exposes the float's rounding.
    s.exp = 0.1f;
    s.offset = 86400.25;
    s.selectCharacter = "Knight";
    s.zones = {Zone{0, {true, false, true}}, Zone{1, {}}};
    Slot coin;
    coin.item = "Coin";
    coin.quantity = 500;
    Slot sword;
    sword.item = "Sword";
    sword.quantity = 1;
    auto boosted = std::make_unique<Boosted>();
    boosted->levelItem = 3;
    boosted->rank = 2;
    boosted->isEquip = true;
    boosted->boost = 2.0f;
    sword.dataExtend = std::move(boosted);
    // Slots cannot be copied, so they are moved in one at a time; a braced list, as used for
    // zones, would need copies.
    s.slots.push_back(std::move(coin));
    s.slots.push_back(std::move(sword));
    s.levelSlotUpgrade = {{"Weapon", 3}, {"Armor", 2}};
    // As numbers 2 comes before 10, as text "10" comes before "2", so these keys reveal which
    // order the writer uses.
    s.rewardDailyLong = {{2, true}, {10, false}};
    s.names = {{7, "seven"}, {-1, "minus"}};
    // The 250 milliseconds and the Local kind must both show in the text, as .2500000 and a
    // trailing L.
    s.lastTimeEnergy = DateTime(2024, 3, 9, 7, 5, 30, 250, DateTimeKind::Local);
    s.played = TimeSpan(1, 2, 3, 4, 500);
    s.chosen = 3;
    s.unlocked() = {Feature::TALENT, Feature::HERO};
    s.waiting = {Feature::CHALLENGE};
    s.spot = Vector3(1.5f, -2, 0.25f);
    s.tint = Color(0.5f, 0.25f, 1, 1);
    s.curve = AnimationCurve::linear(0, 0, 1, 2);
    s.curve.keys[1].outTangent = INFINITY;  // a step: infinities must survive
    auto shared = std::make_shared<Instance>();
    shared->rank = 9;
    s.shared = shared;
    s.levelTalent = 6;
    return s;
}

// An ASSERT failing here returns from this helper only, and the calling test goes on. The size
// checks are asserts because the loops after them index both lists by the length of a.
void expectSame(const Save& a, const Save& b) {
    EXPECT_EQ(a.BestZone, b.BestZone);
    // Floats are compared exactly, not within a tolerance: the digits written must read back to
    // the very same value.
    EXPECT_EQ(a.exp, b.exp);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.selectCharacter, b.selectCharacter);
    ASSERT_EQ(a.zones.size(), b.zones.size());
    for (size_t i = 0; i < a.zones.size(); ++i) {
        EXPECT_EQ(a.zones[i].zoneIndex, b.zones[i].zoneIndex);
        EXPECT_EQ(a.zones[i].claimRewards, b.zones[i].claimRewards);
    }
    ASSERT_EQ(a.slots.size(), b.slots.size());
    for (size_t i = 0; i < a.slots.size(); ++i) {
        EXPECT_EQ(a.slots[i].item, b.slots[i].item);
        EXPECT_EQ(a.slots[i].quantity, b.slots[i].quantity);
        // Both must be null or both set; after that, testing one of them is enough before
        // dereferencing the two.
        ASSERT_EQ(bool(a.slots[i].dataExtend), bool(b.slots[i].dataExtend));
        if (a.slots[i].dataExtend) {
            // Dereferencing inside typeid gives the type of the object itself, so a Boosted that
            // came back as a plain Instance fails here.
            EXPECT_EQ(typeid(*a.slots[i].dataExtend), typeid(*b.slots[i].dataExtend));
            EXPECT_EQ(a.slots[i].dataExtend->power(), b.slots[i].dataExtend->power());
        }
    }
    EXPECT_EQ(a.levelSlotUpgrade, b.levelSlotUpgrade);
    EXPECT_EQ(a.rewardDailyLong, b.rewardDailyLong);
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(a.lastTimeEnergy, b.lastTimeEnergy);
    EXPECT_EQ(a.lastTimeEnergy.kind(), b.lastTimeEnergy.kind());
    EXPECT_EQ(a.played, b.played);
    EXPECT_EQ(a.chosen, b.chosen);
    EXPECT_EQ(a.unlocked(), b.unlocked());
    EXPECT_EQ(a.waiting, b.waiting);
    EXPECT_EQ(a.spot, b.spot);
    EXPECT_EQ(a.tint.g, b.tint.g);
    ASSERT_EQ(a.curve.keys.size(), b.curve.keys.size());
    EXPECT_EQ(a.curve.keys[1].outTangent, b.curve.keys[1].outTangent);
    EXPECT_EQ(a.curve.evaluate(0.5f), b.curve.evaluate(0.5f));
    ASSERT_TRUE(b.shared);
    EXPECT_EQ(a.shared->power(), b.shared->power());
    EXPECT_EQ(a.levelTalent, b.levelTalent);
}

TEST(JsonCodec, ARecordRoundTripsThroughText) {
    const Save original = sample();
    const std::string text = toJsonText(original);
    Save loaded;
    fromJsonText(text, loaded, "save:MainGame");
    expectSame(original, loaded);
    // Writing again catches what expectSame does not compare, such as the boost of a Boosted or
    // the blue of tint.
    EXPECT_EQ(toJsonText(loaded), text);
}

TEST(JsonCodec, WritesTheDocumentedForms) {
    const Json j = toJson(sample());
    // Declared order, declared names.
    std::vector<std::string> keys;
    // Depends on Json keeping its keys in the order they were added; a sorted object would break
    // the two checks below.
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys.front(), "BestZone");
    EXPECT_EQ(keys.back(), "levelTalent");
    EXPECT_EQ(j["UnlockedFeatures"], Json::array({2, 3}));  // enums as their integers
    EXPECT_EQ(j["exp"].dump(), "0.1");                      // a float with its shortest digits
    EXPECT_EQ(j["rewardDailyLong"].dump(), R"({"2":true,"10":false})");  // int keys as text, in key order
    EXPECT_EQ(j["names"].dump(), R"({"-1":"minus","7":"seven"})");
    EXPECT_EQ(j["lastTimeEnergy"], "2024-03-09T07:05:30.2500000L");
    // TimeSpan(1, 2, 3, 4, 500) is one day, 2:03:04 and 500 milliseconds, with the fraction padded
    // to seven digits.
    EXPECT_EQ(j["played"], "1.02:03:04.5000000");
    // An empty pointer is written as null; the key is not left out.
    EXPECT_EQ(j["slots"][0]["dataExtend"], nullptr);
    EXPECT_EQ(j["slots"][1]["dataExtend"]["$type"], "BoostedInstance");
    EXPECT_EQ(j["slots"][1]["dataExtend"]["levelItem"], 3);
    // JSON has no number for infinity, so it is written as text and has to be turned back on
    // reading.
    EXPECT_EQ(j["curve"]["keys"][1]["outTangent"], "Infinity");
    EXPECT_EQ(j["zones"][0]["claimRewards"], Json::array({true, false, true}));
}

TEST(JsonCodec, MissingFieldsKeepTheirDefaults) {
    Save loaded;
    // Only keys that are present touch the record. A new list element starts from its own
    // defaults, so the slot without a quantity has 0.
    fromJsonText(R"({"BestZone": 2, "slots": [{"item": "Gem"}], "zones": [{"zoneIndex": 1}]})", loaded);
    EXPECT_EQ(loaded.BestZone, 2);
    EXPECT_EQ(loaded.levelTalent, 1);
    EXPECT_EQ(loaded.lastTimeEnergy, DateTime::minValue());
    ASSERT_EQ(loaded.slots.size(), 1u);
    EXPECT_EQ(loaded.slots[0].item, "Gem");
    EXPECT_EQ(loaded.slots[0].quantity, 0);
    EXPECT_EQ(loaded.zones[0].claimRewards, (std::array<bool, 3>{false, false, false}));
}

TEST(JsonCodec, ReadsFriendlierFormsTheWriterDoesNotUse) {
    Save loaded;
    // In the colour text each pair of hex digits is one channel in the order red, green, blue,
    // alpha: 80 is 128, giving 128/255 for green and alpha. The 3.0 is accepted for an integer
    // because it is whole.
    fromJsonText(R"({"waiting": ["HERO", 1], "spot": [1, 2, 3], "tint": "#FF800080", "BestZone": 3.0})", loaded);
    EXPECT_EQ(loaded.waiting, (std::vector<Feature>{Feature::HERO, Feature::CHALLENGE}));
    EXPECT_EQ(loaded.spot, Vector3(1, 2, 3));
    EXPECT_NEAR(loaded.tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(loaded.tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(loaded.BestZone, 3);
}

TEST(JsonCodec, AnUnknownFieldIsIgnoredWithOneLogLine) {
    LogCapture log;
    Save loaded;
    // "Bestzone" differs from the real field only in case, so a match ignoring case would
    // overwrite the 1 with 5.
    fromJsonText(R"({"BestZone": 1, "Bestzone": 5, "zones": [{"zoneIndex": 2, "extra": true}]})", loaded, "a.json");
    EXPECT_EQ(loaded.BestZone, 1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("a.json: /: unknown field \"Bestzone\" ignored"));
    EXPECT_TRUE(log.contains("a.json: /zones/0: unknown field \"extra\" ignored"));
}

TEST(JsonCodec, AValueOfTheWrongTypeNamesFileFieldAndExpectation) {
    struct Case {
        const char* json;
        const char* path;
        const char* expected;
    };
    // Paths run from the root "/" and count list items from 0. A key given twice is reported at
    // its object, not at the field; column 30 is the opening quote of the second "BestZone". 1e400
    // does not fit a double, so it already fails in parsing and has no path, while 1e300 parses
    // and fails only when stored in a float.
    const Case cases[] = {
        {R"({"BestZone": "four"})", "/BestZone", "expected an integer"},
        {R"({"BestZone": 2.5})", "/BestZone", "expected an integer"},
        {R"({"BestZone": 3000000000})", "/BestZone", "expected an integer from -2147483648 to 2147483647"},
        {R"({"zones": [{"zoneIndex": 0}, {"claimRewards": [true, 1]}]})", "/zones/1/claimRewards/1", "expected true or false"},
        {R"({"zones": [{"claimRewards": [true, true, true, true]}]})", "/zones/0/claimRewards", "at most 3 items"},
        {R"({"levelSlotUpgrade": []})", "/levelSlotUpgrade", "expected an object of keys"},
        {R"({"rewardDailyLong": {"two": true}})", "/rewardDailyLong/two", "is not an integer"},
        {R"({"lastTimeEnergy": "tomorrow"})", "/lastTimeEnergy", "expected a date-time text"},
        {R"({"slots": [{"dataExtend": {"$type": "Nope"}}]})", "/slots/0/dataExtend/$type", "unknown kind \"Nope\""},
        {R"({"slots": [{"dataExtend": {"levelItem": 1}}]})", "/slots/0/dataExtend", "needs \"$type\""},
        {R"({"waiting": ["Talent"]})", "/waiting/0", "expected a member of codec_test::Feature"},
        {R"({"waiting": [1, 7]})", "/waiting/1", "expected a member of codec_test::Feature"},
        {R"({"exp": 1e300})", "/exp", "expected a number within the range of a float"},
        {R"({"BestZone": 1, "zones": [], "BestZone": 2})", "/", "the key \"BestZone\" is given twice in one object, at line 1, column 30"},
        {R"({"zones": [{"zoneIndex": 0}, {"zoneIndex": 1, "zoneIndex": 2}]})", "/zones/1", "\"zoneIndex\" is given twice"},
        {R"({"offset": 1e400})", "", "not valid JSON at line 1, column 12"},
        {R"({"spot": {"x": "left"}})", "/spot/x", "expected a number"},
        {R"([1, 2])", "/", "expected an object, found a list"},
    };
    for (const Case& c : cases) {
        // A new record for each case, so nothing that an earlier failed decode may have stored
        // carries over.
        Save loaded;
        try {
            fromJsonText(c.json, loaded, "content/save.json");
            // Reached only when nothing was thrown; without it a case that decodes quietly would
            // pass.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "content/save.json");
            EXPECT_EQ(e.path(), c.path) << c.json;
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(JsonCodec, WholeNumbersOutOfRangeAreRefusedExactly) {
    // 2^63 and 2^64 are exact doubles just past the range; casting them would be undefined.
    long long s = 0;
    // The largest long long, 2^63 - 1, rounds up to 2^63 as a double, so a check of the form value
    // <= max would let this through.
    EXPECT_THROW(fromJson(Json(9223372036854775808.0), s), DataError);
    // The range is not symmetric: -2^63 is itself the minimum and has to be accepted.
    fromJson(Json(-9223372036854775808.0), s);
    EXPECT_EQ(s, std::numeric_limits<long long>::min());
    unsigned long long u = 0;
    EXPECT_THROW(fromJson(Json(18446744073709551616.0), u), DataError);
    // The value refused for the signed type above fits here, since the unsigned range runs up to
    // 2^64 - 1.
    fromJson(Json(9223372036854775808.0), u);
    EXPECT_EQ(u, 9223372036854775808ull);
    int i = 0;
    EXPECT_THROW(fromJson(Json(2147483648.0), i), DataError);
    fromJson(Json(2147483647.0), i);
    EXPECT_EQ(i, 2147483647);
}

// A record that contains a list of itself, so its decoding recurses as deep as the data goes.
struct Nest {
    std::vector<Nest> children;
    static void describe(FieldList<Nest>& f) { f.field("children", &Nest::children); }
};

TEST(JsonCodec, NestingDeeperThanTheLimitIsAnError) {
    const size_t deep = DecodeContext::MaxDepth + 50;
    // In text, while it is parsed, with the place.
    const std::string text = std::string(deep, '[') + std::string(deep, ']');
    try {
        parseJson(text, "deep.json");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("deep.json"), std::string::npos);
        // Each bracket takes one column, so the one that opens level 201 stands at column 201, and
        // parsing stops there without reading the rest.
        EXPECT_NE(std::string(e.what()).find("nested deeper than 200 levels at line 1, column 201"), std::string::npos)
            << e.what();
    }
    EXPECT_NO_THROW(parseJson(std::string(100, '[') + std::string(100, ']')));

    // A value built in memory, decoded into a recursive record.
    Json built = Json::object({{"children", Json::array()}});
    // Each pass wraps the value in a list and an object, so the result is deeper than the limit
    // whether or not both are counted. No text is parsed here, so the decoder has to enforce the
    // limit by itself.
    for (size_t i = 0; i < DecodeContext::MaxDepth; ++i) built = Json::object({{"children", Json::array({built})}});
    Nest nest;
    try {
        fromJson(built, nest, "built");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
}

TEST(JsonCodec, SalvagingSkipsOnlyTheUnreadableParts) {
    const char* text = R"({"BestZone": "four", "exp": 0.5, "zones": [{"zoneIndex": 1}, 3, {"zoneIndex": "x"}],
        "slots": [{"item": "sword", "quantity": 2, "dataExtend": {"$type": "Gone", "rank": 3}}],
        "rewardDailyLong": {"1": true, "two": true, "3": 5}, "lastTimeEnergy": "tomorrow", "levelTalent": 4})";
    Save loaded;
    // Differs from the default 0, so the check below can tell that the old value was kept and not
    // reset.
    loaded.BestZone = 1;
    DecodeContext context("save:MainGame");
    // Makes the decoder collect each error in context.problems and go on, where it would otherwise
    // throw at the first. The text must still be valid JSON, as parseJson runs before this context
    // is used.
    context.salvage = true;
    fromJson(parseJson(text), loaded, context);
    EXPECT_EQ(loaded.BestZone, 1);  // kept its value
    EXPECT_EQ(loaded.exp, 0.5f);
    ASSERT_EQ(loaded.zones.size(), 2u);  // the element 3 is dropped; the bad field of the last one is not
    EXPECT_EQ(loaded.zones[0].zoneIndex, 1);
    EXPECT_EQ(loaded.zones[1].zoneIndex, 0);
    ASSERT_EQ(loaded.slots.size(), 1u);
    EXPECT_EQ(loaded.slots[0].item, "sword");
    EXPECT_EQ(loaded.slots[0].quantity, 2);
    // The unknown kind costs only this pointer; the slot around it keeps its item and quantity.
    EXPECT_EQ(loaded.slots[0].dataExtend, nullptr);
    // Two entries are dropped for different reasons: the key "two" is not an integer, and the
    // value 5 is not a bool.
    EXPECT_EQ(loaded.rewardDailyLong, (std::map<int, bool>{{1, true}}));
    EXPECT_EQ(loaded.lastTimeEnergy, DateTime());
    EXPECT_EQ(loaded.levelTalent, 4);
    std::vector<std::string> paths;
    for (const auto& p : context.problems) paths.push_back(p.path());
    // Paths count positions in the source, not in the result: the zone reported at /zones/2 ends
    // up as zones[1], because the item before it was dropped.
    EXPECT_EQ(paths, (std::vector<std::string>{"/BestZone", "/zones/1", "/zones/2/zoneIndex", "/slots/0/dataExtend/$type",
                                               "/rewardDailyLong/two", "/rewardDailyLong/3", "/lastTimeEnergy"}));
}

TEST(JsonCodec, TextThatIsNotJsonNamesTheLine) {
    Save loaded;
    try {
        fromJsonText("{\n  \"BestZone\": 1,\n  oops\n}", loaded, "bad.json");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json: not valid JSON at line 3"), std::string::npos) << e.what();
    }
}

TEST(JsonCodec, AssetReferencesAreWrittenByIdAndResolvedThroughTheIndex) {
    Icon star("star");
    // The id differs from the name "star" in case, so the written "Star" can only have come from
    // the id.
    star.setId("Star");
    FixedIndex index;
    index.assets["Star"] = &star;

    HoldsAsset h;
    h.icon.reset(&star);
    const Json j = toJson(h);
    EXPECT_EQ(j["icon"], "Star");

    HoldsAsset back;
    DecodeContext context("x.json");
    context.assets = &index;
    fromJson(j, back, context);
    EXPECT_EQ(back.icon.get(), &star);

    DecodeContext missing("x.json");
    missing.assets = &index;
    // findAsset gives null for "Moon", and by default an unresolved id is an error.
    EXPECT_THROW(fromJson(Json{{"icon", "Moon"}}, back, missing), DataError);
    missing.lenientReferences = true;
    // The same id in the same context no longer throws; the reference is left empty.
    fromJson(Json{{"icon", "Moon"}}, back, missing);
    EXPECT_FALSE(back.icon);
    // Identity references never come from files.
    EXPECT_THROW(fromJson(toJson(h, JsonMode::Copy), back, missing), DataError);
}

TEST(JsonCodec, OnePassTextIsTheTreesTextForEveryKind) {
    Icon star("star");
    // The quotes put the escaping of reference ids to the test, not just that of ordinary strings.
    star.setId("Star \"bright\"");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // Changes a default EveryKind. Some of these capture star or inf by reference, so they
        // must run inside this test.
        std::function<void(EveryKind&)> fill;
    };
    const std::vector<Case> cases = {
        {"defaults", [](EveryKind&) {}},
        {"escapes and text",
         [](EveryKind& k) {
             // JSON demands escapes for the quote, the backslash and characters below 0x20, but
             // not for the slash or 0x7f; both writers must make the same choice for those.
             k.text = "quote\" back\\ slash/ \n\t\b\f\r \x01\x1f\x7f end";
             // The braces leave numbers empty, and the note is present with no text, which must
             // not be written as null.
             k.leaves["key \"with\" \\ escapes\n"] = Leaf{{}, std::string("")};
             k.counts = {{"b", 2}, {"a", 1}, {"", 0}};
         }},
        {"non-ASCII and malformed UTF-8",
         [](EveryKind& k) {
             // Holds valid UTF-8 sequences of two, three and four bytes.
             k.text = "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8e\xb2";
             // 0xff and 0xfe never occur in UTF-8, and the final 0xc3 opens a two-byte sequence
             // that the end of the key cuts short.
             k.leaves["\xff\xfe broken \xc3"] = Leaf{};
         }},
        {"numbers at their edges",
         [&](EveryKind& k) {
             k.tiny = -128;
             k.byte = 255;
             k.letter = '\x7f';
             k.big = std::numeric_limits<long long>::min();
             k.huge = std::numeric_limits<unsigned long long>::max();
             k.f = 0.1f;
             k.d = 5e-324;
             // Covers negative zero, infinities and NaN, which have no JSON number, the smallest
             // and largest floats, and sizes where a writer may switch to an exponent. 16777216 is
             // 2^24, beyond which a float cannot hold every whole number.
             k.floats = {-0.0f, 3.0f, 1e20f, 1e-7f, 16777216.0f, std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min(), 123456.789f, -2.5f, inf, -inf,
                         std::numeric_limits<float>::quiet_NaN(), 9.0e15f, 1e15f};
             k.v2 = {1e-5f, -1e16f};
             k.rect = {0.3f, 0.0f, 1e10f, 0.5f};
         }},
        {"doubles",
         [](EveryKind& k) {
             // The sum is not the double nearest to 0.3, so it needs 17 digits:
             // 0.30000000000000004.
             k.d = 0.1 + 0.2;
             k.f = -0.0f;
             // Minus one day plus one millisecond is -23:59:59.999, a negative span with no whole
             // day left.
             k.span = TimeSpan(-1, 0, 0, 0, 1);
             k.when = DateTime(2024, 3, 9, 7, 5, 30, 250, DateTimeKind::Utc);
         }},
        {"empty containers and absent values",
         [](EveryKind& k) {
             k.maybe = Leaf{};
             // An empty inner list beside one holding an empty record: the brackets and commas
             // must be right at both levels.
             k.nested = {{}, {Leaf{}}};
             k.plain = nullptr;
             k.curve.keys.clear();
             k.gradient.colorKeys.clear();
         }},
        {"nested records, kinds and references",
         [&](EveryKind& k) {
             k.flag = true;
             k.feature = Feature::HERO;
             // Given as 2 then 1, but std::map sorts by the enum's value, so CHALLENGE is written
             // first.
             k.byFeature = {{Feature::TALENT, "t"}, {Feature::CHALLENGE, "c"}};
             k.maybe = Leaf{{1, -2, 3}, std::string("inner")};
             k.nested = {{Leaf{{4}, std::nullopt}, Leaf{{}, std::string("x")}}, {}};
             auto boosted = std::make_unique<Boosted>();
             boosted->boost = 0.7f;
             k.extra = std::move(boosted);
             k.plain = std::make_shared<Instance>();
             k.icon.reset(&star);
             k.bits = {true, false, true};
             k.triple = {1, 2, 3};
             k.v4 = {1, 2, 3, 0.25f};
             k.q = {0, 0.7071068f, 0, 0.7071068f};
             k.color = {1, 0.5f, 0.2f, 0.1f};
             k.box = Bounds(Vector3(1, 2, 3), Vector3(0.5f, 0.5f, 0.5f));
             k.curve = AnimationCurve::linear(0, 0, 1, 2);
             k.curve.keys[1].outTangent = INFINITY;
             k.curve.postWrapMode = WrapMode::PingPong;
             k.gradient.colorKeys = {{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}};
             k.gradient.alphaKeys = {{1, 0}, {0.5f, 1}};
             k.gradient.mode = GradientMode::Fixed;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EveryKind k;
        c.fill(k);
        // The left side writes text straight from the record; the right side builds a Json tree
        // first and prints that.
        EXPECT_EQ(toJsonText(k), writeJson(toJson(k)));
        // Both modes are needed because they write asset references differently.
        for (JsonMode mode : {JsonMode::Save, JsonMode::Copy}) {
            EncodeContext context(mode);
            std::string text = "[0,";  // appends after what the buffer holds
            appendJsonText(k, text, context);
            EXPECT_EQ(text, "[0," + writeJson(toJson(k, mode)));
        }
    }
    // The richer record of the codec tests, and a bare value of each shape.
    EXPECT_EQ(toJsonText(sample()), writeJson(toJson(sample())));
    EXPECT_EQ(toJsonText(std::string("a\"b")), R"("a\"b")");
    EXPECT_EQ(toJsonText(std::vector<int>{}), "[]");
    EXPECT_EQ(toJsonText(std::map<std::string, int>{}), "{}");
    // An empty optional becomes null, unlike the empty list and map above, which keep their
    // brackets.
    EXPECT_EQ(toJsonText(std::optional<int>{}), "null");
    EXPECT_EQ(toJsonText(0.5f), "0.5");
}

TEST(DeepCopy, SharesNothingMutableAndKeepsKindsAndReferences) {
    Icon star("star");
    Save original = sample();
    Save copy = deepCopy(original);
    expectSame(original, copy);
    // Equal content is already established; different addresses show that the copy owns its
    // objects instead of sharing them.
    EXPECT_NE(copy.slots[1].dataExtend.get(), original.slots[1].dataExtend.get());
    EXPECT_NE(copy.shared.get(), original.shared.get());
    copy.zones[0].zoneIndex = 99;
    // The cast relies on sample() putting a Boosted in the second slot, which expectSame has just
    // confirmed for the copy.
    static_cast<Boosted&>(*copy.slots[1].dataExtend).rank = 7;
    EXPECT_EQ(original.zones[0].zoneIndex, 0);
    EXPECT_EQ(static_cast<Boosted&>(*original.slots[1].dataExtend).rank, 2);

    // Run-time-only members start afresh; assets stay the same objects.
    original.slots[0].owner = &original;
    EXPECT_EQ(deepCopy(original.slots[0]).owner, nullptr);
    HoldsAsset h;
    h.icon.reset(&star);
    h.values = {1, 2};
    HoldsAsset hc = deepCopy(h);
    EXPECT_EQ(hc.icon.get(), &star);
    EXPECT_EQ(hc.values, h.values);
}

TEST(DeepCopy, ClonesAPrototypeAsItsOwnKind) {
    Boosted prototype;
    prototype.levelItem = 4;
    prototype.boost = 3.0f;
    // The result is typed as the interface, so only the typeid check shows that a Boosted was made
    // and not some other kind.
    std::unique_ptr<IExtra> clone = cloneObject<IExtra>(prototype);
    ASSERT_EQ(typeid(*clone), typeid(Boosted));
    EXPECT_EQ(static_cast<Boosted&>(*clone).levelItem, 4);
    EXPECT_EQ(static_cast<Boosted&>(*clone).boost, 3.0f);

    Instance target;
    // The cast picks the source type, so the copy goes by the fields of Instance, which are the
    // ones target has. Its levelItem starts at 1, so 4 proves the copy.
    copyFields(static_cast<const Instance&>(prototype), target);
    EXPECT_EQ(target.levelItem, 4);
}

}  // namespace
