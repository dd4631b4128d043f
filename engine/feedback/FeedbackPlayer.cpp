/*
 * Runs a list of feedback steps: a play snapshots the active steps into running_, fires those
 * without delay at once, and onUpdate counts down the others and then each duration until
 * completed is invoked. Step hooks may call back into the player, so two counters guard the loops:
 * generation_ changes on every play, stop or replacement and ends stale loops, while busy_ keeps
 * replaced steps alive until the outermost loop is done.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool finished(float durationLeft, bool started) { return started && durationLeft <= 0.0f; }
}  // namespace

bool FeedbackPlayer::isPlaying() const {
    // A step still waiting out its delay counts as playing, even with a zero duration.
    for (const Running& r : running_)
        if (!finished(r.durationLeft, r.started)) return true;
    return false;
}

void FeedbackPlayer::retire(std::vector<std::unique_ptr<FeedbackStep>> old) {
    // Inside a loop the old steps are parked, since raw pointers to them are still in use;
    // otherwise they are destroyed with the parameter on return.
    if (busy_ > 0)
        for (auto& s : old) retired_.push_back(std::move(s));
}

void FeedbackPlayer::setFeedbacks(std::vector<std::unique_ptr<FeedbackStep>> steps) {
    running_.clear();
    ++generation_;
    retire(std::move(steps_));
    steps_ = std::move(steps);
    initialized_ = false;
}

FeedbackStep& FeedbackPlayer::addFeedback(std::unique_ptr<FeedbackStep> step) {
    steps_.push_back(std::move(step));
    FeedbackStep& s = *steps_.back();
    if (initialized_) s.Initialization(*this, static_cast<int>(steps_.size()) - 1);
    return s;
}

void FeedbackPlayer::initialization(bool forceWhilePlaying) {
    if (isPlaying() && !forceWhilePlaying) return;
    ++busy_;
    std::vector<FeedbackStep*> now;
    for (auto& s : steps_) now.push_back(s.get());
    for (size_t i = 0; i < now.size(); ++i) now[i]->Initialization(*this, static_cast<int>(i));
    initialized_ = true;
    if (--busy_ == 0) retired_.clear();
}

void FeedbackPlayer::playFeedbacks() { playFeedbacks(transform().position(), 1.0f); }

void FeedbackPlayer::playFeedbacks(const Vector3& position, float intensity) {
    if (!initialized_) initialization(true);
    running_.clear();
    const uint64_t gen = ++generation_;
    for (auto& s : steps_)
        if (s->active) running_.push_back({s.get(), s->timing.initialDelay, s->FeedbackDuration(), false, position, intensity});
    ++busy_;
    // Work on a copy: a step may play, stop or rebuild this player from its hook.
    std::vector<Running> now = running_;
    // Marked before any hook runs, because a hook may replace running_ and this loop must only
    // touch the entries of this play.
    for (Running& r : running_) r.started = r.delayLeft <= 0.0f;
    for (size_t i = 0; i < now.size() && generation_ == gen; ++i)
        if (now[i].delayLeft <= 0.0f) now[i].step->play(position, intensity);
    if (--busy_ == 0) retired_.clear();
}

void FeedbackPlayer::stopFeedbacks() { stopFeedbacks(transform().position(), 1.0f); }

void FeedbackPlayer::stopFeedbacks(const Vector3& position, float intensity) {
    running_.clear();
    ++generation_;
    ++busy_;
    std::vector<FeedbackStep*> now;
    for (auto& s : steps_)
        if (s->active) now.push_back(s.get());
    for (FeedbackStep* s : now) s->Stop(position, intensity);
    if (--busy_ == 0) retired_.clear();
}

void FeedbackPlayer::onUpdate() {
    if (running_.empty()) return;
    const float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    ++busy_;
    std::vector<FeedbackStep*> toPlay;
    std::vector<std::pair<Vector3, float>> args;
    for (Running& r : running_) {
        const float dt = r.step->timing.timeScale == FeedbackTimeScale::Unscaled ? real : scaled;
        if (!r.started) {
            r.delayLeft -= dt;
            if (r.delayLeft <= 0.0f) {
                r.started = true;
                toPlay.push_back(r.step);
                args.emplace_back(r.position, r.intensity);
            }
        } else {
            // The duration starts counting on the update after the step began, and delay overshoot
            // is not carried over: with 0.03 s frames, a 0.05 s delay ends on the second update
            // and a 0.1 s duration on the sixth.
            r.durationLeft -= dt;
        }
    }
    bool done = true;
    for (const Running& r : running_) done = done && finished(r.durationLeft, r.started);
    // Cleared before the hooks below, so a play started from one of them keeps its new entries.
    if (done) running_.clear();
    const uint64_t gen = generation_;
    for (size_t i = 0; i < toPlay.size() && generation_ == gen; ++i) toPlay[i]->play(args[i].first, args[i].second);
    if (--busy_ == 0) retired_.clear();
    // A hook that replayed, stopped or rebuilt the player has changed generation_, and this run
    // then ends without the signal.
    if (done && generation_ == gen) completed.invoke();
}

}  // namespace engine
