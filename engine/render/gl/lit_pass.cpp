/*
 * Draws meshes with a small shader and keeps their vertex data on the GPU between draws. Begin
 * selects the program and sets the values shared by the whole pass, then each Draw adds its own
 * matrices and colour and gets its buffers through Upload. Upload fills a cache keyed by mesh
 * address, and DropUnused removes entries whose mesh is gone. Begin has to come before Draw, since
 * uniforms go to whichever program is current.
 */
#include "engine/render/gl/lit_pass.h"

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/gl/shader.h"

namespace engine::gl {
namespace {

// Diffuse light changes slowly across a face, so it is worked out at the vertices; the pixels only pick
// the side they show. A surface seen from behind is lit as its other side.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uCamera;
uniform vec3 uLight;
out float vFacing;
out float vFrontLight;
out float vBackLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vFacing = dot(n, uCamera - world.xyz);
  vFrontLight = max(dot(n, -uLight), 0.0);
  vBackLight = max(dot(-n, -uLight), 0.0);
  gl_Position = uViewProjection * world;
})";

// The sign of vFacing, tested per pixel, picks the side: with ambient 0.4 and diffuse 0.6, a
// surface square to the light gets 1.0 on the lit side and 0.4 on the other.
constexpr const char* kFragment = R"(#version 330 core
in float vFacing;
in float vFrontLight;
in float vBackLight;
uniform vec4 uColor;
uniform float uAmbient;
uniform float uDiffuse;
out vec4 fragColor;
void main() {
  float lit = uAmbient + uDiffuse * (vFacing < 0.0 ? vBackLight : vFrontLight);
  fragColor = vec4(uColor.rgb * lit, uColor.a);
})";

// Interleaved, so one buffer serves both attributes: the stride is the struct's size and the
// normal starts after the position.
struct PackedVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

}  // namespace

LitPass::LitPass() : program_(BuildProgram("lit", kVertex, kFragment)) {
  const GLuint p = program_.id();
  viewProjection_ = glGetUniformLocation(p, "uViewProjection");
  model_ = glGetUniformLocation(p, "uModel");
  normalMatrix_ = glGetUniformLocation(p, "uNormalMatrix");
  color_ = glGetUniformLocation(p, "uColor");
  camera_ = glGetUniformLocation(p, "uCamera");
  light_ = glGetUniformLocation(p, "uLight");
  ambient_ = glGetUniformLocation(p, "uAmbient");
  diffuse_ = glGetUniformLocation(p, "uDiffuse");
}

void LitPass::Begin(const Lighting& lighting) {
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(lighting.viewProjection));
  glUniform3fv(camera_, 1, glm::value_ptr(lighting.cameraPosition));
  const Vector3 light = Vector::Normalized(lighting.lightDirection);
  glUniform3fv(light_, 1, glm::value_ptr(light));
  glUniform1f(ambient_, lighting.ambient);
  glUniform1f(diffuse_, lighting.diffuse);
}

void LitPass::Draw(const MeshDrawItem& item) {
  const GpuMesh& gpu = Upload(item.mesh);
  if (gpu.indexCount == 0) return;
  // The inverse transpose keeps normals perpendicular to their faces when the model is scaled
  // unevenly; the shader then normalizes their length.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.model));
  glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4f(color_, item.color.r, item.color.g, item.color.b, item.color.a);
  glBindVertexArray(gpu.vao.id());
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

const LitPass::GpuMesh& LitPass::Upload(const std::shared_ptr<const RenderMesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  // A mesh freed and another made at the same address must not reuse the old buffers.
  if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second;

  GpuMesh gpu;
  // A weak reference, so the cache does not keep the mesh alive and can tell when it has gone.
  gpu.source = mesh;
  const size_t count = mesh->vertices.size();
  std::vector<PackedVertex> packed(count);
  for (size_t i = 0; i < count; ++i) {
    // Meshes without a normal for a vertex light it as if it faced up.
    packed[i] = {mesh->vertices[i], i < mesh->normals.size() ? mesh->normals[i] : Vec3::up};
  }
  std::vector<uint32_t> indices;
  indices.reserve(mesh->indices.size());
  // An incomplete last triangle is dropped: 7 indices give two triangles. One that names a vertex
  // outside the mesh is left out whole, so GL does not read past the vertex buffer.
  for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
    const uint32_t* tri = &mesh->indices[t];
    if (tri[0] < count && tri[1] < count && tri[2] < count) indices.insert(indices.end(), tri, tri + 3);
  }
  gpu.vao = GlObject::Make(GlObject::Kind::VertexArray);
  gpu.vertices = GlObject::Make(GlObject::Kind::Buffer);
  gpu.indices = GlObject::Make(GlObject::Kind::Buffer);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  // The vertex array records this binding, so it must be made while the array is bound; Draw then
  // needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Assigning over a stale entry at this address releases its old GL objects.
  return meshes_[mesh.get()] = std::move(gpu);
}

void LitPass::DropUnused() {
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine::gl
