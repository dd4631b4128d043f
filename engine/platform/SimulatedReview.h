#pragma once
// Stand-in of the in-app review service. There is no store on this machine, so by default a
// request fails with PlayStoreNotFound; a launch succeeds. Results come on the main thread
// `frames` frames after the call (at least one). Managers are named
// "SimulatedReviewManager#1", "#2", ... in creation order.

#include <memory>

#include "engine/platform/IInAppReview.h"
#include "engine/platform/MainThreadCompletions.h"
#include "engine/platform/ServiceJournal.h"

namespace engine {

class SimulatedReview final : public IInAppReview {
public:
    struct Settings {
        ReviewErrorCode request = ReviewErrorCode::PlayStoreNotFound;
        ReviewErrorCode launch = ReviewErrorCode::NoError;
        int frames = 1;
    };

    SimulatedReview() : SimulatedReview(Settings{}) {}
    explicit SimulatedReview(Settings settings);

    std::shared_ptr<IReviewManager> createManager() override;

    Settings& settings() { return shared_->settings; }
    const ServiceJournal& journal() const { return shared_->journal; }

private:
    // Shared with the managers, which may outlive the service.
    struct Shared {
        Settings settings;
        ServiceJournal journal;
        MainThreadCompletions completions;
        int managers = 0;
    };
    class Manager;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
