/*
 * Plays out review flows for managers that share one block of state with the service: a call takes
 * its result code from the settings, journals itself and queues a completion, which journals the
 * end before calling back.
 */
#include "engine/platform/SimulatedReview.h"

namespace engine {

class SimulatedReview::Manager final : public IReviewManager {
public:
    Manager(std::shared_ptr<Shared> shared, int number) : shared_(std::move(shared)), number_(number) {}

    std::string toString() const override { return "SimulatedReviewManager#" + std::to_string(number_); }

    void requestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) override {
        const ReviewErrorCode code = shared_->settings.request;
        shared_->journal.add(toString() + " requestReviewFlow");
        // A successful request carries the manager's number, so manager 2 hands out id 2; a failed
        // one carries 0.
        const ReviewInfo info{code == ReviewErrorCode::NoError ? number_ : 0};
        // The code was read before queuing, so a later change of settings leaves a pending result
        // as it is.
        shared_->completions.afterFrames(shared_->settings.frames, [s = shared_, d = std::move(done), code, info] {
            s->journal.add(std::string("requestReviewFlow ended ") + enumName(code));
            if (d) d(code, info);
        });
    }

    void launchReviewFlow(ReviewInfo info, std::function<void(ReviewErrorCode)> done) override {
        const ReviewErrorCode code = shared_->settings.launch;
        shared_->journal.add(toString() + " launchReviewFlow " + std::to_string(info.id));
        shared_->completions.afterFrames(shared_->settings.frames, [s = shared_, d = std::move(done), code] {
            s->journal.add(std::string("launchReviewFlow ended ") + enumName(code));
            if (d) d(code);
        });
    }

private:
    std::shared_ptr<Shared> shared_;
    int number_;
};

SimulatedReview::SimulatedReview(Settings settings) : shared_(std::make_shared<Shared>()) {
    shared_->settings = settings;
}

std::shared_ptr<IReviewManager> SimulatedReview::createManager() {
    // Incremented first, so numbers start at 1 and never meet the 0 of a failed request.
    auto manager = std::make_shared<Manager>(shared_, ++shared_->managers);
    shared_->journal.add("createManager " + manager->toString());
    return manager;
}

}  // namespace engine
