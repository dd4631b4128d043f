#pragma once
// Receiver of the back key. A dispatcher asks receivers in layer order (GetIndex) and stops
// at the first one that answers BlockHere.

class IBackBehaviour {
public:
    virtual ~IBackBehaviour() = default;
    virtual void OnBack() = 0;
    virtual int GetIndex() = 0;
    virtual bool BlockHere() = 0;
};
