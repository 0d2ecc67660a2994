/*
 * Lets some fields of a mesh's look and of its outline be reached by name through the type
 * builder.
 */
#include "engine/render/MeshRenderer.h"

namespace wh {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("colour", &MeshRenderer::colour).Field("castShadows", &MeshRenderer::castShadows);
}

void OutlineEffect::Describe(TypeBuilder<OutlineEffect>& t) {
  t.Field("OutlineColor", &OutlineEffect::OutlineColor).Field("OutlineWidth", &OutlineEffect::OutlineWidth);
}

}  // namespace wh
