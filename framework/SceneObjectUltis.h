#pragma once

class SceneObjectUltis {
public:
    // Always true, in a built game as well; nothing relies on it. Use World::isPlaying()
    // to tell authoring from play.
    static bool IsEditor() { return true; }
};
