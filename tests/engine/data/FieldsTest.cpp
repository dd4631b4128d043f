/*
 * Exercises run-time descriptions of record members: each record lists its members in a static
 * describe, descriptionOf turns that list into a Description, and the tests read and write members
 * through it by name. Values go in and out as exact types, as text and as doubles, and each route
 * has its own way of refusing a bad request. The kind registrations at namespace scope let Item
 * and Mover be looked up by a dotted name. The last test needs a world, because it follows a
 * binding past the destruction of its target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/data/Fields.h"
#include "engine/data/MemberBinding.h"
#include "engine/data/TransformFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace fields_test {

// The gap before Epic matters: 3 is a number without a member, and 5 shows that values are used,
// not positions in the list.
enum class Rarity { Common = 0, Rare = 1, Epic = 5 };

struct BaseRecord {
    virtual ~BaseRecord() = default;
    std::string id = "base";
    int level = 1;
    static void describe(FieldList<BaseRecord>& f) {
        f.field("id", &BaseRecord::id);
        f.field("level", &BaseRecord::level);
    }
};

// Mixes inherited, enum, list, date, private and computed fields, so one record serves nearly all
// the field tests.
struct Item : BaseRecord {
    float weight = 0.5f;
    Rarity rarity = Rarity::Common;
    std::vector<int> slots;
    DateTime lastUsed;
    int cache = 0;  // run-time only, not described

    int secret() const { return hidden; }
    static void describe(FieldList<Item>& f) {
        // Must come first: the fields are listed in the order of these calls, and the order test
        // expects id and level ahead of weight.
        f.base<BaseRecord>();
        f.field("weight", &Item::weight);
        f.field("rarity", &Item::rarity);
        f.field("slots", &Item::slots);
        f.field("lastUsed", &Item::lastUsed);
        // Naming the private member compiles because describe is itself a member of Item; a free
        // function could not form this pointer.
        f.field("hidden", &Item::hidden);
        // Stored in level, not in a member of its own. Setting 10 leaves level at 5; setting 11
        // also leaves 5, by integer division, and then reads back as 10.
        f.property("doubled", [](const Item& i) { return i.level * 2; }, [](Item& i, int v) { i.level = v / 2; });
    }

private:
    int hidden = 7;
};

// Declares nothing of its own: the base's fields serve it.
struct PlainItem : Item {};

struct Twice {
    int a = 0;
    static void describe(FieldList<Twice>& f) {
        f.field("a", &Twice::a);
        f.field("a", &Twice::a);
    }
};

class Mover : public Component {
public:
    Vector3 offset;
    Color tint;
    float speed = 1;
    int steps = 0;
    static void describe(FieldList<Mover>& f) {
        f.field("offset", &Mover::offset);
        f.field("tint", &Mover::tint);
        f.field("speed", &Mover::speed);
        f.field("steps", &Mover::steps);
    }
    // The body is empty, but the override counts: the kind test expects the hook mask of Mover to
    // be exactly Update.
    void onUpdate() override {}
};

}  // namespace fields_test

// These names are what text input is matched against, with case: "Epic" is accepted for rarity and
// "epic" is refused.
ENGINE_ENUM_NAMES(fields_test::Rarity, Common, Rare, Epic);
ENGINE_KIND(fields_test::Item);
ENGINE_KIND(fields_test::Mover);

using namespace fields_test;

namespace {

// Keeps the description's order, so comparing two results checks the order as well as the members.
std::vector<std::string> names(const Description& d) {
    std::vector<std::string> out;
    for (const auto& f : d.fields()) out.push_back(f->name());
    return out;
}

TEST(Fields, ListsBaseFieldsFirstInDeclaredOrderWithPrivateMembers) {
    const Description& d = descriptionOf<Item>();
    EXPECT_EQ(names(d), (std::vector<std::string>{"id", "level", "weight", "rarity", "slots", "lastUsed", "hidden",
                                                  "doubled"}));
    Item item;
    EXPECT_EQ(d.find("hidden")->get<int>(&item), 7);
    EXPECT_EQ(d.find("level")->kind(), ValueKind::Integer);
    EXPECT_EQ(d.find("slots")->kind(), ValueKind::List);
    EXPECT_EQ(d.find("slots")->elementKind(), ValueKind::Integer);
    EXPECT_TRUE(d.find("doubled")->isProperty());
    // A property can be found by name like a field, but it is not marked for serialising.
    EXPECT_FALSE(d.find("doubled")->serialised());
    EXPECT_EQ(d.find("cache"), nullptr);

    // PlainItem inherits a describe that takes FieldList<Item>, so descriptionOf has to accept a
    // list typed for the base class.
    EXPECT_EQ(names(descriptionOf<PlainItem>()), names(d));
    EXPECT_TRUE(descriptionOf<PlainItem>().derivesFrom(typeid(BaseRecord)));
}

TEST(Fields, BaseFieldsReachTheBaseSubobject) {
    Item item;
    const FieldInfo* level = descriptionOf<Item>().find("level");
    level->set<int>(&item, 9);
    EXPECT_EQ(item.level, 9);
    // The result is compared with the compiler's own base conversion; a type that is not a base
    // gives null instead of an exception.
    void* asBase = descriptionOf<Item>().upcast(&item, typeid(BaseRecord));
    EXPECT_EQ(asBase, static_cast<BaseRecord*>(&item));
    EXPECT_EQ(descriptionOf<Item>().upcast(&item, typeid(Mover)), nullptr);
}

TEST(Fields, AFieldNameListedTwiceIsAnError) { EXPECT_THROW(descriptionOf<Twice>(), Error); }

TEST(Fields, TypedAccessChecksTheExactType) {
    Item item;
    const FieldInfo* weight = descriptionOf<Item>().find("weight");
    EXPECT_FLOAT_EQ(weight->get<float>(&item), 0.5f);
    // A float is not widened to double here. Reading any numeric field as a double is the job of
    // getNumber.
    EXPECT_THROW(weight->get<double>(&item), InvalidCast);
}

TEST(Fields, SetsFieldsFromText) {
    const Description& d = descriptionOf<Item>();
    Item item;
    struct Case {
        const char* field;
        const char* text;
    };
    // The id has a space at each end to show that text for a string field is stored untrimmed.
    for (const Case& c : {Case{"id", " spaced id "}, Case{"level", "42"}, Case{"weight", "2.25"},
                          Case{"rarity", "Epic"}, Case{"lastUsed", "2024-03-09T07:05:00"}})
        d.find(c.field)->setFromText(&item, c.text);
    EXPECT_EQ(item.id, " spaced id ");
    EXPECT_EQ(item.level, 42);
    EXPECT_FLOAT_EQ(item.weight, 2.25f);
    EXPECT_EQ(item.rarity, Rarity::Epic);
    EXPECT_EQ(item.lastUsed, DateTime(2024, 3, 9, 7, 5, 0));

    // An enum also takes a number in text form, members or not.
    d.find("rarity")->setFromText(&item, "1");
    EXPECT_EQ(item.rarity, Rarity::Rare);
    d.find("rarity")->setFromText(&item, "3");
    EXPECT_EQ(static_cast<int>(item.rarity), 3);

    // A list takes one text per element; the single-text form throws for it, as checked further
    // down.
    d.find("slots")->setFromTextList(&item, {"1", "2", "3"});
    EXPECT_EQ(item.slots, (std::vector<int>{1, 2, 3}));

    // A property goes through its setter.
    d.find("doubled")->setFromText(&item, "10");
    EXPECT_EQ(item.level, 5);

    // Each text is close to a valid one: a fraction for an integer, the wrong case, a comma as
    // decimal separator.
    for (const Case& bad : {Case{"level", "4.5"}, Case{"level", "x"}, Case{"rarity", "epic"}, Case{"weight", "1,5"},
                            Case{"lastUsed", "yesterday"}})
        EXPECT_THROW(d.find(bad.field)->setFromText(&item, bad.text), FormatError) << bad.field << " " << bad.text;
    EXPECT_THROW(d.find("slots")->setFromText(&item, "1,2"), FormatError);
    EXPECT_THROW(d.find("slots")->setFromTextList(&item, {"1", "b"}), FormatError);
}

TEST(Fields, TextNumbersFollowTheCurrentCultureSeparator) {
    // This has to be a copy. current() gives access to the shared object, so a reference would
    // follow the change below and restore nothing.
    NumberCulture saved = NumberCulture::current();
    NumberCulture::current().decimalSeparator = ",";
    Item item;
    descriptionOf<Item>().find("weight")->setFromText(&item, "1,5");
    NumberCulture::current() = saved;
    EXPECT_FLOAT_EQ(item.weight, 1.5f);
}

TEST(Fields, NumbersReadAndWriteAsDoubles) {
    const Description& d = descriptionOf<Item>();
    Item item;
    EXPECT_EQ(d.find("level")->getNumber(&item), 1.0);
    EXPECT_TRUE(d.find("level")->setNumber(&item, 3.9));
    EXPECT_EQ(item.level, 3);  // truncated
    EXPECT_TRUE(d.find("rarity")->setNumber(&item, 5));
    EXPECT_EQ(item.rarity, Rarity::Epic);
    // A field that is not a number answers with an empty optional or false, where typed access
    // would throw.
    EXPECT_FALSE(d.find("id")->getNumber(&item).has_value());
    EXPECT_FALSE(d.find("id")->setNumber(&item, 1));
}

TEST(Fields, KindsAreNamedWithDotsAndKeepTheHookMask) {
    const KindInfo* item = Kinds::find("fields_test.Item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, std::type_index(typeid(Item)));
    EXPECT_EQ(item->category, KindCategory::Plain);
    // Compares addresses: looking up by name and by type must lead to the same KindInfo.
    EXPECT_EQ(Kinds::of<Item>(), item);

    const KindInfo* mover = Kinds::find("fields_test.Mover");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->category, KindCategory::Component);
    EXPECT_EQ(mover->hookMask, uint32_t(hooks::Update));
    auto made = mover->createComponent();
    EXPECT_NE(dynamic_cast<Mover*>(made.get()), nullptr);
    EXPECT_EQ(typeName(typeid(Mover)), "fields_test.Mover");
}

class MemberBindingTest : public testing_support::WorldTest {};

TEST_F(MemberBindingTest, ReadsAndWritesTheNamedMemberOfItsTarget) {
    SceneObject& o = SceneObject::create("mover");
    Mover& m = o.addComponent<Mover>();

    MemberBinding none;
    EXPECT_FALSE(none.valid());

    MemberBinding offset(&m, "offset");
    EXPECT_TRUE(offset.valid());
    offset.set(Vector3(1, 2, 3));
    EXPECT_EQ(m.offset, Vector3(1, 2, 3));
    EXPECT_EQ(offset.get<Vector3>(), Vector3(1, 2, 3));

    MemberBinding tint(&m, "tint");
    tint.set(Color::red());
    EXPECT_EQ(m.tint.r, 1.0f);

    MemberBinding steps(&m, "steps");
    steps.setNumber(4.0);
    EXPECT_EQ(m.steps, 4);
    EXPECT_EQ(MemberBinding(&m, "speed").getNumber(), 1.0);

    EXPECT_THROW(MemberBinding(&m, "nothing").getNumber(), ArgumentError);
    // A binding checks the exact type just as FieldInfo does, so a Vector3 field cannot be read as
    // a Color.
    EXPECT_THROW(offset.get<Color>(), InvalidCast);

    // The transform's placement is reachable too.
    MemberBinding position(&o.transform(), "localPosition");
    position.set(Vector3(0, 5, 0));
    EXPECT_EQ(o.transform().localPosition(), Vector3(0, 5, 0));

    // After the step only the binding is questioned, not o or m. valid() tells whether a target
    // was assigned, targetExists() whether it is still alive, and get() throws once it is gone.
    Object::destroy(&o);
    step();
    EXPECT_TRUE(offset.valid());  // still assigned
    EXPECT_FALSE(offset.targetExists());
    EXPECT_THROW(offset.get<Vector3>(), MissingReference);
}

}  // namespace
