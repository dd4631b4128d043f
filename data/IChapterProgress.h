#pragma once
// Where the balancing formulas read the chapter being played (counted from 1) and the wave
// of the running battle. The global variables hub installs itself as the source; a formula
// asked while no source is installed reads chapter 0 and wave 0 and warns once.

class IChapterProgress {
public:
    virtual ~IChapterProgress() = default;

    virtual int CurrentChapter() const = 0;
    virtual int CurrentWave() const = 0;

    // The installed source, or null. The installer uninstalls itself before it goes away.
    static const IChapterProgress* current();
    static void install(const IChapterProgress* source);
    // Clears the slot only when it still holds this source.
    static void uninstall(const IChapterProgress* source);

    // What the formulas read: the source's values, or 0 (with one warning) without one.
    static int chapter();
    static int wave();
};
