#include "battle/BossInfoSave.h"

namespace Trovek {

void BossInfoSave::describe(engine::FieldList<BossInfoSave>&) {}

}  // namespace Trovek
