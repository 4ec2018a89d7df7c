/*
 * Implements the scalar, vector and quaternion helpers without keeping any state. Signatures use
 * floats; rotation work is mostly widened to double through ToD and narrowed through ToF at the
 * end, which keeps rounding small near parallel and opposite directions. Inputs with no usable
 * direction take an early exit with a defined result. The file-local helpers hold the steps that
 * several functions share, such as normalising, choosing an axis for a half turn and the spring
 * factors. SmoothDamp depends on its caller to pass the same velocity variable back on the next
 * step.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;
// Below this squared length a vector has no usable direction (same threshold as Unity's kEpsilonNormalSqrt).
constexpr double kEpsilonNormalSqrt = 1e-15;

// Saturating float -> int conversion (NaN gives 0) so that out-of-range input is not undefined behaviour.
int SaturateToInt(double v) {
  // NaN fails both range tests below and would reach the cast, so it is caught first. The limits
  // are compared as doubles because a float would round the largest int up.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Splits off the fraction and compares it with a half. On a tie the even neighbour wins: 2.5 has
// the even floor 2 and gives 2, 3.5 gives 4, and -2.5 has floor -3 and gives -2.
double RoundHalfEven(double f) {
  const double r = std::floor(f);
  const double diff = f - r;
  if (diff > 0.5) return r + 1.0;
  if (diff < 0.5) return r;
  return std::fmod(r, 2.0) == 0.0 ? r : r + 1.0;
}

glm::dquat ToD(const Quaternion& q) { return glm::dquat(q.w, q.x, q.y, q.z); }
Quaternion ToF(const glm::dquat& q) {
  return Quaternion(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
}
glm::dvec3 ToD(const Vector3& v) { return glm::dvec3(v.x, v.y, v.z); }
Vector3 ToF(const glm::dvec3& v) {
  return Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

glm::dquat NormalizeD(const glm::dquat& q) {
  const double len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // A zero, infinite or NaN length gives the identity, so the division below always has a finite
  // positive divisor.
  if (len <= 0.0 || !std::isfinite(len)) return glm::dquat(1.0, 0.0, 0.0, 0.0);
  return glm::dquat(q.w / len, q.x / len, q.y / len, q.z / len);
}

// Angle in degrees wrapped to [0, 360).
float WrapDegrees(double deg) {
  double d = std::fmod(deg, 360.0);
  // fmod keeps the sign of its dividend: -90 stays -90 and is lifted to 270 here.
  if (d < 0.0) d += 360.0;
  float f = static_cast<float>(d);
  // A tiny negative angle such as -1e-9 becomes 359.999999999, which rounds to 360 as a float and
  // would leave the half-open range.
  if (f >= 360.f) f = 0.f;
  return f;
}

// Any unit vector perpendicular to the unit vector n.
glm::dvec3 AnyPerpendicular(const glm::dvec3& n) {
  glm::dvec3 axis = glm::cross(n, glm::dvec3(1.0, 0.0, 0.0));
  // When n lies almost along X the first product is nearly zero and can't be normalised. Such an n
  // is close to perpendicular to Y, so the second product has a length near 1.
  if (glm::dot(axis, axis) < 1e-6) axis = glm::cross(n, glm::dvec3(0.0, 1.0, 0.0));
  return glm::normalize(axis);
}

// Spherical interpolation along the shorter arc, t not clamped.
glm::dquat SlerpUnclampedD(glm::dquat a, glm::dquat b, double t) {
  a = NormalizeD(a);
  b = NormalizeD(b);
  double cosTheta = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  // q and -q are the same rotation. A negative dot product means b is on the far side, and
  // flipping its sign selects the shorter arc.
  if (cosTheta < 0.0) {
    b = -b;
    cosTheta = -cosTheta;
  }
  // Nearly equal rotations would make sinTheta almost zero and the weights unstable, so they are
  // blended in a straight line and normalised.
  if (cosTheta > 1.0 - 1e-12) {
    return NormalizeD(
        glm::dquat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  }
  const double theta = std::acos(std::min(cosTheta, 1.0));
  const double sinTheta = std::sin(theta);
  const double wa = std::sin((1.0 - t) * theta) / sinTheta;
  const double wb = std::sin(t * theta) / sinTheta;
  return NormalizeD(glm::dquat(wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z));
}

// Move a length toward another by at most maxDelta.
double ClampedMove(double from, double to, double maxDelta) {
  const double delta = to - from;
  if (std::fabs(delta) <= maxDelta) return to;
  // A negative maxDelta moves away from the goal: from 5 toward 8 with -1 gives 4.
  if (delta > 0.0) return from + std::min(delta, maxDelta);
  return from - std::min(-delta, maxDelta);
}

// One step of a critically damped spring: its stiffness and the decay over deltaTime (a cheap, accurate
// fit of exp(-omega * deltaTime)). Shared by the scalar and vector SmoothDamp.
struct SpringStep {
  float omega;
  float decay;
};

// The denominator approximates e^x by a cubic. With smoothTime 0.5 and deltaTime 0.1, omega is 4,
// x is 0.4 and the decay is 1 / 1.49184, about 0.6703. smoothTime must be above zero; both callers
// raise it to at least 0.0001.
SpringStep CriticalSpring(float smoothTime, float deltaTime) {
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  return {omega, 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------
namespace Mathf {

float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0 and value 7.5 give -2.5 /
  // -10 = 0.25.
  if (a == b) return 0.f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot and rounding drift on the last step. A negative
  // maxDelta fails this test and pushes the value away.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The goal is current + delta, not target, so the move takes the short way round. From 358
  // toward 10 by 5, delta is 12 and the result is 363: it isn't wrapped.
  return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
  // Repeat brings the difference into [0, 360), and the upper half is then made negative. From 350
  // to 10 the difference -340 becomes 20; from 10 to 350, 340 becomes -20.
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.f);
  if (delta > 180.f) delta -= 360.f;
  // The result isn't wrapped: halfway from 350 to 10 is 360, not 0.
  return a + delta * Clamp01(t);
}

float Repeat(float t, float length) {
  if (length == 0.f) return 0.f;
  // floor rounds toward minus infinity, so negative input wraps upward: -90 with length 360 is -90
  // + 360 = 270.
  float r = t - std::floor(t / length) * length;
  r = Clamp(r, 0.f, length);
  if (r == length) r = 0.f;  // rounding of tiny negative t: the wrapped value is 0, not length
  return r;
}

// Folds a sawtooth of twice the length into a triangle wave. With length 3, t = 4 stays 4 after
// the wrap and gives 3 - |4 - 3| = 2, on the way back down.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }

bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000. The Epsilon term keeps it
  // above zero, so two zeros pass the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

int RoundToInt(float f) { return SaturateToInt(RoundHalfEven(f)); }

float Round(float f) {
  if (!std::isfinite(f)) return f;
  return static_cast<float>(RoundHalfEven(f));
}

int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }

int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const SpringStep spring = CriticalSpring(smoothTime, deltaTime);
  const float omega = spring.omega;
  const float exp = spring.decay;
  float change = current - target;
  // The real goal is kept because target is shifted below when the gap is cut.
  const float originalTo = target;

  // Cutting the gap limits the speed: with maxSpeed 10 and smoothTime 0.5, a gap of 20 becomes 5.
  // Moving target to match keeps current - target equal to the cut gap.
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;

  // Must be worked out before the velocity is overwritten, since the new velocity and the output
  // both build on the old one.
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;

  // Never pass the target.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    // The test compares two signs so that it serves both directions. Clearing the velocity as well
    // stops the next call from carrying on past the goal.
    output = originalTo;
    currentVelocity = 0.f;
  }
  return output;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t^2 - 2t^3 has zero slope at both ends, which eases in and out: t = 0.25 becomes
  // 0.15625 and 0.5 stays 0.5.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

}  // namespace Mathf

// ---------------------------------------------------------------------------------------------------------------------
namespace Vector {

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }

float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vector3 Normalized(const Vector3& v) {
  const float mag = Magnitude(v);
  if (mag > 1e-5f) return v / mag;
  return Vec3::zero;
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 toVector = target - current;
  const float sqDist = SqrMagnitude(toVector);
  // A zero distance has to leave before the division. The sign of maxDistanceDelta is tested
  // because squaring hides it; a negative value moves away from the target.
  if (sqDist == 0.f || (maxDistanceDelta >= 0.f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  const float dist = std::sqrt(sqDist);
  return current + toVector / dist * maxDistanceDelta;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const glm::dvec3 from = ToD(current);
  const glm::dvec3 to = ToD(target);
  const double fromMag = glm::length(from);
  const double toMag = glm::length(to);
  // A vector this short has no direction to turn, so the change is a straight move.
  if (fromMag <= 1e-5 || toMag <= 1e-5) return MoveTowards(current, target, maxMagnitudeDelta);

  const glm::dvec3 fromDir = from / fromMag;
  const glm::dvec3 toDir = to / toMag;
  const double dot = glm::dot(fromDir, toDir);
  // Parallel directions give a zero cross product, which has no axis, and only the length is left
  // to change.
  if (dot > 1.0 - 1e-12) return MoveTowards(current, target, maxMagnitudeDelta);

  glm::dvec3 axis;
  double angle;
  // Opposite directions also have no cross product to use, but they do need a half turn, so one of
  // the many perpendicular axes is picked.
  if (dot < -1.0 + 1e-12) {
    axis = AnyPerpendicular(fromDir);
    angle = kPi;
  } else {
    axis = glm::normalize(glm::cross(fromDir, toDir));
    angle = std::acos(std::clamp(dot, -1.0, 1.0));
  }
  const double newMag = ClampedMove(fromMag, toMag, maxMagnitudeDelta);
  const double turn = std::min(static_cast<double>(maxRadiansDelta), angle);
  // Returning target unchanged lets a caller compare for equality on arrival, with no rounding
  // from the rotation.
  if (turn >= angle && newMag == toMag) return target;  // exact arrival

  const glm::dquat rot = glm::angleAxis(turn, axis);
  // Turn and length are limited separately: a vector of length 2 heading for length 5 with a limit
  // of 1 comes out at length 3, however far it turned.
  return ToF(rot * fromDir * newMag);
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  const glm::dvec3 from = ToD(a);
  const glm::dvec3 to = ToD(b);
  const double fromMag = glm::length(from);
  const double toMag = glm::length(to);
  if (fromMag <= 1e-5 || toMag <= 1e-5) return LerpUnclamped(a, b, t);
  if (t == 1.f) return b;

  const glm::dvec3 fromDir = from / fromMag;
  const glm::dvec3 toDir = to / toMag;
  const double dot = glm::dot(fromDir, toDir);
  // The length is blended linearly while the direction follows the arc, so lengths 2 and 4 give 3
  // at t = 0.5.
  const double mag = fromMag + (toMag - fromMag) * t;
  // Almost parallel directions have no dependable rotation axis; a normalised straight blend is
  // practically the same arc.
  if (dot > 1.0 - 1e-12) return ToF(glm::normalize(fromDir + (toDir - fromDir) * static_cast<double>(t)) * mag);

  glm::dvec3 axis;
  double angle;
  if (dot < -1.0 + 1e-12) {
    axis = AnyPerpendicular(fromDir);
    angle = kPi;
  } else {
    axis = glm::normalize(glm::cross(fromDir, toDir));
    angle = std::acos(std::clamp(dot, -1.0, 1.0));
  }
  return ToF(glm::angleAxis(angle * t, axis) * fromDir * mag);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sqrMag = SqrMagnitude(onNormal);
  // Epsilon is the smallest positive float, so this exit is for a squared length of zero.
  if (sqrMag < Mathf::Epsilon) return Vec3::zero;
  // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0, 0)
  // scales it by 6 / 4 and gives (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sqrMag = SqrMagnitude(planeNormal);
  // A zero normal describes no plane, so nothing is removed from v.
  if (sqrMag < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  // inNormal must have unit length, as nothing divides by it. (1, -1, 0) against (0, 1, 0) has dot
  // product -1 and becomes (1, 1, 0).
  return -2.f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  // Handled first because the squared comparison below would treat a negative limit as a positive
  // one.
  if (maxLength <= 0.f) return Vec3::zero;
  const float sqrMag = SqrMagnitude(v);
  if (sqrMag > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrMag));
  return v;
}

float Angle(const Vector3& from, const Vector3& to) {
  const glm::dvec3 a = ToD(from);
  const glm::dvec3 b = ToD(to);
  const double denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < kEpsilonNormalSqrt) return 0.f;
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  const double dot = std::clamp(glm::dot(a, b) / denominator, -1.0, 1.0);
  return static_cast<float>(std::acos(dot) * kRad2Deg);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  const glm::dvec3 c = glm::cross(ToD(from), ToD(to));
  const double s = glm::dot(ToD(axis), c);
  // The cross product's side of the axis sets the sign: from forward to right about up is +90, and
  // the reverse is -90. A zero product counts as positive, so opposite vectors give 180.
  return s >= 0.0 ? unsignedAngle : -unsignedAngle;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const SpringStep spring = CriticalSpring(smoothTime, deltaTime);
  const float omega = spring.omega;
  const float exp = spring.decay;

  Vector3 change = current - targetIn;
  const Vector3 originalTo = targetIn;

  const float maxChange = maxSpeed * smoothTime;
  const float sqrMag = SqrMagnitude(change);
  // The whole vector is shortened, not its components one by one, so the speed limit doesn't bend
  // the path.
  if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
  const Vector3 target = current - change;

  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;

  // Never pass the target: stop on it once the output lies beyond it along the original direction.
  if (Dot(originalTo - current, output - originalTo) > 0.f) {
    output = originalTo;
    currentVelocity = Vec3::zero;
  }
  return output;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

}  // namespace Vector

// ---------------------------------------------------------------------------------------------------------------------
namespace Quat {

Quaternion Euler(float x, float y, float z) {
  // A quaternion stores the sine and cosine of half the turn: 90 degrees about Y gives w and y of
  // about 0.7071.
  const double hx = static_cast<double>(x) * kDeg2Rad * 0.5;
  const double hy = static_cast<double>(y) * kDeg2Rad * 0.5;
  const double hz = static_cast<double>(z) * kDeg2Rad * 0.5;
  const glm::dquat qx(std::cos(hx), std::sin(hx), 0.0, 0.0);
  const glm::dquat qy(std::cos(hy), 0.0, std::sin(hy), 0.0);
  const glm::dquat qz(std::cos(hz), 0.0, 0.0, std::sin(hz));
  return ToF(qy * qx * qz);  // Z first, then X, then Y
}

Quaternion Euler(const Vector3& eulerDegrees) { return Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z); }

Vector3 EulerAngles(const Quaternion& qIn) {
  // Rotation matrix M = Ry * Rx * Rz (row, column):
  //   M12 = -sin x,  M02 = sin y cos x,  M22 = cos y cos x,  M10 = cos x sin z,  M11 = cos x cos z.
  const glm::dquat q = NormalizeD(ToD(qIn));
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m01 = 2.0 * (x * y - w * z);
  const double m02 = 2.0 * (x * z + w * y);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double m12 = 2.0 * (y * z - w * x);
  const double m20 = 2.0 * (x * z - w * y);
  const double m21 = 2.0 * (y * z + w * x);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);

  const double sinX = -m12;
  // hypot is never negative, so x is read between -90 and 90 and the other two angles make up the
  // rest. Euler(100, 0, 0) comes back as (80, 180, 180), which is the same rotation.
  const double cosX = std::hypot(m10, m11);
  double ex, ey, ez;
  // Gimbal lock: x = +-90 leaves only y - z (x = 90) or y + z (x = -90) defined; all of it goes to y.
  // The threshold sits well above the rounding noise of a float quaternion.
  constexpr double kGimbalCos = 1e-5;
  if (cosX > kGimbalCos) {
    ex = std::atan2(sinX, cosX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else if (sinX > 0.0) {
    ex = kPi / 2.0;
    // At the pole m01 equals -m20 and m00 equals m21, so the arguments are twice the sine and
    // twice the cosine of y - z; atan2 cancels the common factor.
    ey = std::atan2(m01 - m20, m00 + m21);  // = y - z
    ez = 0.0;
  } else {
    ex = -kPi / 2.0;
    ey = std::atan2(-(m01 + m20), m00 - m21);  // = y + z
    ez = 0.0;
  }
  return Vector3(WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg));
}

Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
  glm::dvec3 a = ToD(axis);
  const double len = glm::length(a);
  if (len < 1e-12) return identity;
  // The axis may have any length above the cutoff; without this division a longer one would give a
  // quaternion that isn't unit length.
  a /= len;
  const double half = static_cast<double>(angleDegrees) * kDeg2Rad * 0.5;
  const double s = std::sin(half);
  return ToF(glm::dquat(std::cos(half), a.x * s, a.y * s, a.z * s));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const glm::dvec3 f = ToD(forward);
  const double fLen = glm::length(f);
  if (fLen < 1e-12 || !std::isfinite(fLen)) return identity;
  const glm::dvec3 zAxis = f / fLen;
  // The order matters: up cross forward is right in these axes, and swapping them would give left.
  glm::dvec3 xAxis = glm::cross(ToD(up), zAxis);
  const double xLen = glm::length(xAxis);
  // Up parallel to forward (or zero): no roll reference; take the shortest turn from the forward axis.
  if (xLen < 1e-6 * std::max(1.0, static_cast<double>(glm::length(up)))) {
    return FromToRotation(Vec3::forward, ToF(zAxis));
  }
  xAxis /= xLen;
  // Up is rebuilt from the other two axes because the one passed in need not be perpendicular to
  // forward.
  const glm::dvec3 yAxis = glm::cross(zAxis, xAxis);
  const glm::dmat3 basis(xAxis, yAxis, zAxis);  // columns
  return ToF(NormalizeD(glm::quat_cast(basis)));
}

Quaternion FromToRotation(const Vector3& fromVec, const Vector3& toVec) {
  glm::dvec3 from = ToD(fromVec);
  glm::dvec3 to = ToD(toVec);
  const double fromLen = glm::length(from);
  const double toLen = glm::length(to);
  if (fromLen < 1e-12 || toLen < 1e-12) return identity;
  from /= fromLen;
  to /= toLen;
  const double d = glm::dot(from, to);
  if (d >= 1.0 - 1e-12) return identity;
  // For opposite vectors both 1 + d and the cross product below vanish, so the axis is chosen
  // here.
  if (d <= -1.0 + 1e-12) {
    const glm::dvec3 axis = AnyPerpendicular(from);
    return ToF(glm::dquat(0.0, axis.x, axis.y, axis.z));  // 180 degrees
  }
  const glm::dvec3 c = glm::cross(from, to);
  // 1 + cos and sin of the full angle stand in the same ratio as cos and sin of the half angle, so
  // normalising is enough. At 90 degrees, w is 1 and the cross product has length 1, and both
  // become 0.7071.
  return ToF(NormalizeD(glm::dquat(1.0 + d, c.x, c.y, c.z)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // The ends skip the trigonometry but are still normalised, so inputs needn't be unit length.
  if (t == 0.f) return Normalize(a);
  if (t == 1.f) return Normalize(b);
  return ToF(SlerpUnclampedD(ToD(a), ToD(b), t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  glm::dquat qa = ToD(a);
  glm::dquat qb = ToD(b);
  // Flips one sign to take the shorter arc. The straight blend that follows does not turn at an
  // even rate, unlike Slerp.
  if (qa.w * qb.w + qa.x * qb.x + qa.y * qb.y + qa.z * qb.z < 0.0) qb = -qb;
  const double s = 1.0 - t;
  return ToF(
      NormalizeD(glm::dquat(qa.w * s + qb.w * t, qa.x * s + qb.x * t, qa.y * s + qb.y * t, qa.z * s + qb.z * t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Needed ahead of the division below: with a negative maxDegreesDelta the next test would not
  // catch a zero angle.
  if (angle == 0.f) return to;
  if (maxDegreesDelta >= angle) return to;  // exact arrival
  // The step becomes a fraction of the whole turn: 30 degrees of 90 is t = 1/3. A negative step
  // gives a negative t and turns away from the target.
  return ToF(SlerpUnclampedD(ToD(from), ToD(to), static_cast<double>(maxDegreesDelta) / angle));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // Angle of the relative rotation a^-1 * b, from its vector and scalar parts (accurate for small angles).
  const glm::dquat rel = glm::conjugate(NormalizeD(ToD(a))) * NormalizeD(ToD(b));
  const double v = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
  // Taking |w| treats q and -q as one rotation and keeps the result within 0 to 180.
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(rel.w)) * kRad2Deg);
}

Quaternion Normalize(const Quaternion& q) { return ToF(NormalizeD(ToD(q))); }

}  // namespace Quat

}  // namespace engine
