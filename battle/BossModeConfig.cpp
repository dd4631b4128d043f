#include "battle/BossModeConfig.h"

namespace Trovek {

void BossModeConfig::describe(engine::FieldList<BossModeConfig>&) {}

}  // namespace Trovek
