// Engine components as template content: a designer's popup and effect copied with every
// configured field, inner references pointing into the copy and the hooks in their order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/JsonCodec.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/FeedbackEvent.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/fsm/DecisionBrain.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton2d/SkeletonAnimation.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/WorldTest.h"

using namespace engine;

namespace engine_kinds_test {

// Filled by the Probe hooks in call order and cleared in SetUp, so a test sees just its own
// entries.
std::vector<std::string> journal;

// Records its hooks and what it can see of the copy at each of them.
class Probe : public Component {
public:
    // Optional: the Probe on Popup sets it and the one on Close leaves it empty, which is why
    // Close's after-load note carries no button text.
    Ref<Button> button;
    // Runs when the copy's objects and references are in place but its components are not yet
    // created, so the canvas must still report that it is not created. Comparing the two root
    // transforms by address tells a reference into this copy from one that still points at the
    // template or at another copy.
    void onAfterLoad() override {
        std::string note = "afterLoad:" + sceneObject().name();
        if (Canvas* c = getComponent<Canvas>()) note += c->created() ? " canvas created" : " canvas not created";
        if (Button* b = button.get())
            note += &b->sceneObject().transform().root() == &transform().root() ? " button in copy" : " button elsewhere";
        journal.push_back(note);
    }
    void onCreate() override { journal.push_back("create:" + sceneObject().name()); }
    // Looks at the canvas on the root and not on its own object, so the Probe on Close also shows
    // that Popup's canvas was created before Close was enabled.
    void onEnable() override {
        Canvas* root = transform().root().sceneObject().getComponent<Canvas>();
        journal.push_back("enable:" + sceneObject().name() + (root && root->created() ? " canvas created" : ""));
    }
    void onStart() override { journal.push_back("start:" + sceneObject().name()); }
    static void describe(FieldList<Probe>& f) { f.field("button", &Probe::button); }
};

}  // namespace engine_kinds_test

ENGINE_KIND_NAMED(engine_kinds_test::Probe, "EngineKindsTest.Probe");

using engine_kinds_test::journal;
using engine_kinds_test::Probe;

namespace {

// One sprite and two templates shared by several tests. A "$object" value is a path from the
// template's root, whoever holds it: an empty path means the root itself, and the button on Close
// names its own object as Panel/Close. The path picks an object, and the field's type then picks
// the component on it. Plain strings such as "Frame" refer to assets by id instead. Expected
// values in the tests below are taken from here, so change both together.
const char* const Content = R"([
  {"$type": "Sprite", "$name": "Frame", "rect": {"x": 0, "y": 0, "width": 64, "height": 32}, "pivot": [32, 16],
   "border": [4, 4, 4, 4]},
  {"$type": "ObjectTemplate", "$name": "Popup", "root": {
    "layer": 5,
    "components": [
      {"$type": "RectTransform"},
      {"$type": "Canvas", "sortingOrder": 7, "overrideSorting": true},
      {"$type": "GraphicRaycaster"},
      {"$type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true, "ignoreParentGroups": true},
      {"$type": "TweenPlayer", "duration": 0.5, "timeBase": "Game", "animations": [
        {"$type": "ScaleAnimation", "target": {"$object": "Panel"}, "from": [0, 0, 0], "destination": [1, 1, 1],
         "ease": "Linear"},
        {"$type": "AlphaAnimation", "group": {"$object": ""}, "from": 0, "destination": 1, "ease": "InQuad"}]},
      {"$type": "EngineKindsTest.Probe", "button": {"$object": "Panel/Close"}}
    ],
    "children": [
      {"name": "Panel", "components": [
        {"$type": "RectTransform", "sizeDelta": [400, 300]},
        {"$type": "Image", "sprite": "Frame", "type": "Sliced", "color": "#FF000080", "raycastTarget": false},
        {"$type": "Mask", "showMaskGraphic": false}],
       "children": [
        {"name": "Title", "position": [0, 120, 0], "components": [
          {"$type": "RectTransform", "sizeDelta": [300, 40], "pivot": [0.5, 1]},
          {"$type": "Text", "text": "<b>Reward</b>", "fontSize": 24, "alignment": "MiddleCenter",
           "raycastTarget": false}]},
        {"name": "Close", "position": [150, 100, 0], "components": [
          {"$type": "RectTransform", "sizeDelta": [60, 60]},
          {"$type": "Image", "alphaHitTestMinimumThreshold": 0.5},
          {"$type": "Button", "targetGraphic": {"$object": "Panel/Close"}},
          {"$type": "EngineKindsTest.Probe"}]}
       ]}
    ]}},
  {"$type": "ObjectTemplate", "$name": "Spark", "root": {
    "components": [
      {"$type": "ParticleSystem",
       "main": {"duration": 1, "looping": false, "startLifetime": 2,
                "startSpeed": {"mode": "TwoConstants", "constantMin": 1, "constantMax": 3},
                "startColor": {"color": "#FFFF00"}, "simulationSpace": "World", "maxParticles": 50},
       "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]},
       "shape": {"shapeType": "Circle", "radius": 0.5, "arc": 180, "arcMode": "BurstSpread"}},
      {"$type": "SphereCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 0.75},
      {"$type": "PhysicsBody", "isKinematic": true}
    ]}}
])";

class EngineKindsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
        // Fixes the middle of the screen at (500, 500), on which the pointer position in the popup
        // test depends.
        Screen::setResolution(1000, 1000);
    }
    AssetDatabase& db() { return AssetDatabase::current(); }
    // Captures the object as a template and encodes its tree as JSON, so two hierarchies can be
    // compared with one ==. A field that is not described never reaches the tree, so it cannot
    // cause a difference here; the tests therefore also check chosen values directly.
    static Json treeOf(const SceneObject& o) {
        EncodeContext context(JsonMode::Copy);
        return ValueCodec<TemplateTree>::encode(ObjectTemplate::capture(o)->tree(), context);
    }
    static SceneObject& child(SceneObject& root, const char* path) {
        Transform* t = root.transform().find(path);
        // Throws with the path in the message, so a misspelt or lost child is reported by name and
        // not met as a null pointer.
        if (!t) throw Error(std::string("no child ") + path);
        return t->sceneObject();
    }
};

TEST_F(EngineKindsTest, APopupFromContentIsCopiedWithItsFieldsReferencesAndHooks) {
    db().loadText(Content, "content/popup.json");
    // A field name the kind does not know is logged as a warning, so a count of zero shows that
    // the content above matches the described fields.
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);  // every field is known
    auto* frame = db().find<Sprite>("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(frame->pivot(), Vector2(32, 16));
    EXPECT_EQ(frame->border, Vector4(4, 4, 4, 4));

    SceneObject& popup = db().find<ObjectTemplate>("Popup")->instantiate();
    SceneObject& panel = child(popup, "Panel");
    SceneObject& title = child(popup, "Panel/Title");
    SceneObject& close = child(popup, "Panel/Close");

    // Hooks: every after-load step (the copy complete, nothing created yet), then creation and
    // enabling in hierarchy order, then the first-active steps in the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"afterLoad:Popup canvas not created button in copy", "afterLoad:Close",
                                                 "create:Popup", "enable:Popup canvas created", "create:Close",
                                                 "enable:Close canvas created"}));
    step();
    EXPECT_EQ(journal.back(), "start:Close");

    EXPECT_EQ(popup.layer(), 5);
    auto* canvas = popup.getComponent<Canvas>();
    // The content sets no render mode, so this is the default.
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_TRUE(canvas->overrideSorting);
    auto* group = popup.getComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(group->ignoreParentGroups);
    EXPECT_NE(popup.getComponent<GraphicRaycaster>(), nullptr);

    auto* player = popup.getComponent<TweenPlayer>();
    EXPECT_EQ(player->duration, 0.5f);
    EXPECT_EQ(player->timeBase, TimeBase::Game);
    ASSERT_EQ(player->animations.size(), 2u);
    // The list holds base pointers, and "$type" chose the concrete class of each entry. The casts
    // check that choice, and the assertion after them guards the dereferences that follow.
    auto* scale = dynamic_cast<ScaleAnimation*>(player->animations[0].get());
    auto* fade = dynamic_cast<AlphaAnimation*>(player->animations[1].get());
    ASSERT_TRUE(scale && fade);
    // Must be the panel of this copy; a pointer to the template's own panel would animate the
    // wrong object.
    EXPECT_EQ(scale->target.get(), &panel.transform());
    EXPECT_EQ(scale->ease, Ease::Linear);
    EXPECT_EQ(scale->destination, Vector3(1, 1, 1));
    EXPECT_EQ(fade->group.get(), group);
    // The content leaves this reference out, and it stays empty.
    EXPECT_EQ(fade->graphic.get(), nullptr);
    EXPECT_EQ(fade->ease, Ease::InQuad);
    // The argument is progress from 0 to 1, not seconds: with a duration of 0.5, half a second
    // would already be the end. At 0.5 the linear scale is 0.5, while the InQuad fade gives 0.5 *
    // 0.5 = 0.25.
    player->sample(0.5f);
    EXPECT_EQ(panel.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(group->alpha, 0.25f);
    // Plays to the end so that the panel is at full scale for the click below. At half scale Close
    // would sit at about (575, 550), and the press at (650, 600) would miss it.
    player->sample(1.0f);

    auto* panelRect = panel.getComponent<RectTransform>();
    EXPECT_EQ(panelRect->sizeDelta(), Vector2(400, 300));
    auto* panelImage = panel.getComponent<Image>();
    EXPECT_EQ(panelImage->sprite(), frame);
    EXPECT_EQ(panelImage->type, ImageType::Sliced);
    // Hex 80 is 128, hence an alpha of 128/255 and not exactly one half.
    EXPECT_EQ(panelImage->color(), Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_FALSE(panelImage->raycastTarget);
    EXPECT_FALSE(panel.getComponent<Mask>()->showMaskGraphic);
    // The mask takes the image on its own object; the content does not name it.
    EXPECT_EQ(panel.getComponent<Mask>()->graphic(), panelImage);

    auto* titleRect = title.getComponent<RectTransform>();
    EXPECT_EQ(titleRect->pivot(), Vector2(0.5f, 1.0f));
    // The content gives this as the child's "position" and not as a RectTransform field, and it
    // arrives as the anchored position.
    EXPECT_EQ(titleRect->anchoredPosition(), Vector2(0, 120));
    auto* text = title.getComponent<Text>();
    EXPECT_EQ(text->text(), "<b>Reward</b>");
    EXPECT_EQ(text->fontSize, 24.0f);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

    auto* button = close.getComponent<Button>();
    // The path named the object Close, and the field received the Image found there.
    EXPECT_EQ(button->targetGraphic.get(), close.getComponent<Image>());
    EXPECT_EQ(close.getComponent<Image>()->alphaHitTestMinimumThreshold, 0.5f);
    EXPECT_EQ(popup.getComponent<Probe>()->button.get(), button);

    // The copy is live: its canvas takes the press and its own button clicks.
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    // The screen's centre (500, 500) plus Close's offset (150, 100) gives (650, 600), the middle
    // of a 60 by 60 button that spans 620 to 680 and 570 to 630. The press and the release must
    // both land on it to make a click.
    EventSystem::current().pointerDown({650, 600});
    EventSystem::current().pointerUp({650, 600});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineKindsTest, AnEffectFromContentPlaysAndCollidesAsConfigured) {
    db().loadText(Content, "content/popup.json");
    // The position matters for the raycast at the end, which expects the effect at z = 5.
    SceneObject& spark = db().find<ObjectTemplate>("Spark")->instantiate(Vector3(0, 0, 5), Quaternion::identity());
    auto* particles = spark.getComponent<ParticleSystem>();
    EXPECT_EQ(particles->main.duration, 1.0f);
    EXPECT_FALSE(particles->main.looping);
    EXPECT_TRUE(particles->main.playOnAwake);  // the default where content says nothing
    EXPECT_EQ(particles->main.startLifetime.constant, 2.0f);
    EXPECT_EQ(particles->main.startLifetime.constantMax, 2.0f);  // a plain number is every constant
    EXPECT_EQ(particles->main.startSpeed.mode, MinMaxCurveMode::TwoConstants);
    EXPECT_EQ(particles->main.startSpeed.constantMin, 1.0f);
    EXPECT_EQ(particles->main.startSpeed.constantMax, 3.0f);
    EXPECT_EQ(particles->main.startColor.color, Color(1, 1, 0, 1));
    EXPECT_EQ(particles->main.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(particles->main.maxParticles, 50);
    EXPECT_EQ(particles->emission.rateOverTime.constant, 0.0f);
    ASSERT_EQ(particles->emission.burstCount(), 1);
    // A single "count" in the content sets the burst's minimum.
    EXPECT_EQ(particles->emission.getBurst(0).minCount(), 5);
    EXPECT_EQ(particles->shape.shapeType, ShapeType::Circle);
    EXPECT_EQ(particles->shape.arc, 180.0f);
    EXPECT_EQ(particles->shape.arcMode, ArcMode::BurstSpread);
    auto* sphere = spark.getComponent<SphereCollider>();
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_EQ(sphere->center, Vector3(0, 1, 0));
    EXPECT_EQ(sphere->radius, 0.75f);
    EXPECT_TRUE(spark.getComponent<PhysicsBody>()->isKinematic);

    // Enabled on activation: the burst comes at the first step, the collider answers queries.
    EXPECT_TRUE(particles->isPlaying());
    step();
    // The emission rate is zero, so the five particles come from the burst at time 0 alone.
    EXPECT_EQ(particles->particleCount(), 5);
    RaycastHit hit;
    // The collider's centre is the object's position plus its own offset, (0, 1, 5). From z = -10
    // that is 15 units away, and less the radius of 0.75 the surface is met at 14.25. The hit also
    // shows that this query reports trigger colliders.
    ASSERT_TRUE(Physics::raycast(Vector3(0, 1, -10), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 14.25f, 1e-4f);
}

TEST_F(EngineKindsTest, CapturingACopyAndSavingItAsContentKeepsEverything) {
    db().loadText(Content, "content/popup.json");
    SceneObject& first = db().find<ObjectTemplate>("Popup")->instantiate();
    // Taken before anything else touches the object, as the reference for both the direct copy and
    // the round trip through content.
    const Json captured = treeOf(first);

    // Copies the live object itself, without going through the Popup asset.
    SceneObject& second = instantiate(first);
    EXPECT_EQ(treeOf(second), captured);
    // Compared by address within the second copy, so a reference left on the first copy's image
    // would fail.
    EXPECT_EQ(child(second, "Panel/Close").getComponent<Button>()->targetGraphic.get(),
              child(second, "Panel/Close").getComponent<Image>());

    // Written as content (assets by id, template objects by index) and read back.
    auto saved = ObjectTemplate::capture(first, "SavedPopup");
    // Save mode writes what a content file can hold, unlike the Copy mode that treeOf uses for
    // comparing.
    EncodeContext save(JsonMode::Save);
    Json file = encodeFields(descriptionOf<ObjectTemplate>(), saved.get(), save);
    // encodeFields writes the described fields alone. The loader refuses an asset without "$type",
    // and the name is needed for the lookup below, since a lone asset is otherwise named after its
    // file.
    file["$type"] = "ObjectTemplate";
    file["$name"] = "SavedPopup";
    // The first child is Panel and its second component is the Image, whose sprite must be saved
    // as the id and not as the sprite's contents.
    EXPECT_EQ(file["root"]["children"][0]["components"][1]["sprite"], "Frame");
    db().loadText(file.dump(), "content/saved.json");
    SceneObject& third = db().find<ObjectTemplate>("SavedPopup")->instantiate();
    // The third popup was built from the dumped text, so equality here covers writing, parsing and
    // copying together.
    EXPECT_EQ(treeOf(third), captured);
}

// Every component kind the game knows can be captured and copied; a copy captures the same.
TEST_F(EngineKindsTest, EveryCreatableComponentKindSurvivesACopy) {
    SceneObject& holder = SceneObject::create("Holder", false);
    int kinds = 0;
    for (const KindInfo* k : Kinds::all()) {
        // Skips kinds that are not components and those without a factory, which cannot be made on
        // their own. Transform is left out because a scene object already has one.
        if (k->category != KindCategory::Component || !k->createComponent || k->name == "Transform") continue;
        // One object per kind, named after it, so a difference in the trees can be traced to the
        // kind that caused it.
        SceneObject& o = SceneObject::create(k->name, holder.transform(), true);
        // Attaches through the registry's factory and hook mask, as the concrete C++ type is not
        // known here. A newly registered component kind is thus covered without a change to this
        // test.
        o.attach(k->createComponent(), k->hookMask);
        ++kinds;
    }
    // Keeps the test from passing on an empty or nearly empty registry, where the comparison below
    // would prove nothing.
    EXPECT_GT(kinds, 50);
    SceneObject& copy = instantiate(holder);
    EXPECT_EQ(treeOf(copy), treeOf(holder));
}

// Configured values of the other component kinds, and references between them, set by code.
TEST_F(EngineKindsTest, CodeBuiltComponentsCopyTheirSettingsAndInnerReferences) {
    // Held by shared pointer and not added to the database, so its lifetime depends on its holders
    // alone. The end of this test relies on that.
    auto controller = std::make_shared<AnimatorController>("Fighter");
    // Idle is added first, and it is the state the copied animator is later found in.
    controller->addParameter("Run", AnimatorParameterType::Bool).addState(0, "Idle").addState(0, "Walk");
    // The database takes ownership and hands back a reference, so the clip does not depend on the
    // objects that use it.
    auto& clip = db().add(std::make_unique<AudioClip>("Hit", 0.4f));
    auto& mesh = db().create<Mesh>("Blade");
    auto& material = db().add(std::make_unique<Material>("Steel", "Standard"));
    // Deliberately not a child of Fighter, to see what a copy does with a reference that leaves
    // the copied hierarchy.
    SceneObject& outside = SceneObject::create("Outside");

    SceneObject& root = SceneObject::create("Fighter", false);
    SceneObject& model = SceneObject::create("Model", root.transform());
    SceneObject& bone = SceneObject::create("Bone", model.transform());
    auto& animator = model.addComponent<Animator>();
    animator.controller(controller);
    animator.speed = 1.5f;
    animator.applyRootMotion = true;
    auto& skinned = model.addComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh(&mesh);
    // One bone inside the hierarchy and one outside: the copy must redirect the first and keep the
    // second.
    skinned.bones = {&bone.transform(), &outside.transform()};
    skinned.rootBone = &bone.transform();
    skinned.sharedMaterials({&material});
    skinned.sortingOrder = 3;
    model.addComponent<MeshFilter>().sharedMesh(&mesh);
    auto& source = root.addComponent<AudioSource>();
    source.clip(&clip);
    source.volume(0.25f);
    source.loop = true;
    auto& camera = root.addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 7;
    camera.rect = Rect(0, 0, 0.5f, 1);
    auto& feedback = root.addComponent<FeedbackPlayer>();
    feedback.durationMultiplier = 2;
    auto& shake = feedback.addFeedback<CameraShakeFeedback>();
    shake.shake.amplitude = 0.6f;
    shake.shake.channel = 2;
    shake.timing.initialDelay = 0.1f;
    auto& event = feedback.addFeedback<FeedbackEvent>();
    event.label = "sound";
    // Together with the multiplier of 2 set above, this gives the 0.6 checked on the copy.
    event.FeedbackDuration(0.3f);
    auto& action = root.addComponent<DecisionAction>();
    auto& brain = root.addComponent<DecisionBrain>();
    brain.owner = &model;
    brain.initialState = "Patrol";
    // The state refers to an action component on the root, so the reference sits inside a struct
    // inside a list, and copying must reach that deep.
    brain.states = {DecisionState{"Patrol", {&action}, {}}};
    auto& skeleton = model.addComponent<SkeletonAnimation>();
    skeleton.timeScale = 0.5f;
    SceneObject& field = SceneObject::create("Field", root.transform());
    // The input field and the toggle on this object both refer to this one text, so in the copy
    // both must find the same new text.
    auto& label = field.addComponent<Text>();
    auto& input = field.addComponent<InputField>();
    input.textComponent = &label;
    input.characterLimit = 4;
    input.contentType = InputContentType::IntegerNumber;
    // Set after the limit and the content type, and chosen to satisfy both: four digits for a
    // limit of 4 and an integer field.
    input.setTextWithoutNotify("1234");
    auto& toggle = field.addComponent<Toggle>();
    toggle.graphic = &label;
    toggle.setIsOnWithoutNotify(false);
    toggle.interactable(false);
    auto& scroll = root.addComponent<ScrollRect>();
    // The same object carries the text and the controls, so an existing RectTransform is reused if
    // one is there, and not added twice.
    scroll.content = &field.getOrAddComponent<RectTransform>();
    scroll.movementType = ScrollRect::MovementType::Clamped;

    SceneObject& copy = instantiate(root);
    // Compares the described fields in one go; the checks that follow look at identity and at
    // working state, where equal values would not be enough.
    EXPECT_EQ(treeOf(copy), treeOf(root));
    SceneObject& cModel = child(copy, "Model");
    SceneObject& cBone = child(copy, "Model/Bone");
    SceneObject& cField = child(copy, "Field");

    auto* cAnimator = cModel.getComponent<Animator>();
    EXPECT_EQ(cAnimator->controller(), controller);  // shared, and kept alive by both
    // The three owners are the local variable, the original animator and the copy. A higher count
    // would mean that the copying left an owner behind.
    EXPECT_EQ(controller.use_count(), 3);
    EXPECT_EQ(cAnimator->speed, 1.5f);
    EXPECT_TRUE(cAnimator->hasParameter("Run"));  // taken as if assigned
    EXPECT_TRUE(cAnimator->currentState().isName("Idle"));
    auto* cSkinned = cModel.getComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(cSkinned->sharedMesh(), &mesh);
    ASSERT_EQ(cSkinned->bones.size(), 2u);
    EXPECT_EQ(cSkinned->bones[0].get(), &cBone.transform());
    EXPECT_EQ(cSkinned->bones[1].get(), &outside.transform());  // outside the template: left alone
    EXPECT_EQ(cSkinned->rootBone.get(), &cBone.transform());
    EXPECT_EQ(cSkinned->sharedMaterial(), &material);
    EXPECT_EQ(cModel.getComponent<MeshFilter>()->sharedMesh(), &mesh);
    EXPECT_EQ(copy.getComponent<AudioSource>()->clip(), &clip);
    EXPECT_EQ(copy.getComponent<AudioSource>()->volume(), 0.25f);
    EXPECT_EQ(copy.getComponent<Camera>()->rect, Rect(0, 0, 0.5f, 1));

    auto* cFeedback = copy.getComponent<FeedbackPlayer>();
    ASSERT_EQ(cFeedback->feedbacks().size(), 2u);
    // The list holds base pointers, so the cast also checks that the copy kept the concrete class
    // of the feedback.
    auto* cShake = dynamic_cast<CameraShakeFeedback*>(cFeedback->feedbacks()[0].get());
    ASSERT_NE(cShake, nullptr);
    EXPECT_EQ(cShake->shake.amplitude, 0.6f);
    EXPECT_EQ(cShake->timing.initialDelay, 0.1f);
    cFeedback->initialization();
    // Exact comparison is sound here, because doubling a float changes its exponent alone: 0.3f *
    // 2 is the same value as 0.6f.
    EXPECT_EQ(cFeedback->feedbacks()[1]->FeedbackDuration(), 0.6f);  // 0.3 through the multiplier

    auto* cBrain = copy.getComponent<DecisionBrain>();
    EXPECT_EQ(cBrain->owner.get(), &cModel);
    ASSERT_EQ(cBrain->states.size(), 1u);
    // The action must be the one on the copied root, not the original's.
    EXPECT_EQ(cBrain->states[0].actions[0].get(), copy.getComponent<DecisionAction>());
    EXPECT_EQ(cModel.getComponent<SkeletonAnimation>()->timeScale, 0.5f);

    auto* cLabel = cField.getComponent<Text>();
    EXPECT_EQ(cField.getComponent<InputField>()->textComponent.get(), cLabel);
    EXPECT_EQ(cField.getComponent<InputField>()->text(), "1234");
    EXPECT_EQ(cField.getComponent<Toggle>()->graphic.get(), cLabel);
    EXPECT_FALSE(cField.getComponent<Toggle>()->isOn());
    EXPECT_FALSE(cField.getComponent<Toggle>()->interactable());
    EXPECT_EQ(copy.getComponent<ScrollRect>()->content.get(), cField.getComponent<RectTransform>());

    // The copy's controller outlives the original and the code that made it.
    Object::destroy(&root);
    step();
    controller.reset();
    ASSERT_NE(cAnimator->controller(), nullptr);
    EXPECT_EQ(cAnimator->controller()->name(), "Fighter");
}

TEST_F(EngineKindsTest, RenderAnimationAndSoundAssetsLoadFromContent) {
    // DoorObject refers by name to the controller, the material and the clip defined in the same
    // text, so one load covers both the assets and their use. Broken is faulty on purpose, and the
    // load must still go through.
    db().loadText(R"([
      {"$type": "Material", "$name": "Glow", "shaderName": "Additive", "floats": {"_Power": 2},
       "colors": {"_Color": "#00FF00"}, "textureOffsets": {"_MainTex": [0.5, 0]}},
      {"$type": "Mesh", "$name": "Quad", "vertices": [[-1, -1, 0], [1, 2, 0]], "triangles": [0, 1, 0]},
      {"$type": "AudioClip", "$name": "Boom", "length": 1.5, "channels": 1},
      {"$type": "AnimatorController", "$name": "Door",
       "parameters": [{"name": "Open", "type": "Trigger"}],
       "layers": [{"states": [{"name": "Shut"}, {"name": "Opening", "length": 0.5, "loop": false}],
                   "transitions": [{"to": "Opening", "parameter": "Open"}]}]},
      {"$type": "Sprite", "$name": "Dot", "rect": {"x": 0, "y": 0, "width": 2, "height": 1},
       "alphaWidth": 2, "alphaHeight": 1, "alpha": [0, 1]},
      {"$type": "Sprite", "$name": "Broken", "alphaWidth": 3, "alphaHeight": 1, "alpha": [1]},
      {"$type": "ObjectTemplate", "$name": "DoorObject", "root": {"components": [
        {"$type": "Animator", "controller": "Door"},
        {"$type": "MeshRenderer", "sharedMaterials": ["Glow"]},
        {"$type": "AudioSource", "clip": "Boom", "volume": 3, "playOnAwake": false}]}}
    ])", "content/assets.json");
    auto* glow = db().find<Material>("Glow");
    EXPECT_EQ(glow->shaderName(), "Additive");
    EXPECT_EQ(glow->getFloat(Shader::propertyToId("_Power")), 2.0f);
    EXPECT_EQ(glow->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(glow->mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(db().find<Mesh>("Quad")->bounds(), Bounds::fromMinMax({-1, -1, 0}, {1, 2, 0}));  // worked out on load
    EXPECT_EQ(db().find<AudioClip>("Boom")->length(), 1.5f);
    // The mask is two pixels wide with alphas 0 and 1. A u of 0.25 falls at 0.25 * 2 = 0.5, inside
    // the first pixel, which is transparent.
    EXPECT_EQ(db().find<Sprite>("Dot")->alphaAt({0.25f, 0.5f}), 0.0f);
    // A width of 3 and a height of 1 call for three alpha values and the content gives one. The
    // sprite itself still loads and can be found.
    EXPECT_FALSE(db().find<Sprite>("Broken")->readable());  // a size mismatch is dropped, with a line
    // That mismatch is the single error in this content, so a second line would point to a problem
    // in one of the other assets.
    EXPECT_EQ(log().count(LogLevel::Error), 1u);

    SceneObject& door = db().find<ObjectTemplate>("DoorObject")->instantiate();
    auto* animator = door.getComponent<Animator>();
    // The same object as the one in the database, compared by address, so the animator did not get
    // a private copy.
    EXPECT_EQ(animator->controller().get(), db().find<AnimatorController>("Door"));
    // Shut is the first state listed.
    EXPECT_TRUE(animator->currentState().isName("Shut"));
    // Setting the trigger does not change the state by itself; the transition to Opening is taken
    // when the animator updates during the step.
    animator->setTrigger("Open");
    step();
    EXPECT_TRUE(animator->currentState().isName("Opening"));
    EXPECT_EQ(door.getComponent<MeshRenderer>()->sharedMaterial(), glow);
    // The content asks for 3, which is brought down to 1, so loading goes through the same limit
    // as the setter.
    EXPECT_EQ(door.getComponent<AudioSource>()->volume(), 1.0f);  // clamped as when set

    // Materials are written back by property name, in name order.
    EncodeContext save(JsonMode::Save);
    // The colour was read from the hex form "#00FF00" and is written as separate components from 0
    // to 1, so saved text can differ from the text that was loaded while meaning the same.
    EXPECT_EQ(encodeFields(descriptionOf<Material>(), glow, save)["colors"], Json::parse(R"({"_Color": {"r": 0, "g": 1, "b": 0, "a": 1}})"));
}

}  // namespace
