#pragma once
// The platform's in-app review. A manager requests a review flow and then launches it; both
// complete on the main thread, in a later frame than the call.

#include <functional>
#include <memory>
#include <string>

#include "engine/data/EnumNames.h"

namespace engine {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2, PlayStoreNotFound = 3 };

// What a successful request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual std::string toString() const = 0;
    virtual void requestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) = 0;
    virtual void launchReviewFlow(ReviewInfo info, std::function<void(ReviewErrorCode)> done) = 0;
};

class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    virtual std::shared_ptr<IReviewManager> createManager() = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ReviewErrorCode, NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound);
