// The user-interface kinds content can name.

#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UIParticleAttractor.h"
#include "engine/ui/VisualStateMachine.h"

namespace engine {

// The string is the name content uses and the pointer says where the value lives, so a member can
// be renamed freely while the string must stay. As a member function it may also point at members
// that are not public.
void RectTransform::describe(FieldList<RectTransform>& f) {
    f.field("anchorMin", &RectTransform::anchorMin_);
    f.field("anchorMax", &RectTransform::anchorMax_);
    f.field("pivot", &RectTransform::pivot_);
    f.field("sizeDelta", &RectTransform::sizeDelta_);
    // Goes through the getter and setter instead of a member, so a value given by content runs the
    // same code as a call to anchoredPosition().
    f.property("anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
               [](RectTransform& r, const Vector2& v) { r.anchoredPosition(v); });
}

void Canvas::describe(FieldList<Canvas>& f) {
    f.field("renderMode", &Canvas::renderMode_);
    // The content name differs from the member here, so searching the code for worldCamera_ finds
    // nothing.
    f.field("worldCamera", &Canvas::camera_);
    f.field("planeDistance", &Canvas::planeDistance_);
    f.field("scaleFactor", &Canvas::scaleFactor_);
    f.field("sortingOrder", &Canvas::sortingOrder);
    // For a nested canvas, UIDrawer takes up sortingOrder only when this is set, and then also
    // lets go of the masks above it.
    f.field("overrideSorting", &Canvas::overrideSorting);
}

// UIDrawer reads alpha and ignoreParentGroups; the other two have no effect on what it draws.
void CanvasGroup::describe(FieldList<CanvasGroup>& f) {
    f.field("alpha", &CanvasGroup::alpha);
    f.field("interactable", &CanvasGroup::interactable);
    f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Only cull can be set by name; the clip rectangle that UIDrawer also reads from the renderer is
// not a field. With cull set, none of the object's graphics are drawn, though its children still
// are.
void CanvasRenderer::describe(FieldList<CanvasRenderer>& f) { f.field("cull", &CanvasRenderer::cull); }

// Image and Text take these fields over through f.base, so a field added here appears in both.
void Graphic::describe(FieldList<Graphic>& f) {
    f.field("color", &Graphic::color_);
    f.field("raycastTarget", &Graphic::raycastTarget);
}

void Image::describe(FieldList<Image>& f) {
    // Brings in color and raycastTarget; without it content could not set them on an image.
    f.base<Graphic>();
    f.field("sprite", &Image::sprite_);
    // The type decides which later fields UIDrawer heeds: the fill method, amount, origin and
    // direction for Filled, fillCenter for Sliced, preserveAspect for Simple and Filled.
    f.field("type", &Image::type);
    f.field("fillMethod", &Image::fillMethod);
    f.field("fillAmount", &Image::fillAmount_);
    // Counts only for horizontal and vertical fills, where 1 starts from the right or the top; the
    // other methods use fillClockwise instead.
    f.field("fillOrigin", &Image::fillOrigin);
    f.field("fillClockwise", &Image::fillClockwise);
    f.field("fillCenter", &Image::fillCenter);
    f.field("preserveAspect", &Image::preserveAspect);
    f.field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

void Text::describe(FieldList<Text>& f) {
    f.base<Graphic>();
    // UIDrawer compares text and richText with its parsed copy at each draw, so a value written
    // straight to the member shows without any notice.
    f.field("text", &Text::text_);
    // In canvas units, which UIDrawer scales to pixels.
    f.field("fontSize", &Text::fontSize);
    f.field("richText", &Text::richText);
    f.field("alignment", &Text::alignment);
}

// Switched off, the mask still clips; only the first graphic on its own object goes undrawn.
void Mask::describe(FieldList<Mask>& f) { f.field("showMaskGraphic", &Mask::showMaskGraphic); }

// Shared with Toggle and InputField through f.base.
void Selectable::describe(FieldList<Selectable>& f) {
    f.field("interactable", &Selectable::interactable_);
    f.field("targetGraphic", &Selectable::targetGraphic);
}

void Toggle::describe(FieldList<Toggle>& f) {
    f.base<Selectable>();
    // Separate from the targetGraphic that comes from Selectable, so a toggle can name two
    // graphics.
    f.field("graphic", &Toggle::graphic);
    f.field("isOn", &Toggle::isOn_);
}

void InputField::describe(FieldList<InputField>& f) {
    f.base<Selectable>();
    f.field("textComponent", &InputField::textComponent);
    // Text uses the same name for its own member. Each class has its own list, so names need to
    // differ only within a class and its bases.
    f.field("text", &InputField::text_);
    f.field("contentType", &InputField::contentType);
    f.field("characterLimit", &InputField::characterLimit);
}

// ListViewBase lists content, viewport and vertical again for itself, so a change to these names
// here does not reach it.
void ScrollRect::describe(FieldList<ScrollRect>& f) {
    f.field("content", &ScrollRect::content);
    f.field("viewport", &ScrollRect::viewport);
    f.field("horizontal", &ScrollRect::horizontal);
    f.field("vertical", &ScrollRect::vertical);
    f.field("movementType", &ScrollRect::movementType);
    f.field("elasticity", &ScrollRect::elasticity);
    f.field("inertia", &ScrollRect::inertia);
    f.field("decelerationRate", &ScrollRect::decelerationRate);
}

// Has no line in the list of kinds at the end, so it gets no name of its own there; it is
// described as a group of four values to be used inside something else.
void RectOffset::describe(FieldList<RectOffset>& f) {
    f.field("left", &RectOffset::left);
    f.field("right", &RectOffset::right);
    f.field("top", &RectOffset::top);
    f.field("bottom", &RectOffset::bottom);
}

// Both the horizontal or vertical group and the grid build on these two fields.
void LayoutGroup::describe(FieldList<LayoutGroup>& f) {
    f.field("padding", &LayoutGroup::padding);
    f.field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::describe(FieldList<HorizontalOrVerticalLayoutGroup>& f) {
    // With padding and childAlignment from the base, this class offers seven fields.
    f.base<LayoutGroup>();
    f.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    f.field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    f.field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    f.field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    f.field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void GridLayoutGroup::describe(FieldList<GridLayoutGroup>& f) {
    f.base<LayoutGroup>();
    f.field("startCorner", &GridLayoutGroup::startCorner);
    f.field("startAxis", &GridLayoutGroup::startAxis);
    f.field("constraint", &GridLayoutGroup::constraint);
    f.field("constraintCount", &GridLayoutGroup::constraintCount);
    f.field("cellSize", &GridLayoutGroup::cellSize_);
    // The grid derives its list from LayoutGroup alone, so this spacing is unrelated to the one in
    // HorizontalOrVerticalLayoutGroup.
    f.field("spacing", &GridLayoutGroup::spacing_);
}

// Apart from ignoreLayout, the members have other names than content uses: minWidth is kept in
// minWidthValue and layoutPriority in priority.
void LayoutElement::describe(FieldList<LayoutElement>& f) {
    f.field("ignoreLayout", &LayoutElement::ignoreLayout);
    f.field("minWidth", &LayoutElement::minWidthValue);
    f.field("minHeight", &LayoutElement::minHeightValue);
    f.field("preferredWidth", &LayoutElement::preferredWidthValue);
    f.field("preferredHeight", &LayoutElement::preferredHeightValue);
    f.field("flexibleWidth", &LayoutElement::flexibleWidthValue);
    f.field("flexibleHeight", &LayoutElement::flexibleHeightValue);
    f.field("layoutPriority", &LayoutElement::priority);
}

void ListViewBase::describe(FieldList<ListViewBase>& f) {
    f.field("viewport", &ListViewBase::viewport);
    f.field("content", &ListViewBase::content);
    f.field("vertical", &ListViewBase::vertical);
    f.field("itemExtent", &ListViewBase::itemExtent);
    f.field("spacing", &ListViewBase::spacing);
}

void UIParticle::describe(FieldList<UIParticle>& f) {
    // UIDrawer multiplies this with each particle's start size and the x scale of the transform: a
    // size of 2 at scale 3 and x scale 1 draws 6 units wide.
    f.field("scale", &UIParticle::scale);
    // UIDrawer takes the look of every particle from entry 0; without a sprite there, particles
    // are plain ellipses in their start colour.
    f.field("sprites", &UIParticle::sprites);
}

void UIParticleAttractor::describe(FieldList<UIParticleAttractor>& f) {
    f.field("target", &UIParticleAttractor::target);
    f.field("delay", &UIParticleAttractor::delay);
    f.field("duration", &UIParticleAttractor::duration);
}

// This and the state and transition types that follow are described field by field but have no
// kind line below; of the visual state types only VisualStateMachine has one.
void VisualStateObject::describe(FieldList<VisualStateObject>& f) {
    f.field("object", &VisualStateObject::object);
    f.field("active", &VisualStateObject::active);
}

void VisualStateColor::describe(FieldList<VisualStateColor>& f) {
    f.field("graphic", &VisualStateColor::graphic);
    f.field("color", &VisualStateColor::color);
}

void VisualStateSprite::describe(FieldList<VisualStateSprite>& f) {
    f.field("image", &VisualStateSprite::image);
    f.field("sprite", &VisualStateSprite::sprite);
}

// Groups what a state holds into separate lists for objects, colours and sprites, so each kind of
// entry keeps its own small description above.
void VisualState::describe(FieldList<VisualState>& f) {
    f.field("name", &VisualState::name);
    f.field("objects", &VisualState::objects);
    f.field("colors", &VisualState::colors);
    f.field("sprites", &VisualState::sprites);
}

void VisualTransition::describe(FieldList<VisualTransition>& f) {
    f.field("from", &VisualTransition::from);
    f.field("trigger", &VisualTransition::trigger);
    f.field("to", &VisualTransition::to);
}

void VisualStateMachine::describe(FieldList<VisualStateMachine>& f) {
    f.field("states", &VisualStateMachine::states);
    f.field("transitions", &VisualStateMachine::transitions);
    f.field("initialState", &VisualStateMachine::initialState);
}

}  // namespace engine

// These lines stand outside the namespace, so the types are written in full. The string is the
// kind's name for content: if a class is renamed, only the first argument should follow, or
// content using the old name no longer matches.
ENGINE_KIND_NAMED(engine::RectTransform, "RectTransform");
ENGINE_KIND_NAMED(engine::Canvas, "Canvas");
ENGINE_KIND_NAMED(engine::CanvasGroup, "CanvasGroup");
ENGINE_KIND_NAMED(engine::CanvasRenderer, "CanvasRenderer");
ENGINE_KIND_NAMED(engine::GraphicRaycaster, "GraphicRaycaster");
ENGINE_KIND_NAMED(engine::Graphic, "Graphic");
ENGINE_KIND_NAMED(engine::Image, "Image");
ENGINE_KIND_NAMED(engine::Text, "Text");
ENGINE_KIND_NAMED(engine::Mask, "Mask");
ENGINE_KIND_NAMED(engine::Selectable, "Selectable");
ENGINE_KIND_NAMED(engine::Button, "Button");
ENGINE_KIND_NAMED(engine::Toggle, "Toggle");
ENGINE_KIND_NAMED(engine::InputField, "InputField");
ENGINE_KIND_NAMED(engine::ScrollRect, "ScrollRect");
// Classes that serve as bases for other kinds, such as this one, Graphic and Selectable, are given
// names as well.
ENGINE_KIND_NAMED(engine::LayoutGroup, "LayoutGroup");
ENGINE_KIND_NAMED(engine::HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup");
ENGINE_KIND_NAMED(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup");
ENGINE_KIND_NAMED(engine::VerticalLayoutGroup, "VerticalLayoutGroup");
ENGINE_KIND_NAMED(engine::GridLayoutGroup, "GridLayoutGroup");
ENGINE_KIND_NAMED(engine::LayoutElement, "LayoutElement");
ENGINE_KIND_NAMED(engine::ListItemView, "ListItemView");
ENGINE_KIND_NAMED(engine::ListViewBase, "ListViewBase");
ENGINE_KIND_NAMED(engine::UIParticle, "UIParticle");
ENGINE_KIND_NAMED(engine::UIParticleAttractor, "UIParticleAttractor");
ENGINE_KIND_NAMED(engine::VisualStateMachine, "VisualStateMachine");
