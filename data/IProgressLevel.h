#pragma once
// A level formula of a ProgressValue (prices, stat bases, modifier amounts, durations...).
// Formulas hold no state between calls; kinds register themselves (ENGINE_KIND) and declare
// base<IProgressLevel>() so content can pick one by "$type".

#include <string>

class IProgressLevel {
public:
    virtual ~IProgressLevel() = default;

    virtual double GetValueAtLevel(double baseUnit, int level) const = 0;
    // Display text for the level; nothing in the game shows it yet.
    virtual std::string GetStringExtraAtLevel(double baseUnit, int level) const = 0;
};
