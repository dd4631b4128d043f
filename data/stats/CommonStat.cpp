/*
 * Declares the kind of a controller that inherits all its behaviour.
 */
#include "data/stats/CommonStat.h"

ENGINE_KIND(CommonStat);
