#include "engine/render/TextMesh.h"

namespace engine {

std::vector<RichTextRun> TextMesh::runs() const {
    if (richText) return RichText::parse(text_);
    RichTextRun r;
    r.text = text_;
    return {r};
}

}  // namespace engine
