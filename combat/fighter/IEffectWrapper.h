#pragma once
// What a fighter needs of the wrapper that carries one running status effect on it: a way to
// stop it. The effect wrapper component implements it; the fighter keeps its running wrappers
// through Ref of this interface and stops them all when it dies.

class IEffectWrapper {
public:
    virtual ~IEffectWrapper() = default;

    // Stops the effect; the wrapper takes itself out of its fighter's list (RemoveEffect).
    virtual void DeActiveEffect() = 0;
};
