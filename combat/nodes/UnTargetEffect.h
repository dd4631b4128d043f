#pragma once
// The target cannot be chosen and runs at double speed without root motion while it lasts.
// Effects of this kind on one fighter are counted: the first one to start keeps the fighter's
// targetable and root-motion settings, and they come back only when the last one ends.
#include <unordered_map>

#include "combat/nodes/BaseEffectController.h"

class UnTargetEffect : public BaseEffectController<UnTargetEffect> {
public:
    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnStop() override;
    static void describe(engine::FieldList<UnTargetEffect>& f);

    // Forgets every hold (a new world starts without fighters).
    static void ClearHolds();

private:
    struct Hold {
        int count = 0;
        bool targetAble = true;
        bool rootMotion = false;
    };
    inline static std::unordered_map<engine::Ref<Character>, Hold> holds_;
    engine::Ref<Character> held_;
};
