/*
 * Keeps a single unowned pointer to the chapter source and forwards the formulas' reads to it, so
 * a source must stay alive while installed.
 */
#include "data/IChapterProgress.h"

#include "data/DataLog.h"

namespace {
const IChapterProgress* installed = nullptr;

const IChapterProgress* sourceOrWarn() {
    if (!installed) DataLog::warnOnce("balancing formula read with no chapter source: chapter and wave read as 0");
    return installed;
}
}  // namespace

const IChapterProgress* IChapterProgress::current() { return installed; }

void IChapterProgress::install(const IChapterProgress* source) { installed = source; }

// A source replaced by a later install can still uninstall itself afterwards without cutting off
// its successor.
void IChapterProgress::uninstall(const IChapterProgress* source) {
    if (installed == source) installed = nullptr;
}

int IChapterProgress::chapter() {
    const IChapterProgress* s = sourceOrWarn();
    return s ? s->CurrentChapter() : 0;
}

int IChapterProgress::wave() {
    const IChapterProgress* s = sourceOrWarn();
    return s ? s->CurrentWave() : 0;
}
