#pragma once
// An object kept alive while something references it: nodes and fighters that placed it add a
// reference and take theirs back. Implemented by components, so it is held through Ref.

namespace engine {
class Object;
}

class ISymbiotic {
public:
    virtual ~ISymbiotic() = default;

    virtual int GetReference() const = 0;
    virtual void AddReference(engine::Object* source) = 0;
    virtual void RemoveReference(engine::Object* source) = 0;
};
