/*
 * Lists the fields of one feature-unlock row by name; the wave threshold comes before the chapter
 * threshold.
 */
#include "data/FeatureConfig.h"

void FeatureConfig::describe(engine::FieldList<FeatureConfig>& f) {
    f.field("levelUnlock", &FeatureConfig::levelUnlock);
    f.field("chapterUnlock", &FeatureConfig::chapterUnlock);
    f.field("icon", &FeatureConfig::icon);
    f.field("nameFeature", &FeatureConfig::nameFeature);
    f.field("feature", &FeatureConfig::feature);
}
