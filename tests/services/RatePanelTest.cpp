// The rate dialog: what each choice shows, the rated mark, and the review flow on the
// simulated review service.

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIElement.h"
#include "services/RatePanel.h"
#include "services/ServicesTest.h"

namespace services_test {
namespace {

using Ixel::Pellora::RatePanel;
using engine::SceneObject;

class RatePanelTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The dialog is created inactive because the panel's fields can only be filled after
        // addComponent. Activating it any earlier would start the panel without its stars and
        // views.
        root = &SceneObject::create("RateDialog", false);
        row = &SceneObject::create("Stars", root->transform());
        // Objects are numbered from 1, as a player counts stars, while the vectors count from 0;
        // tap() converts between the two.
        for (int i = 1; i <= 5; ++i) {
            auto& star = SceneObject::create("Star" + std::to_string(i), row->transform());
            stars.push_back(&star.addComponent<engine::Toggle>());
            glows.push_back(&SceneObject::create("Glow", star.transform(), false).addComponent<UIElement>());
        }
        panel = &root->addComponent<RatePanel>();
        for (auto* s : stars) panel->stars.emplace_back(s);
        auto view = [this](const char* name) { return &SceneObject::create(name, root->transform()); };
        panel->icon = view("icon");
        panel->inputField = view("inputField");
        panel->btnSubmit = view("btnSubmit");
        // No handler is attached here. The panel itself connects the button it finds on btnSubmit,
        // so the component has to exist before the dialog is activated.
        submit = &panel->btnSubmit->addComponent<engine::Button>();
        panel->text1 = view("text1");
        panel->text2 = view("text2");
        panel->text3 = view("text3");
        panel->text4 = view("text4");
        panel->title1 = view("title1");
        panel->title2 = view("title2");
        panel->title3 = view("title3");
        // Activation comes last: it brings up the opening view that each test starts from.
        root->setActive(true);
    }

    // A tap flips the toggle, as a real one would, so tapping a lit star first turns it off and
    // the panel has to answer that change. For example, tap(3) flips stars[2].
    void tap(int star) { stars[static_cast<size_t>(star - 1)]->isOn(!stars[static_cast<size_t>(star - 1)]->isOn()); }

    // The names of the dialog's views that are showing, in layout order.
    std::vector<std::string> showing() const {
        // Tests compare the whole list, so a view that wrongly stays visible fails them just as a
        // missing one does. activeSelf() reads the view's own flag, which is the one the panel
        // switches.
        std::vector<std::string> out;
        if (row->activeSelf()) out.push_back("stars");
        for (auto* v : {&panel->icon, &panel->inputField, &panel->btnSubmit, &panel->text1, &panel->text2, &panel->text3,
                        &panel->text4, &panel->title1, &panel->title2, &panel->title3})
            if ((*v)->activeSelf()) out.push_back((*v)->name());
        return out;
    }
    std::vector<bool> lit() const {
        std::vector<bool> out;
        for (auto* s : stars) out.push_back(s->isOn());
        return out;
    }
    // The mark is read from the preference store rather than from the panel, so this checks what
    // would outlast the dialog.
    bool rated() const { return engine::PreferenceStore::current().getInt("IsRated") == 1; }

    SceneObject* root = nullptr;
    SceneObject* row = nullptr;
    std::vector<engine::Toggle*> stars;
    std::vector<UIElement*> glows;
    RatePanel* panel = nullptr;
    engine::Button* submit = nullptr;
};

using Views = std::vector<std::string>;

TEST_F(RatePanelTest, TheDialogOpensOnItsFirstViewWithEveryStarOff) {
    EXPECT_EQ(showing(), (Views{"stars", "icon", "text1", "title1"}));
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, false, false}));
    // The glows are showing although their toggles are off, so a glow's state must not be taken
    // for that of its star.
    for (auto* g : glows) EXPECT_TRUE(g->IsActive());
    EXPECT_EQ(panel->RateStarCount, 0);
}

TEST_F(RatePanelTest, ThreeStarsLightTheFirstThreeAndShowTheRatingView) {
    // Only the third toggle is flipped here; the panel turns on the two before it and takes 3 as
    // the count.
    tap(3);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(panel->RateStarCount, 3);
    EXPECT_EQ(showing(), (Views{"stars", "icon", "inputField", "btnSubmit", "text2", "title2"}));
    // Going from three to four stars changes just the text, text2 to text3; the input field, the
    // submit button and title2 are shared by both ratings.
    tap(4);
    EXPECT_EQ(showing(), (Views{"stars", "icon", "inputField", "btnSubmit", "text3", "title2"}));
    tap(4);  // tapping the lit star again keeps it lit
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, true, false}));
    // With no star to match, nothing ends the lit run, so all five light up while the count stays
    // at the last real choice, 4.
    panel->ChangeValue(nullptr);  // not one of the stars
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(panel->RateStarCount, 4);
    // Choosing up to four stars stores nothing yet; the mark waits for the submit button.
    EXPECT_FALSE(rated());
}

TEST_F(RatePanelTest, FiveStarsRateAtOnceAndStartTheReview) {
    // The fifth star skips the submit view: in this one call the mark is stored, the thanks view
    // replaces the star row, and a review manager is created.
    tap(5);
    EXPECT_TRUE(rated());
    EXPECT_EQ(showing(), (Views{"icon", "text4", "title3"}));
    EXPECT_EQ(review->journal().count("createManager"), 1u);
    EXPECT_TRUE(log().contains("In_App_Review - SimulatedReviewManager#1"));
    // The review request answers on a later frame, so its error can be logged only after the world
    // has been stepped.
    frames(2);
    // No store on this machine: the request fails, nothing is launched, the mark stays.
    EXPECT_TRUE(log().contains("In_App_Review - PlayStoreNotFound"));
    EXPECT_EQ(review->journal().count("SimulatedReviewManager#1 launchReviewFlow"), 0u);
    EXPECT_TRUE(rated());
    // The thank-you toast belongs to low ratings that are submitted; here even a failed review
    // does not fall back to it.
    EXPECT_TRUE(toast->shown().empty());
}

TEST_F(RatePanelTest, RateThanksUpToThreeStarsAndReviewsAboveAndSubmitRatesThenCloses) {
    struct Case {
        int stars;
        bool reviews;
    };
    // 1 and 3 are the two ends of the range that gets a toast, and 4 is the first count that goes
    // to the review instead.
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{4, true}}) {
        // The journal and the toast list keep growing over the cases, so each case compares
        // against the counts taken just before its tap.
        const size_t managers = review->journal().count("createManager");
        const size_t toasts = toast->shown().size();
        tap(c.stars);
        submit->press();
        EXPECT_EQ(review->journal().count("createManager") - managers, c.reviews ? 1u : 0u) << c.stars;
        EXPECT_EQ(toast->shown().size() - toasts, c.reviews ? 0u : 1u) << c.stars;
        EXPECT_EQ(showing(), (Views{"icon", "text4", "title3"}));
        EXPECT_TRUE(rated());
        // Shown again: the opening view, the count kept.
        root->setActive(false);
        // Reactivating the dialog resets its views but not RateStarCount, so code that reads the
        // count before a new tap gets the previous choice.
        root->setActive(true);
        EXPECT_EQ(showing(), (Views{"stars", "icon", "text1", "title1"}));
        EXPECT_EQ(panel->RateStarCount, c.stars);
    }
    // The four-star case adds no toast, so the last one shown still comes from the three-star
    // case.
    EXPECT_EQ(toast->shown().back().text, "Thank you for feedback!");
}

TEST_F(RatePanelTest, TheReviewFlowLogsTheFailingStepAndLaunchesOnlyAfterARequest) {
    struct Case {
        engine::ReviewErrorCode request;
        engine::ReviewErrorCode launch;
        const char* logged;  // null: nothing after the manager line
        // This tells whether a launch was attempted and ended, not whether it succeeded: the
        // second case launches and still logs an error.
        bool launched;
    };
    using Code = engine::ReviewErrorCode;
    const Case cases[] = {
        {Code::ErrorRequestingFlow, Code::NoError, "In_App_Review - ErrorRequestingFlow", false},
        {Code::NoError, Code::ErrorLaunchingFlow, "In_App_Review - ErrorLaunchingFlow", true},
        {Code::NoError, Code::NoError, nullptr, true},
    };
    for (const auto& c : cases) {
        log().clear();
        review->settings().request = c.request;
        review->settings().launch = c.launch;
        // The flow is started directly, so the star count and the rated mark play no part in these
        // cases.
        panel->RateAndReview();
        // The count is taken before any frame runs, because the launch can end only in the frames
        // below, once its request has been answered.
        const size_t launches = review->journal().count("launchReviewFlow ended");
        frames(3);
        size_t reviewLines = 0;
        // rfind with position 0 matches only at the start of the line, and the comparison adds 1
        // or 0 to the sum. A run without errors gives 1, the manager line; a failing step makes it
        // 2.
        for (const auto& l : log().lines()) reviewLines += l.text.rfind("In_App_Review - ", 0) == 0;
        EXPECT_EQ(reviewLines, c.logged ? 2u : 1u);
        if (c.logged) {
            EXPECT_TRUE(log().contains(c.logged));
        }
        EXPECT_EQ(review->journal().count("launchReviewFlow ended") - launches, c.launched ? 1u : 0u);
    }
}

// This fixture leaves out the hand-built dialog of RatePanelTest, because the test below takes the
// dialog from the content folder.
class RateDialogContentTest : public ServicesTest {};

TEST_F(RateDialogContentTest, TheConfiguredDialogShowsItsTextsForEachView) {
    engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    const auto* dialog = engine::AssetDatabase::current().find<engine::ObjectTemplate>("RateDialog");
    ASSERT_TRUE(dialog);
    SceneObject& root = dialog->instantiate();
    auto* panel = root.getComponent<RatePanel>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->stars.size(), 5u);
    // The texts a player reads, in layout order.
    auto texts = [&root] {
        std::vector<std::string> out;
        // Texts under hidden views are left out, so the list shows both the wording and which view
        // is active.
        for (auto* t : root.getComponentsInChildren<engine::Text>()) out.push_back(t->text());
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"<b>Enjoying Trovek?</b>", "Tap a star to rate the game."}));
    // Every star is off at this point, so setting the second one on is a change the panel reacts
    // to, just like a tap.
    panel->stars[1]->isOn(true);
    EXPECT_EQ(texts(), (std::vector<std::string>{"<b>Thanks for your rating!</b>", "Tell us what we could do better.",
                                                 "", "Submit"}));
    // Submit is the only button showing in the rating view, so the first one found is the right
    // one.
    root.getComponentInChildren<engine::Button>()->press();
    EXPECT_EQ(texts(), (std::vector<std::string>{"<b>Thank you!</b>", "Your rating helps us make the game better."}));
    EXPECT_EQ(toast->shown().back().text, "Thank you for feedback!");
    root.setActive(false);
    root.setActive(true);
    // The two-star submit above ended in a toast, so the single review manager counted below comes
    // from this fifth star.
    panel->stars[4]->isOn(true);
    EXPECT_EQ(review->journal().count("createManager"), 1u);
}

}  // namespace
}  // namespace services_test
