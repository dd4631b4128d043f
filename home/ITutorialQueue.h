#pragma once
// The tutorial manager's queue as the home flow sees it: the number of steps of the tutorial
// of a key. The manager implements this and the home screen finds it among the loaded scenes;
// without one, a tutorial change notifies nothing.

#include <optional>
#include <string>

class ITutorialQueue {
public:
    virtual ~ITutorialQueue() = default;
    // The queued tutorial's step count for the key; nullopt when none has that key.
    virtual std::optional<int> CountStep(const std::string& key) const = 0;
};
