// The render kinds content can name: components and the assets they show.

#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

// Each quoted string is the name content uses and the member pointer beside it is where the value
// lives. Renaming a member leaves content alone; changing a string changes what content has to
// write.
void Sprite::describe(FieldList<Sprite>& f) {
    f.field("rect", &Sprite::rect_);
    f.field("pivot", &Sprite::pivot_);
    f.field("pixelsPerUnit", &Sprite::pixelsPerUnit_);
    f.field("border", &Sprite::border);
    f.field("alphaWidth", &Sprite::alphaWidth_);
    f.field("alphaHeight", &Sprite::alphaHeight_);
    f.field("alpha", &Sprite::alpha_);
}

void Material::describe(FieldList<Material>& f) {
    f.field("shaderName", &Material::shaderName_);
    f.field("floats", &Material::floats_);
    f.field("colors", &Material::colors_);
    f.field("vectors", &Material::vectors_);
    // The content name and the member name differ here, so search for both when tracing a texture
    // offset.
    f.field("textureOffsets", &Material::offsets_);
}

void Mesh::describe(FieldList<Mesh>& f) {
    f.field("vertices", &Mesh::vertices);
    f.field("normals", &Mesh::normals);
    f.field("colors", &Mesh::colors);
    f.field("uv", &Mesh::uv);
    f.field("triangles", &Mesh::triangles);
}

void Renderer::describe(FieldList<Renderer>& f) {
    f.field("sortingOrder", &Renderer::sortingOrder);
    f.field("sortingLayerId", &Renderer::sortingLayerId);
    // Bound to the member itself, not to the sharedMaterials() setter, so the clearing of own_
    // that the setter does plays no part here.
    f.field("sharedMaterials", &Renderer::shared_);
}

void SkinnedMeshRenderer::describe(FieldList<SkinnedMeshRenderer>& f) {
    // Brings in sortingOrder, sortingLayerId and sharedMaterials under the names Renderer gives
    // them. Without this call the kind would offer only the four fields below.
    f.base<Renderer>();
    f.field("sharedMesh", &SkinnedMeshRenderer::mesh_);
    f.field("bones", &SkinnedMeshRenderer::bones);
    f.field("rootBone", &SkinnedMeshRenderer::rootBone);
    f.field("authoredBounds", &SkinnedMeshRenderer::authoredBounds);
}

void SpriteRenderer::describe(FieldList<SpriteRenderer>& f) {
    f.base<Renderer>();
    f.field("color", &SpriteRenderer::color);
    f.field("flipX", &SpriteRenderer::flipX);
    f.field("flipY", &SpriteRenderer::flipY);
    f.field("sprite", &SpriteRenderer::sprite_);
}

// Only the settings of the trail are fields; its points are not, so content cannot give a trail a
// ready-made path.
void TrailRenderer::describe(FieldList<TrailRenderer>& f) {
    f.base<Renderer>();
    f.field("time", &TrailRenderer::time);
    f.field("emitting", &TrailRenderer::emitting);
    f.field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

void MeshFilter::describe(FieldList<MeshFilter>& f) { f.field("sharedMesh", &MeshFilter::shared_); }

void Camera::describe(FieldList<Camera>& f) {
    f.field("orthographic", &Camera::orthographic);
    f.field("orthographicSize", &Camera::orthographicSize);
    f.field("fieldOfView", &Camera::fieldOfView);
    f.field("nearClipPlane", &Camera::nearClipPlane);
    f.field("farClipPlane", &Camera::farClipPlane);
    f.field("depth", &Camera::depth);
    f.field("backgroundColor", &Camera::backgroundColor);
    f.field("cullingMask", &Camera::cullingMask);
    f.field("rect", &Camera::rect);
    // One of two ways to be the camera SceneDrawer::draw() picks by itself; the other is the tag
    // Camera::MainCameraTag.
    f.field("isMain", &Camera::isMain);
}

void TextMesh::describe(FieldList<TextMesh>& f) {
    f.field("text", &TextMesh::text_);
    f.field("color", &TextMesh::color);
    f.field("fontSize", &TextMesh::fontSize);
    f.field("characterSize", &TextMesh::characterSize);
    // Decides whether SceneDrawer measures the text with its tags removed or exactly as stored.
    f.field("richText", &TextMesh::richText);
}

}  // namespace engine

// These lines stand outside the namespace, hence the qualified type names. The string is the
// kind's name in content and need not follow a renaming of the C++ class.
ENGINE_KIND_NAMED(engine::Sprite, "Sprite");
ENGINE_KIND_NAMED(engine::Material, "Material");
ENGINE_KIND_NAMED(engine::Mesh, "Mesh");
ENGINE_KIND_NAMED(engine::Renderer, "Renderer");
ENGINE_KIND_NAMED(engine::MeshRenderer, "MeshRenderer");
ENGINE_KIND_NAMED(engine::SkinnedMeshRenderer, "SkinnedMeshRenderer");
ENGINE_KIND_NAMED(engine::SpriteRenderer, "SpriteRenderer");
ENGINE_KIND_NAMED(engine::TrailRenderer, "TrailRenderer");
ENGINE_KIND_NAMED(engine::MeshFilter, "MeshFilter");
ENGINE_KIND_NAMED(engine::Camera, "Camera");
ENGINE_KIND_NAMED(engine::TextMesh, "TextMesh");
