#pragma once
// Vector and rotation maths with the engine's conventions: X right, Y up, Z forward (left-handed),
// angles in degrees, Euler angles applied Z, then X, then Y and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace Vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
}  // namespace Vec3

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // shortest signed difference in (-180, 180]
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float f);  // 1 for zero and positive values
bool Approximately(float a, float b);
int RoundToInt(float f);  // halves round to the even neighbour
float Round(float f);     // halves round to the even neighbour
int FloorToInt(float f);
int CeilToInt(float f);
// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothStep(float from, float to, float t);
}  // namespace Mathf

namespace Vector {
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero for vectors shorter than 1e-5
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// Turns current toward target by at most maxRadiansDelta and changes its length by at most maxMagnitudeDelta.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
float Angle(const Vector3& from, const Vector3& to);  // unsigned, degrees
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 Scale(const Vector3& a, const Vector3& b);
}  // namespace Vector

namespace Quat {
inline const Quaternion identity{1.f, 0.f, 0.f, 0.f};  // glm order: w, x, y, z

Quaternion Euler(float x, float y, float z);  // degrees; Z, then X, then Y
Quaternion Euler(const Vector3& eulerDegrees);
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
// Rotation whose forward (Z) is `forward` and whose up is as close to `up` as possible;
// identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised, t clamped
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion Normalize(const Quaternion& q);
// Inline: transforms and physics call it millions of times a race.
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
}  // namespace Quat

}  // namespace engine
