#pragma once
// Something that holds references to symbiotic objects and releases them when it ends.

class ISymbiotic;

class ISymbioticContainer {
public:
    virtual ~ISymbioticContainer() = default;

    virtual void AddSymbiotic(ISymbiotic* symbiotic) = 0;
    virtual void RemoveSymbiotic(ISymbiotic* symbiotic) = 0;
};
