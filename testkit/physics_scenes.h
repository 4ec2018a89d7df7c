#pragma once
// Small physics scenes shared by the physics tests and benchmarks: ground, balls and a four-wheel car.
#include <cmath>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace physics_scenes {

using namespace engine;

inline GameObject& StaticBox(Scene& scene, const char* name, const Vector3& position, const Vector3& size) {
  GameObject& go = scene.CreateGameObject(name);
  go.transform().SetPosition(position);
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

inline Rigidbody& Ball(Scene& scene, const char* name, const Vector3& position, float radius = 0.5f, float mass = 1.f) {
  GameObject& go = scene.CreateGameObject(name);
  go.transform().SetPosition(position);
  go.AddComponent<SphereCollider>().SetRadius(radius);
  Rigidbody& rb = go.AddComponent<Rigidbody>();
  rb.SetMass(mass);
  return rb;
}

struct Car {
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right
};

// A 1 x 0.6 x 2 car of 100 units of mass on four wheels, its centre of mass low between the axles. The
// wheels hang from inside the body, which their rays must not see, and it rests 0.2 above the ground.
inline Car MakeCar(Scene& scene, const Vector3& position, const Quaternion& rotation = Quat::identity) {
  Car car;
  GameObject& root = scene.CreateGameObject("car");
  root.transform().SetPositionAndRotation(position, rotation);
  BoxCollider& shell = root.AddComponent<BoxCollider>();
  shell.SetSize({1.f, 0.6f, 2.f});
  shell.SetCenter({0.f, 0.3f, 0.f});
  car.body = &root.AddComponent<Rigidbody>();
  car.body->SetMass(100.f);
  car.body->SetCenterOfMass({0.f, 0.f, 0.f});
  const Vector3 corners[] = {{-0.5f, 0.2f, 0.7f}, {0.5f, 0.2f, 0.7f}, {-0.5f, 0.2f, -0.7f}, {0.5f, 0.2f, -0.7f}};
  for (const Vector3& corner : corners) {
    GameObject& w = scene.CreateGameObject("wheel", &root.transform());
    w.transform().SetLocalPosition(corner);
    WheelCollider& wheel = w.AddComponent<WheelCollider>();
    wheel.SetRadius(0.3f);
    wheel.SetSuspensionDistance(0.2f);
    wheel.SetMass(5.f);
    wheel.SetSuspensionSpring({6000.f, 600.f, 0.5f});
    car.wheels.push_back(&wheel);
  }
  return car;
}

// A trough running down the +Z axis: a floor and raised rims, `segments` rings of 7 vertices, falling by
// `drop` per unit of length. 12 triangles a segment.
inline std::shared_ptr<const CollisionMesh> TroughMesh(int segments, float segmentLength, float drop, float width) {
  const float profile[][2] = {{-1.f, 0.6f}, {-0.8f, 0.15f}, {-0.5f, 0.f}, {0.f, 0.f},
                              {0.5f, 0.f},  {0.8f, 0.15f},  {1.f, 0.6f}};
  const int ring = 7;
  std::vector<Vector3> vertices;
  for (int s = 0; s <= segments; ++s) {
    float z = s * segmentLength;
    for (const auto& p : profile) vertices.push_back({p[0] * width * 0.5f, p[1] * width * 0.5f - z * drop, z});
  }
  std::vector<int> indices;
  for (int s = 0; s < segments; ++s) {
    for (int k = 0; k + 1 < ring; ++k) {
      int a = s * ring + k, b = a + 1, c = a + ring, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  }
  return CollisionMesh::Create(std::move(vertices), indices);
}

inline GameObject& Trough(Scene& scene, const std::shared_ptr<const CollisionMesh>& mesh) {
  GameObject& go = scene.CreateGameObject("trough");
  go.AddComponent<MeshCollider>().SetSharedMesh(mesh);
  return go;
}

}  // namespace physics_scenes
