/*
 * Checks that a tree of scene objects can be captured as a template and copied with its wiring
 * intact. Most tests build or load a template, instantiate it, and then compare references,
 * placement and flags on the copy with those of the source. Component hooks write to one shared
 * journal, so the order of loading, creation and enabling can be compared as a list of strings.
 * Templates come from live objects or from JSON text loaded through the asset database, and faulty
 * JSON must fail with an error that names the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/DataError.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace template_test {

// Shared by all Aim components. Entries have the form hook, colon, object name, such as
// "create:Barrel". SetUp and makeTurret clear it, otherwise hooks from earlier work would spoil
// the exact comparisons.
std::vector<std::string> journal;

// Test component with the reference shapes a copy has to handle: a transform, a scene object,
// another component, and a list of references.
class Aim : public Component {
public:
    Ref<Transform> muzzle;       // inside the template
    Ref<SceneObject> target;     // outside
    Ref<Aim> partner;            // a component inside
    std::vector<Ref<Transform>> marks;
    float range = 5;
    int shots = 0;               // run-time only
    int updates = 0;
    void onAfterLoad() override { journal.push_back("afterLoad:" + sceneObject().name()); }
    void onCreate() override { journal.push_back("create:" + sceneObject().name()); }
    void onEnable() override { journal.push_back("enable:" + sceneObject().name()); }
    void onUpdate() override { ++updates; }
    // The fields listed here are the ones a template carries over. shots and updates are left out
    // on purpose, so a copy starts them at 0 whatever the source held.
    static void describe(FieldList<Aim>& f) {
        f.field("muzzle", &Aim::muzzle);
        f.field("target", &Aim::target);
        f.field("partner", &Aim::partner);
        f.field("marks", &Aim::marks);
        f.field("range", &Aim::range);
    }
};

// Has neither a field description nor a registered kind name, which is what makes copying an
// object that holds it fail.
class Unregistered : public Component {};

}  // namespace template_test

// This string is the name that JSON content gives in "$type" and that error messages print, so
// changing it means changing the JSON texts below too.
ENGINE_KIND_NAMED(template_test::Aim, "TemplateTest.Aim");

using namespace template_test;

namespace {

class ObjectTemplateTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
    }

    // Turret > Barrel > Muzzle, with an Aim on the turret and one on the barrel.
    std::unique_ptr<ObjectTemplate> makeTurret(SceneObject& outside) {
        // Created inactive, and the capture keeps that flag: instantiate() without arguments then
        // gives an inactive copy, and tests that want a live one pass true.
        SceneObject& turret = SceneObject::create("Turret", false);
        SceneObject& barrel = SceneObject::create("Barrel", turret.transform());
        SceneObject& muzzle = SceneObject::create("Muzzle", barrel.transform());
        turret.transform().localRotation(Quaternion::euler(0, 90, 0));
        turret.transform().localScale(Vector3(2, 2, 2));
        barrel.transform().localPosition(Vector3(0, 1, 0));
        barrel.layer(3);
        barrel.tag("Gun");
        muzzle.setActive(false);
        Aim& a = turret.addComponent<Aim>();
        Aim& b = barrel.addComponent<Aim>();
        a.muzzle = &muzzle.transform();
        a.target = &outside;
        a.partner = &b;
        // One mark lies inside the tree and one outside, so the elements of a single list must be
        // remapped one by one.
        a.marks = {&barrel.transform(), &outside.transform()};
        a.range = 12;
        // Set away from its default so that a copy showing 0 proves the field was not carried
        // over.
        a.shots = 40;
        b.enabled(false);
        // The two Aims point at each other. Whichever copy is made first, its partner does not
        // exist yet, so references cannot be settled in one simple pass.
        b.partner = &a;
        auto t = ObjectTemplate::capture(turret);
        // The source goes away once captured, so the template has to hold all it needs by itself.
        // Only outside stays alive for the references that lead out of the tree.
        Object::destroy(&turret);
        // Drops entries made while building the source, so that tests see the hooks of the copies
        // alone.
        journal.clear();
        return t;
    }
};

TEST_F(ObjectTemplateTest, ACopyRemapsInnerReferencesAndLeavesOuterOnes) {
    SceneObject& outside = SceneObject::create("Outside");
    auto turret = makeTurret(outside);
    step();

    // The true overrides the inactive flag stored with the template, which lets the creation and
    // enable hooks run.
    SceneObject& copy = turret->instantiate(nullptr, true);
    EXPECT_EQ(copy.name(), "Turret");
    Transform* barrel = copy.transform().find("Barrel");
    ASSERT_NE(barrel, nullptr);
    Transform* muzzle = copy.transform().find("Barrel/Muzzle");
    ASSERT_NE(muzzle, nullptr);

    Aim* a = copy.getComponent<Aim>();
    Aim* b = barrel->sceneObject().getComponent<Aim>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->muzzle.get(), muzzle);
    EXPECT_EQ(a->partner.get(), b);
    EXPECT_EQ(b->partner.get(), a);
    EXPECT_EQ(a->target.get(), &outside);
    ASSERT_EQ(a->marks.size(), 2u);
    EXPECT_EQ(a->marks[0].get(), barrel);
    EXPECT_EQ(a->marks[1].get(), &outside.transform());
    EXPECT_EQ(a->range, 12);
    EXPECT_EQ(a->shots, 0);  // not configured, not copied

    // Placement, layers, tags and active flags come along.
    EXPECT_EQ(copy.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(Quaternion::angle(copy.transform().localRotation(), Quaternion::euler(0, 90, 0)) < 0.01f);
    EXPECT_EQ(barrel->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(barrel->sceneObject().layer(), 3);
    EXPECT_EQ(barrel->sceneObject().tag(), "Gun");
    EXPECT_FALSE(muzzle->sceneObject().activeSelf());
    EXPECT_FALSE(b->enabled());

    // After-load steps first, then the creation and enable hooks of what is active.
    EXPECT_EQ(journal, (std::vector<std::string>{"afterLoad:Turret", "afterLoad:Barrel", "create:Turret",
                                                 "enable:Turret", "create:Barrel"}));
    // The concrete type's per-frame hooks are known to the frame loop.
    stepFrames(2);
    // Both Aims were created, but the one on the barrel is disabled: it got its create hook
    // without an enable hook, and gets no updates in these two frames.
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 0);
}

TEST_F(ObjectTemplateTest, TakesAParentAndAnActiveFlag) {
    SceneObject& outside = SceneObject::create("Outside");
    auto turret = makeTurret(outside);
    SceneObject& holder = SceneObject::create("Holder");
    // Moving the holder away from the origin separates local from world placement in the checks
    // below.
    holder.transform().position(Vector3(10, 0, 0));

    SceneObject& child = turret->instantiate(&holder.transform(), false);
    EXPECT_EQ(child.transform().parent(), &holder.transform());
    EXPECT_EQ(child.transform().localPosition(), Vector3::zero());
    EXPECT_EQ(child.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(child.activeSelf());
    // An inactive copy still gets its after-load steps, while creation and enable hooks do not
    // run.
    EXPECT_EQ(journal, (std::vector<std::string>{"afterLoad:Turret", "afterLoad:Barrel"}));

    // The template's own flag when none is given: this one was captured inactive.
    EXPECT_FALSE(turret->instantiate().activeSelf());
    // The position given here is in world space: under a holder at x = 10 the copy must still end
    // at x = 1, so its local x has to be -9.
    SceneObject& placed = turret->instantiate(Vector3(1, 2, 3), Quaternion::identity(), &holder.transform(), true);
    EXPECT_EQ(placed.transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(placed.activeInHierarchy());
}

TEST_F(ObjectTemplateTest, CopiesALiveObject) {
    SceneObject& original = SceneObject::create("Original");
    SceneObject& part = SceneObject::create("Part", original.transform());
    Aim& aim = original.addComponent<Aim>();
    aim.muzzle = &part.transform();
    // Refers to the object being copied. The root counts as inside the tree, so the copy must
    // point at itself and not back at the original.
    aim.target = &original;

    SceneObject& copy = instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.name(), "Original");
    Aim* copied = copy.getComponent<Aim>();
    EXPECT_EQ(copied->muzzle.get(), copy.transform().find("Part"));
    EXPECT_EQ(copied->target.get(), &copy);

    // The same call worked a moment ago, so the exception can only come from the component added
    // here.
    original.addComponent<Unregistered>();
    EXPECT_THROW(instantiate(original), InvalidOperation);
}

TEST_F(ObjectTemplateTest, LoadsFromContentWithPathReferences) {
    SceneObject& outside = SceneObject::create("Outside");
    (void)outside;
    // Object paths start below the root, so the muzzle is "Barrel/Muzzle" without the cannon's
    // name. The partner entry names an object although the field wants an Aim; the loader picks
    // the Aim found on that object.
    AssetDatabase::current().loadText(R"({
        "$type": "ObjectTemplate",
        "$name": "Cannon",
        "root": {
            "euler": [0, 0, 90],
            "scale": [1, 3, 1],
            "components": [
                {"$type": "TemplateTest.Aim", "range": 7, "muzzle": {"$object": "Barrel/Muzzle"},
                 "partner": {"$object": "Barrel"}, "marks": [{"$object": ""}]}
            ],
            "children": [
                {"name": "Barrel", "components": [{"$type": "TemplateTest.Aim", "$enabled": false}],
                 "children": [{"name": "Muzzle", "active": false}]}
            ]
        }
    })", "content/cannon.json");
    auto* cannon = AssetDatabase::current().find<ObjectTemplate>("Cannon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->localScale(), Vector3(1, 3, 1));

    SceneObject& copy = cannon->instantiate();
    EXPECT_EQ(copy.name(), "Cannon");  // the root takes the template's name
    Aim* aim = copy.getComponent<Aim>();
    EXPECT_EQ(aim->range, 7);
    EXPECT_EQ(aim->muzzle.get(), copy.transform().find("Barrel/Muzzle"));
    EXPECT_EQ(aim->partner.get(), copy.transform().find("Barrel")->sceneObject().getComponent<Aim>());
    EXPECT_EQ(aim->marks[0].get(), &copy.transform());
    EXPECT_FALSE(aim->partner->enabled());

    // Capturing again writes the same tree back.
    auto again = ObjectTemplate::capture(copy);
    // The three nodes are the root, Barrel and Muzzle.
    EXPECT_EQ(again->tree().nodes.size(), 3u);
}

TEST_F(ObjectTemplateTest, BadTemplateContentNamesTheField) {
    // root is the JSON put in as the template's root object; message is a part of the error text
    // that must appear.
    struct Case {
        const char* root;
        const char* message;
    };
    // Each row has one fault, and the expected path leads to it through field names and zero-based
    // indexes. In the last row the object is found, but the component asked for does not fit the
    // field's type.
    const Case cases[] = {
        {R"({"components": [{"$type": "TemplateTest.Aim", "muzzle": {"$object": "Nope"}}]})",
         "/root/components/0/muzzle: the template has no object \"Nope\""},
        {R"({"components": [{"$type": "Missing"}]})", "/root/components/0/$type: unknown kind \"Missing\""},
        {R"({"components": [{"$type": "ObjectTemplate"}]})", "is not a component that can be created"},
        {R"({"children": [{"components": [{"$type": "TemplateTest.Aim", "range": "far"}]}]})",
         "/root/children/0/components/0/range: expected a number"},
        {R"({"layer": 40})", "/root/layer: expected a layer from 0 to 31"},
        {R"({"components": [{"$type": "TemplateTest.Aim", "partner": {"$object": "", "$component": "Transform"}}]})",
         "/root/components/0/partner: the object is a Transform, not a TemplateTest.Aim"},
    };
    for (const Case& c : cases) {
        try {
            AssetDatabase::current().loadText(std::string(R"({"$type": "ObjectTemplate", "root": )") + c.root + "}",
                                              "content/t.json");
            // Reached only when loading did not throw. The failure is recorded and the loop goes
            // on with the next case.
            ADD_FAILURE() << "no error for " << c.root;
        } catch (const DataError& e) {
            // Searches for the text instead of comparing all of it, so the message may say more
            // around it. Exceptions of other types are not caught here and fail the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
