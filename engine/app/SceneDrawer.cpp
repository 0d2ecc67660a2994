/*
 * DrawFrame drives the work: cameras with a target size are drawn into their textures first, so
 * the main view can show this frame's pictures, then come the main camera, the UI callback and a
 * cleanup. The mesh and texture caches are keyed by raw address, and the weak pointer beside each
 * handle tells whether the object that was uploaded still exists. The renderer is held by
 * reference and must outlive this object.
 */
#include "engine/app/SceneDrawer.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"

namespace wh {

// The mesh must not be null. An expired entry found here means the old mesh is gone and a new one
// sits at the same address, so the stale handle is destroyed and the new data uploaded; without
// the check the new mesh would be drawn with the old shape.
MeshHandle SceneDrawer::MeshFor(const std::shared_ptr<const MeshData>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && !it->second.keep.expired()) return it->second.handle;
  if (it != meshes_.end()) renderer_.Destroy(it->second.handle);
  MeshHandle h = renderer_.Upload(*mesh);
  meshes_[mesh.get()] = {mesh, h};
  return h;
}

// Works like MeshFor. The mipmaps flag counts only at the upload: a cached texture is returned
// whatever the flag says.
TextureHandle SceneDrawer::TextureFor(const std::shared_ptr<const Image>& image, bool mipmaps) {
  auto it = textures_.find(image.get());
  if (it != textures_.end() && !it->second.keep.expired()) return it->second.handle;
  if (it != textures_.end()) renderer_.Destroy(it->second.handle);
  TextureOptions opt;
  opt.mipmaps = mipmaps;
  TextureHandle h = renderer_.CreateTexture(*image, opt);
  textures_[image.get()] = {image, h};
  return h;
}

void SceneDrawer::Purge(std::int64_t frame) {
  // Every few seconds, free GPU copies of meshes and images nothing uses any more.
  if (frame - lastPurge_ < 300) return;
  lastPurge_ = frame;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.keep.expired()) {
      renderer_.Destroy(it->second.handle);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.keep.expired()) {
      renderer_.Destroy(it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneDrawer::DrawWorld(World& world, Camera& cam) {
  renderer_.SetCamera(cam.ViewMatrix(), cam.ProjectionMatrix(), cam.transform().position());
  if (DirectionalLight* light = world.FindComponent<DirectionalLight>()) {
    renderer_.SetLight(light->transform().forward(), light->colour, light->intensity, light->ambient);
    renderer_.SetShadowBox(light->shadowBoxMin, light->shadowBoxMax);
  }
  for (MeshRenderer* mr : world.FindComponents<MeshRenderer>(false)) {
    if (!mr->mesh) continue;
    Material mat;
    mat.roughness = mr->roughness;
    mat.specular = mr->specular;
    mat.emissive = mr->emissive;
    if (mr->texture) mat.albedo = TextureFor(mr->texture, true);
    OutlineStyle outline;
    if (auto* o = mr->gameObject().GetComponent<OutlineEffect>(); o && o->isActiveAndEnabled()) {
      outline.on = true;
      outline.colour = o->OutlineColor;
      outline.widthPx = o->OutlineWidth;
    }
    renderer_.DrawMesh(MeshFor(mr->mesh), mr->transform().localToWorldMatrix(), mr->colour, mat, outline);
  }
  // The vector is a member so that its memory is reused from frame to frame.
  particles_.clear();
  bool additive = false;
  for (ParticleEffect* p : world.FindComponents<ParticleEffect>(false)) {
    p->Collect(particles_);
    // The effects share one draw call, so a single additive effect makes the whole batch additive.
    additive = additive || p->additive;
  }
  if (!particles_.empty())
    renderer_.DrawParticles(particles_, additive ? ParticleBlend::Additive : ParticleBlend::Alpha);
}

void SceneDrawer::DrawTargets(World& world) {
  for (Camera* cam : world.FindComponents<Camera>(false)) {
    if (cam->targetSize.x <= 0 || cam->targetSize.y <= 0) continue;
    TargetEntry& entry = targets_[cam->gameObject().id()];
    if (!entry.target || entry.size != cam->targetSize) {
      if (entry.target) renderer_.Destroy(entry.target);
      entry.target = renderer_.CreateRenderTarget(cam->targetSize.x, cam->targetSize.y);
      entry.size = cam->targetSize;
    }
    // If creation failed the handle is still empty: this camera is skipped and the next frame
    // tries again.
    if (!entry.target) continue;
    cam->SetViewport({0, 0, cam->targetSize.x, cam->targetSize.y}, cam->targetSize.y);
    renderer_.BeginTarget(entry.target, cam->clearColour);
    DrawWorld(world, *cam);
    renderer_.EndTarget();
    cam->targetTexture = renderer_.TargetTexture(entry.target).id;
  }
}

void SceneDrawer::DrawFrame(World& world, const glm::ivec4& viewport) {
  Camera* cam = Camera::main();
  renderer_.BeginFrame(viewport, cam ? cam->clearColour : glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
  DrawTargets(world);
  if (cam) DrawWorld(world, *cam);
  if (drawUi) drawUi(world, renderer_);
  renderer_.EndFrame();
  Purge(world.time.frameCount);
}

}  // namespace wh
