/*
 * Joins and leaves the shared renderer list through the enable hooks, and builds the runs anew on
 * each call, caching nothing.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/SceneRenderers.h"

namespace engine {

void TextMesh::onEnable() { SceneRenderers::instance().add(*this); }

void TextMesh::onDisable() {
    if (SceneRenderers* list = SceneRenderers::find()) list->remove(*this);
}

std::vector<RichTextRun> TextMesh::runs() const {
    if (richText) return RichText::parse(text_);
    RichTextRun r;
    r.text = text_;
    return {r};
}

}  // namespace engine
