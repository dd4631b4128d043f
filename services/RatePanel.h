#pragma once
// The rate-the-game dialog. The player picks one to five stars; three or fewer get a thank
// you toast, four or five start the platform's in-app review; the game is then marked rated
// ("IsRated" = 1 in the preference store) so the home screen does not offer it again.
//
// Views: opening (title1, text1, icon, stars all off) -> rating (1 to 4 stars: title2,
// text2 below 4 or text3 at 4, icon, inputField, btnSubmit; the stars may change again) ->
// closing after Final (title3, text4, icon). Five stars go straight to the closing view and
// start the review. Showing the dialog again resets it to the opening view, the row of
// stars included.
//
// Each star's toggle calls ChangeValue with itself; the submit button (btnSubmit with a
// Button) calls Rate, then Final.
//
// The review flow runs on its own, whatever becomes of the dialog: create a manager (its
// text is logged as "In_App_Review - " + text), request the flow, then launch it; an error
// is logged as "In_App_Review - " + its name and ends the flow. The rated mark is set before
// the flow ends and never undone.

#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

namespace Ixel::Pellora {

class RatePanel : public engine::Component {
public:
    static constexpr const char* IsRatedKey = "IsRated";
    static constexpr const char* ThanksMessage = "Thank you for feedback!";

    // In star order; the first star's parent holds the row of stars.
    std::vector<engine::Ref<engine::Toggle>> stars;
    engine::Ref<engine::SceneObject> icon;
    engine::Ref<engine::SceneObject> inputField;
    engine::Ref<engine::SceneObject> btnSubmit;
    engine::Ref<engine::SceneObject> text1;
    engine::Ref<engine::SceneObject> text2;
    engine::Ref<engine::SceneObject> text3;
    engine::Ref<engine::SceneObject> text4;
    engine::Ref<engine::SceneObject> title1;
    engine::Ref<engine::SceneObject> title2;
    engine::Ref<engine::SceneObject> title3;
    // 1 to 5 once chosen; 0 before the first choice. Kept when the dialog is shown again.
    int RateStarCount = 0;

    // `toggle` is the star that was tapped. A toggle that is no star switches every star on
    // and keeps the count.
    void ChangeValue(engine::Toggle* toggle);
    // More than 3 stars: the review flow; otherwise the toast "Thank you for feedback!".
    void Rate();
    // Marks the game rated and shows the closing view.
    void Final();
    // The review flow whatever the star count.
    void RateAndReview();

    void onCreate() override;
    void onEnable() override;

    static void describe(engine::FieldList<RatePanel>& f);

private:
    static void StartReviewFlow();
    engine::Ref<engine::SceneObject> StarRow() const;
};

}  // namespace Ixel::Pellora
