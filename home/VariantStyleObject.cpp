/*
 * Finds a style by its exact, case-sensitive name in a list filled from data and plays the
 * feedback attached to it.
 */
#include "home/VariantStyleObject.h"

#include "engine/data/Kinds.h"

namespace Kessaly {

void VariantStyleInfo::describe(engine::FieldList<VariantStyleInfo>& f) {
    f.field("styleName", &VariantStyleInfo::styleName);
    f.field("feedBackAction", &VariantStyleInfo::feedBackAction);
}

void VariantStyleObject::ExecuteStyle(const std::string& style) {
    for (const VariantStyleInfo& info : datas)
        if (info.styleName == style) {
            // The search ends at the first match even when its feedback is unset, so a later entry
            // with the same name is not tried.
            if (FeedBackAction* feedback = info.feedBackAction.get()) feedback->Play();
            return;
        }
}

void VariantStyleObject::describe(engine::FieldList<VariantStyleObject>& f) {
    f.field("datas", &VariantStyleObject::datas);
}

}  // namespace Kessaly

ENGINE_KIND(Kessaly::VariantStyleObject);
