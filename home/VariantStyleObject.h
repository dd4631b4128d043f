#pragma once
// Named feedback styles of an object: ExecuteStyle plays the first style of that name.

#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "framework/ui/FeedBackAction.h"

namespace Kessaly {

struct VariantStyleInfo {
    std::string styleName;
    engine::Ref<FeedBackAction> feedBackAction;

    static void describe(engine::FieldList<VariantStyleInfo>& f);
};

class VariantStyleObject : public engine::Component {
public:
    std::vector<VariantStyleInfo> datas;

    // Nothing when no style has the name (or its feedback is unset).
    void ExecuteStyle(const std::string& style);

    static void describe(engine::FieldList<VariantStyleObject>& f);
};

}  // namespace Kessaly
