/*
 * Checks how a BaseBox list shows data through item views that it creates from a template, reuses
 * and hides. DataSource() repaints the list: active views are switched off, data are assigned, the
 * views in use are switched on and the layout is asked to place them. With findExistData set, a
 * datum goes back to the view that last showed it. The helper types count draws, switches,
 * appearances and layout calls, so the tests can tell reuse from new work.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ILayoutGroup.h"
#include "support/WorldTest.h"

using namespace engine;

namespace base_box_test {

struct Entry {
    std::string name;
};
using EntryRef = std::shared_ptr<Entry>;

class EntryView : public VeltEngine::UI::BaseItem<EntryRef> {
public:
    int enables = 0, disables = 0, draws = 0;
    void setData(EntryRef value) override {
        // Counts every call, also one that passes the same or a null datum.
        ++draws;
        BaseItem::setData(std::move(value));
    }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

class EntryBox : public BaseBox<EntryView, EntryRef> {
public:
    std::map<EntryView*, int> appearances;
    // Replaces the hook called when a view starts to show a datum anew. The map lets a test ask
    // which view appeared and how often.
    void showNewItem(EntryView* view) override { ++appearances[view]; }
};

class CountingLayout : public Component, public ILayoutGroup {
public:
    int calls = 0;
    void Reposition() override { ++calls; }
};

}  // namespace base_box_test

ENGINE_KIND_NAMED(base_box_test::EntryView, "BaseBoxTest.EntryView");

namespace {

using namespace base_box_test;

class BaseBoxTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& root = SceneObject::create("Box");
        container = &SceneObject::create("Content", root.transform());
        layout = &container->addComponent<CountingLayout>();
        // Lies outside the container and is inactive, so the template is neither listed nor
        // visible.
        SceneObject& prototype = SceneObject::create("EntryTemplate", false);
        box = &root.addComponent<EntryBox>();
        // The root is already active when the box is added, so the container and template are set
        // after the box exists but before the first DataSource().
        box->attachMent = container;
        box->itemTemplate = &prototype.addComponent<EntryView>();
        for (int i = 0; i < 6; ++i) data.push_back(std::make_shared<Entry>(Entry{"e" + std::to_string(i)}));
    }

    // n must not exceed the six entries made in SetUp(), or the range would run past the end.
    std::vector<EntryRef> take(int n) const { return {data.begin(), data.begin() + n}; }
    EntryView* view(size_t i) const { return box->items.at(i).get(); }
    int activeViews() const { return static_cast<int>(box->GetItemsActive().size()); }

    SceneObject* container = nullptr;
    CountingLayout* layout = nullptr;
    EntryBox* box = nullptr;
    std::vector<EntryRef> data;
};

TEST_F(BaseBoxTest, ViewsAreReusedAcrossListsOfThreeFiveZeroAndTwo) {
    box->DataSource(take(3));
    ASSERT_EQ(box->items.size(), 3u);
    std::vector<EntryView*> first = {view(0), view(1), view(2)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view(i)->Data(), data[i]);
        EXPECT_EQ(view(i)->Index, static_cast<int>(i));
        EXPECT_EQ(view(i)->parentBox.get(), &box->transform());
        EXPECT_EQ(view(i)->transform().parent(), &container->transform());
        EXPECT_EQ(box->Item.at(data[i]).get(), view(i));
    }

    box->DataSource(take(5));
    ASSERT_EQ(box->items.size(), 5u);  // two more made, the first three kept in order
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(view(i), first[i]);
    EXPECT_EQ(activeViews(), 5);
    EXPECT_EQ(view(4)->Data(), data[4]);

    // An empty list hides the five views and keeps them for later, while the map from datum to
    // view is emptied.
    box->DataSource({});
    EXPECT_EQ(box->items.size(), 5u);
    EXPECT_EQ(activeViews(), 0);
    EXPECT_TRUE(box->Item.empty());

    box->DataSource(take(2));
    EXPECT_EQ(box->items.size(), 5u);
    EXPECT_EQ(activeViews(), 2);
    // The list of two uses the first two views, and the other three stay hidden instead of being
    // destroyed.
    for (size_t i = 2; i < 5; ++i) EXPECT_FALSE(view(i)->sceneObject().activeSelf());
    EXPECT_EQ(layout->calls, 4);  // every repaint places the views, the empty one too
}

TEST_F(BaseBoxTest, EveryRepaintSwitchesBoundViewsOffAndOnAgain) {
    box->DataSource(take(2));
    EntryView* v = view(0);
    // Read after the first paint, which already switched the view on, so only the two repaints are
    // counted.
    const int enables = v->enables, disables = v->disables;
    box->repaint();
    box->repaint();
    EXPECT_EQ(v->enables, enables + 2);
    EXPECT_EQ(v->disables, disables + 2);
    EXPECT_TRUE(v->sceneObject().activeSelf());
}

TEST_F(BaseBoxTest, KeepingDataOnTheirViews) {
    box->findExistData = true;
    box->DataSource(take(3));
    std::vector<EntryView*> views = {view(0), view(1), view(2)};
    box->appearances.clear();

    // Reordered: every datum stays on its view, only the index moves.
    box->DataSource({data[2], data[0], data[1]});
    EXPECT_EQ(box->Item.at(data[2]).get(), views[2]);
    EXPECT_EQ(views[2]->Index, 0);
    EXPECT_EQ(views[0]->Index, 1);
    EXPECT_TRUE(box->appearances.empty());  // none of them was free

    // A datum that left and comes back finds its old view and appears once.
    box->DataSource({data[0], data[1]});
    EXPECT_FALSE(views[2]->sceneObject().activeSelf());
    box->appearances.clear();
    // data[3] comes first in the list, so handing out views in plain order could take the one that
    // data[2] is coming back to. Known data must have their views reserved before new data get
    // any.
    box->DataSource({data[3], data[2]});
    EXPECT_EQ(box->Item.at(data[2]).get(), views[2]);
    EXPECT_EQ(box->appearances[views[2]], 1);
    // The new datum takes a free view, not the one reserved for data[2].
    EXPECT_NE(box->Item.at(data[3]).get(), views[2]);
    EXPECT_EQ(box->items.size(), 3u);
}

TEST_F(BaseBoxTest, TheSameObjectListedTwice) {
    // With findExistData one view shows it, at the later position.
    box->findExistData = true;
    box->DataSource({data[0], data[1], data[0]});
    EXPECT_EQ(activeViews(), 2);
    // Position 2 replaces position 0, as both entries lead to the same view.
    EXPECT_EQ(box->Item.at(data[0])->Index, 2);

    // Without, each entry gets its own view and the map keeps the later one.
    box->findExistData = false;
    box->DataSource({data[0], data[1], data[0]});
    EXPECT_EQ(activeViews(), 3);
    // The map has one place per datum, so the entry for position 2 replaces the one for position
    // 0. The first view still shows the datum but can no longer be found through the map.
    EXPECT_EQ(box->Item.at(data[0]).get(), view(2));
    EXPECT_EQ(view(0)->Data(), data[0]);
}

TEST_F(BaseBoxTest, ANullDatumTakesAViewButNoMapEntry) {
    box->findExistData = true;
    box->DataSource({data[0], nullptr});
    EXPECT_EQ(activeViews(), 2);
    EXPECT_EQ(view(1)->Data(), nullptr);
    EXPECT_EQ(box->Item.size(), 1u);
}

TEST_F(BaseBoxTest, ViewButtonsRaiseTheListsSharedHandlers) {
    // Each slot in these lists belongs to one button index: slot 0 to executeFirst(), slot 1 to
    // executeSecond(). With a single slot, the second button and index -1 find no handler and are
    // ignored.
    box->onDataAction->resize(1);
    box->onItemClick->resize(1);
    std::vector<std::string> clicked;
    (*box->onDataAction)[0].add([&](const std::any& a) { clicked.push_back(std::any_cast<EntryRef>(a)->name); });
    (*box->onItemClick)[0].add([&](const std::any& a) {
        // any_cast needs the exact stored type, so the view is taken out as Component* and only
        // then cast to its own type.
        auto* v = dynamic_cast<EntryView*>(std::any_cast<Component*>(a));
        clicked.push_back(v ? "view " + std::to_string(v->Index) : "?");
    });
    box->DataSource(take(2));

    view(1)->executeFirst();
    view(1)->executeSecond();  // one entry each: nothing
    view(1)->executeIndex(-1);
    // One press raises both lists, the data handler first and the item handler second.
    EXPECT_EQ(clicked, (std::vector<std::string>{"e1", "view 1"}));
    EXPECT_EQ(view(0)->onDataAction, box->onDataAction);  // shared, not copied
}

TEST_F(BaseBoxTest, ViewsPlacedInTheSceneStartHiddenAndAreUsedFirst) {
    // Kept inactive until the placed view is in items, since the box hides its listed views when
    // it is created.
    SceneObject& root = SceneObject::create("Placed", false);
    SceneObject& placed = SceneObject::create("View", root.transform());
    auto& placedBox = root.addComponent<EntryBox>();
    placedBox.items.emplace_back(&placed.addComponent<EntryView>());
    root.setActive(true);
    EXPECT_FALSE(placed.activeSelf());

    placed.setActive(true);
    placedBox.DataSource({data[0]});  // nothing shown before: active views are switched off first
    EXPECT_TRUE(placed.activeSelf());
    EXPECT_EQ(placedBox.items.size(), 1u);
    EXPECT_EQ(placedBox.items[0]->Data(), data[0]);

    // A missing template is reported, not a crash.
    placedBox.DataSource(take(2));
    EXPECT_EQ(placedBox.items.size(), 1u);
    EXPECT_TRUE(log().containsSubstring("has no item template"));
}

TEST_F(BaseBoxTest, InitialDatumIsDrawnWhenTheViewFirstBecomesActive) {
    SceneObject& o = SceneObject::create("Standalone");
    auto& v = o.addComponent<EntryView>();
    v._initData = data[5];
    // Refreshing before the view's first frame draws nothing; the initial datum appears during the
    // step that follows.
    v.Refresh();
    EXPECT_EQ(v.Data(), nullptr);
    step();
    EXPECT_EQ(v.Data(), data[5]);
    const int draws = v.draws;
    v.Refresh();
    // Once a datum is there, each refresh draws it again, even if it has not changed.
    EXPECT_EQ(v.draws, draws + 1);
}

}  // namespace
