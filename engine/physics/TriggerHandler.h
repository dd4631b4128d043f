#pragma once
// Receiver of trigger contacts. Components implementing it on a collider's own object hear
// about that collider's contacts, once per fixed step, on the main thread (see Physics.h).

namespace engine {

class Collider;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    // `other` is the collider on the far side; its own scene object is the one touched.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    // False while a stay would do nothing here: the call is then left out. Asked just before
    // a stay call would be made, so it may change between calls; a refusal holds for the rest
    // of the step until some handler call is made (nothing else runs that could change it).
    virtual bool wantsStays() const { return true; }
};

}  // namespace engine
