/*
 * Checks the engine's math functions by example: Euler angles and quaternions, look rotations,
 * damped and stepped motion, vector helpers and scalar helpers. A typical test runs a table of
 * cases through the function and compares the result through a small assertion helper that allows
 * for rounding and, for angles and rotations, for equivalent forms. Motion tests feed each result
 * back in as the next input and check limits at every step as well as the final state. The tests
 * share no mutable state, so they can run alone or in any order.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Default limit on the length of the difference vector, not on each component.
constexpr float kVecTol = 1e-4f;

::testing::AssertionResult VecNear(const Vector3& actual, const Vector3& expected, float tol = kVecTol) {
  // A NaN distance fails this comparison too, so broken results end up in the failure branch.
  if (Vector::Distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDegrees = 1e-2f) {
  // The angle is in degrees. Comparing components instead would reject q against -q.
  const float angle = Quat::Angle(a, b);
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

::testing::AssertionResult AngleNear(float actual, float expected, float tol) {
  // The wrapped difference makes 359.9995 and 0 only 0.0005 apart, so a result just under a full
  // turn still matches zero.
  if (std::fabs(Mathf::DeltaAngle(actual, expected)) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << " expected " << expected << " (mod 360)";
}

// ------------------------------------------------------------------------------------------------ Euler angles

struct EulerCase {
  // Degrees, of either sign and any number of turns.
  Vector3 input;
  Vector3 expected;  // what EulerAngles reads back
  // Wider for the rows at 89.9 and -89.9, where yaw and roll are sensitive to tiny errors.
  float tol;         // per-angle tolerance in degrees
};

TEST(MathTestEuler, RoundTripTable) {
  // Past 90 degrees of pitch the triple reads back as (180 - x, y + 180, z + 180): -150, 40, 10
  // becomes 330, 220, 190. At exactly 90 only y - z is defined, so 30 and 20 give y = 10 and z =
  // 0; at -90 it is y + z, so -30 and -60 give -90, read as 270.
  const std::vector<EulerCase> cases = {
      {{0, 0, 0}, {0, 0, 0}, 1e-3f},
      {{10, 20, 30}, {10, 20, 30}, 1e-3f},
      {{-10, -20, -30}, {350, 340, 330}, 1e-3f},  // negatives wrap into [0, 360)
      {{45, 370, -45}, {45, 10, 315}, 1e-3f},     // over 360 wraps
      {{750, -705, 365}, {30, 15, 5}, 1e-3f},     // several turns
      {{359.5f, 0.5f, 180}, {359.5f, 0.5f, 180}, 1e-3f},
      {{120, 0, 0}, {60, 180, 180}, 1e-3f},  // x beyond 90 reads back as the equivalent triple
      {{180, 0, 0}, {0, 180, 180}, 1e-3f},
      {{-150, 40, 10}, {330, 220, 190}, 1e-3f},
      {{89, 30, 40}, {89, 30, 40}, 1e-3f},  // near gimbal
      {{89.9f, 30, 40}, {89.9f, 30, 40}, 1e-2f},
      {{-89.9f, 30, 40}, {270.1f, 30, 40}, 1e-2f},
      {{271, 200, 300}, {271, 200, 300}, 1e-3f},
      {{90, 30, 0}, {90, 30, 0}, 1e-3f},  // gimbal lock: z folded into y
      {{90, 30, 20}, {90, 10, 0}, 1e-3f},
      {{90, 0, 0}, {90, 0, 0}, 1e-3f},
      {{-90, 30, 20}, {270, 50, 0}, 1e-3f},
      {{270, 30, 20}, {270, 50, 0}, 1e-3f},
      {{-90, -30, -60}, {270, 270, 0}, 1e-3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
    const Quaternion q = Quat::Euler(c.input);
    const Vector3 e = Quat::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      // AngleNear accepts 360 in place of 0, so the half-open range needs its own check on the raw
      // value.
      EXPECT_GE(e[i], 0.f);
      EXPECT_LT(e[i], 360.f);
      EXPECT_TRUE(AngleNear(e[i], c.expected[i], c.tol)) << "component " << i;
    }
    // Holds whichever equivalent triple was read back, and so also covers the gimbal lock rows.
    EXPECT_TRUE(SameRotation(Quat::Euler(e), q));
  }
}

TEST(MathTestEuler, RoundTripIsTheSameRotationEverywhere) {
  // Includes angles a hair away from gimbal lock, where the individual angles are ill-conditioned but the
  // rotation must survive.
  const std::vector<float> xs = {-180, -135,     -90.001f, -90,     -89.9999f, -45, 0,  1e-4f,
                                 45,   89.9999f, 90,       90.001f, 135,       180, 300};
  // Shared by y and z, which gives 15 * 11 * 11 = 1815 combinations with the pitches above.
  const std::vector<float> yz = {-270, -180, -33, 0, 17, 90, 179.9f, 180, 250, 359.99f, 725};
  for (float x : xs) {
    for (float y : yz) {
      for (float z : yz) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << x << ", " << y << ", " << z << ")");
        const Quaternion q = Quat::Euler(x, y, z);
        const Vector3 e = Quat::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
          // ASSERT ends the test at the first bad combination instead of reporting up to thousands
          // of them.
          ASSERT_GE(e[i], 0.f);
          ASSERT_LT(e[i], 360.f);
        }
        // Only the rebuilt rotation is compared. The angles themselves may differ from the input
        // and still be right.
        ASSERT_TRUE(SameRotation(Quat::Euler(e), q, 5e-3f));
      }
    }
  }
}

TEST(MathTestEuler, EulerAnglesOfNonUnitQuaternion) {
  const Quaternion q = Quat::Euler(10, 20, 30);
  // The constructor takes w first. Scaling all four components by 3 leaves the rotation unchanged,
  // so the angles must come out as for the unit quaternion.
  const Vector3 e = Quat::EulerAngles(Quaternion(q.w * 3.f, q.x * 3.f, q.y * 3.f, q.z * 3.f));
  EXPECT_TRUE(VecNear(e, {10, 20, 30}, 1e-3f));
}

// Rotating input by the Euler angles, in degrees, must give expected.
struct EulerOrderCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

TEST(MathTestEuler, AppliesZThenXThenY) {
  // The single-axis rows fix the sign of each rotation. The composite rows fix the order, since
  // swapping two of the rotations would send the vector to a different axis.
  const std::vector<EulerOrderCase> cases = {
      {{0, 90, 0}, Vec3::forward, Vec3::right},  // yaw right
      {{0, -90, 0}, Vec3::forward, Vec3::left},
      {{-90, 0, 0}, Vec3::forward, Vec3::up},  // negative pitch looks up
      {{90, 0, 0}, Vec3::forward, Vec3::down},
      {{0, 0, 90}, Vec3::right, Vec3::up},  // roll
      {{0, 0, 90}, Vec3::forward, Vec3::forward},
      {{0, 180, 0}, Vec3::forward, Vec3::back},
      // Composite rotations that differ between orders:
      {{90, 90, 0}, Vec3::forward, Vec3::down},   // X: forward -> down; Y keeps down
      {{90, 90, 0}, Vec3::right, Vec3::back},     // X keeps right; Y: right -> back
      {{90, 90, 0}, Vec3::up, Vec3::right},       // X: up -> forward; Y: forward -> right (Y-then-X would give forward)
      {{90, 0, 90}, Vec3::right, Vec3::forward},  // Z: right -> up; X: up -> forward (X-then-Z would give up)
      {{0, 90, 90}, Vec3::right, Vec3::up},       // Z: right -> up; Y keeps up (Y-then-Z would give back)
      {{-90, 0, 90}, Vec3::up, Vec3::left},       // Z: up -> left; X keeps left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    EXPECT_TRUE(VecNear(Quat::Euler(c.euler) * c.input, c.expected));
    // The operator and the named function must agree, so both run on every row.
    EXPECT_TRUE(VecNear(Quat::Rotate(Quat::Euler(c.euler), c.input), c.expected));
  }
}

TEST(MathTestEuler, EqualsYawTimesPitchTimesRoll) {
  const std::vector<Vector3> angles = {{10, 20, 30}, {-75, 140, 5}, {33, -200, 270}, {89, 1, -89}};
  for (const auto& a : angles) {
    // In a quaternion product the rightmost factor acts first: roll about forward, then pitch
    // about right, then yaw about up, all about fixed axes.
    const Quaternion expected =
        Quat::AngleAxis(a.y, Vec3::up) * Quat::AngleAxis(a.x, Vec3::right) * Quat::AngleAxis(a.z, Vec3::forward);
    EXPECT_TRUE(SameRotation(Quat::Euler(a), expected, 1e-3f));
  }
}

TEST(MathTestQuat, AngleAxisAndBasics) {
  EXPECT_TRUE(VecNear(Quat::AngleAxis(90, Vec3::up) * Vec3::forward, Vec3::right));
  EXPECT_TRUE(VecNear(Quat::AngleAxis(90, {0, 5, 0}) * Vec3::forward, Vec3::right));  // axis normalised
  // A zero axis has no direction to turn about, so the 30 degrees are ignored.
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(30, Vec3::zero), Quat::identity));
  const Quaternion q = Quat::Euler(10, 50, -20);
  EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::identity, 1e-3f));
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 30, 0)), 30.f, 1e-3f);
  // Guards the precision of small angles. The cosine of half of 0.01 degrees is about 1 - 3.8e-9,
  // which rounds to 1 in a float, so an angle taken from that cosine alone would come out as 0.
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
  const Quaternion n = Quat::Normalize(Quaternion(2, 0, 0, 0));
  EXPECT_FLOAT_EQ(n.w, 1.f);
}

TEST(MathTestQuat, SlerpAndLerp) {
  const Quaternion a = Quat::identity;
  const Quaternion b = Quat::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2.f), b, 1e-3f));  // clamped
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1.f), a, 1e-3f));
  // Halfway is the point where Lerp and Slerp agree by symmetry. At other fractions a normalised
  // Lerp does not turn at an even rate, so the 0.3 case below checks only the length.
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::Euler(0, 45, 0), 1e-3f));
  // Shortest path even when the quaternions lie in opposite hemispheres.
  const Quaternion negB(-b.w, -b.x, -b.y, -b.z);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, negB, 0.5f), Quat::Euler(0, 45, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, negB, 0.5f), Quat::Euler(0, 45, 0), 1e-3f));
  // A plain mix would have w = 0.912 and y = 0.212, a length of about 0.936, so this fails unless
  // the result is normalised.
  const Quaternion l = Quat::Lerp(a, b, 0.3f);
  EXPECT_NEAR(glm::length(l), 1.f, 1e-5f);
}

// ------------------------------------------------------------------------------------------------ LookRotation

struct LookCase {
  // Neither vector has to be of unit length, nor the two perpendicular to each other.
  Vector3 forward;
  Vector3 up;
};

TEST(MathTestLookRotation, BasisFollowsForwardAndUp) {
  const std::vector<LookCase> cases = {
      {Vec3::forward, Vec3::up},   {Vec3::right, Vec3::up},      {{1, 1, 1}, Vec3::up},         {{0, -1, 1}, Vec3::up},
      {{-3, 0.5f, -2}, {0, 2, 0}}, {Vec3::forward, Vec3::right}, {{1, 2, 3}, {-1, 0.2f, 0.4f}}, {Vec3::back, Vec3::up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z
                                      << ") up (" << c.up.x << ", " << c.up.y << ", " << c.up.z << ")");
    const Quaternion q = Quat::LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    const Vector3 z = Vector::Normalized(c.forward);
    // Up cross forward gives right in this left-handed system. It needs an up that is not parallel
    // to forward, or the product is zero; ParallelUpFallsBack covers those inputs.
    const Vector3 x = Vector::Normalized(Vector::Cross(c.up, c.forward));
    // Already of unit length, since z and x are perpendicular unit vectors. This is the requested
    // up with its part along forward removed.
    const Vector3 y = Vector::Cross(z, x);
    EXPECT_TRUE(VecNear(q * Vec3::forward, z));
    EXPECT_TRUE(VecNear(q * Vec3::right, x));
    EXPECT_TRUE(VecNear(q * Vec3::up, y));
    EXPECT_GT(Vector::Dot(q * Vec3::up, c.up), 0.f);  // up as close to the requested one as possible
  }
}

TEST(MathTestLookRotation, MatchesEuler) {
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::forward), Quat::identity, 1e-3f));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::right), Quat::Euler(0, 90, 0), 1e-3f));
  // Looking 45 degrees down is a positive pitch.
  EXPECT_TRUE(SameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0), 1e-3f));
  // An up of right means the head is tilted onto its right side, a roll of -90.
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::forward, Vec3::right), Quat::Euler(0, 0, -90), 1e-3f));
}

TEST(MathTestLookRotation, ParallelUpFallsBack) {
  // In each row up cross forward is zero, so the usual basis cannot be built. None of them looks
  // straight back, where the shortest turn from forward would have no unique axis and the
  // comparison below would not be well defined.
  const std::vector<LookCase> cases = {
      {Vec3::up, Vec3::up},   {Vec3::down, Vec3::up},      {{0, 3, 0}, {0, -1, 0}},
      {{2, 0, 0}, {1, 0, 0}}, {Vec3::forward, Vec3::zero},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quat::LookRotation(c.forward, c.up);
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    EXPECT_TRUE(VecNear(q * Vec3::forward, Vector::Normalized(c.forward)));
    // Pins the roll as well: the fallback is the shortest turn from forward, with no extra twist.
    EXPECT_TRUE(SameRotation(q, Quat::FromToRotation(Vec3::forward, c.forward), 1e-3f));
  }
}

TEST(MathTestLookRotation, ZeroForwardIsIdentity) {
  const Quaternion q = Quat::LookRotation(Vec3::zero, Vec3::up);
  // Exact components are compared on purpose. SameRotation would also accept w = -1.
  EXPECT_EQ(q.w, 1.f);
  EXPECT_EQ(q.x, 0.f);
  EXPECT_EQ(q.y, 0.f);
  EXPECT_EQ(q.z, 0.f);
}

TEST(MathTestQuat, FromToRotation) {
  // Includes opposite pairs, right to left and up to down. Their cross product is zero and any
  // perpendicular axis gives a valid half turn, so the loop checks only where the vector ends up,
  // not which axis was used.
  const std::vector<std::pair<Vector3, Vector3>> cases = {
      {Vec3::forward, Vec3::right}, {Vec3::up, {1, 1, 0}},  {{1, 2, 3}, {-3, 0.5f, 2}},
      {Vec3::right, Vec3::left},    {Vec3::up, Vec3::down}, {Vec3::forward, {0, 0, 4}},
  };
  for (const auto& [from, to] : cases) {
    const Quaternion q = Quat::FromToRotation(from, to);
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    EXPECT_TRUE(VecNear(q * Vector::Normalized(from), Vector::Normalized(to)));
  }
  // A zero vector has no direction, so the result is no turn at all.
  EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec3::zero, Vec3::up), Quat::identity));
}

// ------------------------------------------------------------------------------------------------ SmoothDamp

struct SmoothCase {
  float current;
  float target;
  // Signed, in units per second along the number line; negative moves down whatever the target.
  float initialVelocity;
  float smoothTime;
  // Infinity means no cap.
  float maxSpeed;
  float dt;
};

TEST(MathTestSmoothDamp, ConvergesWithoutOvershoot) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<SmoothCase> cases = {
      {0, 10, 0, 0.3f, inf, 1.f / 60.f},   {10, 0, 0, 0.3f, inf, 1.f / 60.f}, {0, 10, 0, 0.3f, 5.f, 1.f / 60.f},
      {-5, 5, 0, 1.f, inf, 0.1f},          {0, 1, 0, 0.05f, inf, 0.5f},        // dt much larger than smoothTime
      {0, 10, 50, 0.3f, inf, 1.f / 60.f},                                      // moving fast toward the target
      {0, 10, -20, 0.3f, inf, 1.f / 60.f},                                     // moving away at first
      {3, 3, 0, 0.2f, inf, 1.f / 30.f},    {0, 100, 0, 0.f, inf, 1.f / 60.f},  // smoothTime 0 is clamped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " v0 " << c.initialVelocity << " T "
                                      << c.smoothTime << " maxSpeed " << c.maxSpeed << " dt " << c.dt);
    float x = c.current;
    float v = c.initialVelocity;
    // Sign gives 1 for zero, so this is never 0, even for the row that starts on its target.
    const float dir = Mathf::Sign(c.target - c.current);
    // Allows ten smoothing times, at least one second, plus the time to cover the distance at top
    // speed. For 0 to 10 with smoothTime 0.3 and a cap of 5 that is 3 + 2 = 5 seconds, about 300
    // steps. With an infinite cap the second term is 0.
    const float seconds = std::max(10.f * c.smoothTime, 1.f) + std::fabs(c.target - c.current) / c.maxSpeed;
    const int steps = static_cast<int>(seconds / c.dt) + 1;
    for (int i = 0; i < steps; ++i) {
      // v is read and written: each call leaves the velocity that the next call starts from.
      // Resetting it between steps would break the motion.
      x = Mathf::SmoothDamp(x, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
      ASSERT_FALSE(std::isnan(x));
      ASSERT_FALSE(std::isnan(v));
      if (c.target != c.current) {
        // Multiplying by dir lets one test serve both directions. From 10 to 0, dir is -1 and x =
        // 2 gives -2, still short of the target; x = -1 would give 1 and fail.
        ASSERT_LE((x - c.target) * dir, 0.f) << "overshoot at step " << i;
      }
    }
    EXPECT_NEAR(x, c.target, 1e-3f);
    EXPECT_NEAR(v, 0.f, 1e-2f);
  }
}

TEST(MathTestSmoothDamp, RespectsMaxSpeed) {
  for (float maxSpeed : {0.5f, 2.f, 5.f, 20.f}) {
    float x = 0.f;
    float v = 0.f;
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 2000; ++i) {
      const float before = x;
      x = Mathf::SmoothDamp(x, 100.f, v, 0.5f, maxSpeed, dt);
      // The extra 0.1 percent is for rounding: dividing a small difference of positions by 1/60
      // magnifies its error sixty times.
      EXPECT_LE((x - before) / dt, maxSpeed * 1.001f) << "step " << i;
      EXPECT_LE(v, maxSpeed * 1.001f);
    }
  }
}

TEST(MathTestSmoothDamp, VelocityOut) {
  float v = 0.f;
  const float x = Mathf::SmoothDamp(0.f, 10.f, v, 0.3f, 1e9f, 1.f / 60.f);
  EXPECT_GT(x, 0.f);
  EXPECT_GT(v, 0.f);  // moving toward the target
  float w = 0.f;
  Mathf::SmoothDamp(0.f, -10.f, w, 0.3f, 1e9f, 1.f / 60.f);
  // Mirroring the target mirrors the motion, so the velocities differ only in sign.
  EXPECT_FLOAT_EQ(w, -v);
  // The overshoot guard lands exactly on the target and stops.
  float fast = 1000.f;
  EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.f, fast, 0.3f, 1e9f, 0.1f), 10.f);
  EXPECT_EQ(fast, 0.f);
  // Zero time step changes nothing and produces no NaN.
  float still = 0.f;
  // With a step of zero, a velocity worked out as distance over time would be 0 / 0.
  EXPECT_EQ(Mathf::SmoothDamp(4.f, 4.f, still, 0.3f, 1e9f, 0.f), 4.f);
  EXPECT_EQ(still, 0.f);
}

TEST(MathTestSmoothDamp, VectorConvergesAlongLineWithoutOvershoot) {
  const float inf = std::numeric_limits<float>::infinity();
  const Vector3 start{1, 2, 3};
  const Vector3 target{-4, 6, 10};
  // The target is about 9.49 units away, so even with the cap of 3 the 20 simulated seconds leave
  // ample time to settle.
  const Vector3 dir = Vector::Normalized(target - start);
  for (float maxSpeed : {inf, 3.f}) {
    Vector3 x = start;
    Vector3 v{0, 0, 0};
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 60 * 20; ++i) {
      const Vector3 before = x;
      x = Vector::SmoothDamp(x, target, v, 0.4f, maxSpeed, dt);
      // The component along the line of travel stays at or below zero while x has not passed the
      // plane through the target.
      ASSERT_LE(Vector::Dot(x - target, dir), 0.f) << "overshoot at step " << i;
      // Limits the length of the whole step, not each axis. With an infinite cap it always holds
      // for a finite step.
      ASSERT_LE(Vector::Distance(x, before) / dt, maxSpeed * 1.001f);
    }
    EXPECT_TRUE(VecNear(x, target, 1e-3f));
    EXPECT_TRUE(VecNear(v, Vec3::zero, 1e-2f));
  }
  // Guard: a velocity that would carry past the target stops on it.
  Vector3 fast{0, 0, 1000};
  // Exact equality, because the guard has to return the target itself and not a point near it.
  EXPECT_EQ(Vector::SmoothDamp({0, 0, 9.9f}, {0, 0, 10}, fast, 0.3f, inf, 0.1f), Vector3(0, 0, 10));
  EXPECT_EQ(fast, Vec3::zero);
  // Velocity out points at the target.
  Vector3 v{0, 0, 0};
  Vector::SmoothDamp(start, target, v, 0.3f, inf, 1.f / 60.f);
  EXPECT_TRUE(VecNear(Vector::Normalized(v), dir, 1e-4f));
}

// ------------------------------------------------------------------------------------------------ Towards

TEST(MathTestTowards, MathfMoveTowardsTable) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // Covers a remaining distance above, below and exactly equal to the step, as well as no distance
  // at all.
  const std::vector<Case> cases = {
      {0, 10, 3, 3}, {0, 10, 20, 10}, {0, -10, 3, -3}, {5, 5, 1, 5}, {9.5f, 10, 1, 10}, {0, 10, 10, 10},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
}

TEST(MathTestTowards, MathfMoveTowardsAngleTakesShortWay) {
  // From 350 to 10 is +20 degrees across zero, so a step of 5 gives 355. The reverse is -20 and
  // gives 5. A step of 30 exceeds the distance and returns the target as given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathTestTowards, VectorMoveTowardsNeverPassesAndArrivesExactly) {
  const Vector3 target{3, -1, 7};
  Vector3 x{0, 0, 0};
  const float total = Vector::Distance(x, target);
  int steps = 0;
  // Ends only on exact equality; the step limit keeps a function that never quite arrives from
  // hanging the test.
  while (x != target && steps < 1000) {
    const Vector3 before = x;
    x = Vector::MoveTowards(x, target, 0.3f);
    EXPECT_LE(Vector::Distance(before, x), 0.3f + 1e-5f);
    EXPECT_LE(Vector::Distance(x, target), Vector::Distance(before, target));
    ++steps;
  }
  EXPECT_EQ(x, target);
  // The distance is the square root of 59, about 7.68, so 25 full steps and one shorter one make
  // 26.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 0.3f)));
}

TEST(MathTestTowards, VectorRotateTowards) {
  struct Case {
    Vector3 from, to;
    // The most one call may turn the vector, in radians, and change its length. The two limits
    // apply separately.
    float radians, magnitude;
  };
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 0, 2}, 0.1f, 0.05f},
      {{0, 3, 0}, {1, -1, 1}, 0.2f, 0.5f},
      {{1, 0, 0}, {-2, 0, 0}, 0.25f, 0.1f},  // opposite directions
      {{0, 0, 5}, {0, 0, 1}, 0.1f, 0.5f},    // same direction: only the length changes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
    Vector3 x = c.from;
    int steps = 0;
    while (x != c.to && steps < 1000) {
      const Vector3 before = x;
      x = Vector::RotateTowards(x, c.to, c.radians, c.magnitude);
      // Vector::Angle returns degrees while the step limit is in radians.
      const float turned = Vector::Angle(before, x) * Mathf::Deg2Rad;
      EXPECT_LE(turned, c.radians + 1e-4f);
      EXPECT_LE(std::fabs(Vector::Magnitude(x) - Vector::Magnitude(before)), c.magnitude + 1e-5f);
      // Never passes the target direction.
      EXPECT_LE(Vector::Angle(x, c.to), Vector::Angle(before, c.to) + 1e-3f);
      ++steps;
    }
    // Direction and length may finish at different steps, but both must land on the target without
    // residue.
    EXPECT_EQ(x, c.to) << "arrives exactly";
  }
  // One step of 90 degrees from right toward forward.
  EXPECT_TRUE(
      VecNear(Vector::RotateTowards(Vec3::right, {0, 0, 1}, Mathf::PI / 4, 0.f), Vector::Normalized({1, 0, 1})));
  // Opposite vectors: turns by exactly the step.
  EXPECT_NEAR(Vector::Angle(Vec3::right, Vector::RotateTowards(Vec3::right, Vec3::left, 0.5f, 0.f)),
              0.5f * Mathf::Rad2Deg, 1e-3f);
}

TEST(MathTestTowards, QuatRotateTowards) {
  const Quaternion from = Quat::Euler(0, 0, 0);
  const Quaternion to = Quat::Euler(30, 90, -10);
  const float total = Quat::Angle(from, to);
  Quaternion q = from;
  int steps = 0;
  // Exact equality again, so the last step must return the target quaternion itself.
  while (!(q == to) && steps < 1000) {
    const Quaternion before = q;
    q = Quat::RotateTowards(q, to, 7.f);
    EXPECT_LE(Quat::Angle(before, q), 7.f + 1e-3f);
    EXPECT_LE(Quat::Angle(q, to), Quat::Angle(before, to) + 1e-3f);
    ++steps;
  }
  EXPECT_TRUE(q == to) << "arrives exactly";
  // Each step but the last must use its full 7 degrees; shorter steps would raise the count.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 7.f)));
  EXPECT_NEAR(Quat::Angle(from, Quat::RotateTowards(from, to, 10.f)), 10.f, 1e-3f);
}

// ------------------------------------------------------------------------------------------------ Vector helpers

TEST(MathTestVector, ProjectTable) {
  struct Case {
    Vector3 v, n, expected;
  };
  // Projection is n * dot(v, n) / dot(n, n). For (1, 1, 0) on (1, 0, 1) that is 1 / 2, giving
  // (0.5, 0, 0.5).
  const std::vector<Case> cases = {
      {{3, 4, 5}, {0, 1, 0}, {0, 4, 0}},       {{3, 4, 5}, {0, 10, 0}, {0, 4, 0}},  // normal length does not matter
      {{1, 1, 0}, {1, 0, 1}, {0.5f, 0, 0.5f}}, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}},   // zero normal
      {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}},       {{2, 0, 0}, {-1, 0, 0}, {2, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(VecNear(Vector::Project(c.v, c.n), c.expected));
    // A zero normal defines no plane, so ProjectOnPlane is not tested for it.
    if (Vector::SqrMagnitude(c.n) > 0) {
      // The parts along the normal and in the plane add up to the original vector.
      EXPECT_TRUE(VecNear(Vector::ProjectOnPlane(c.v, c.n), c.v - c.expected));
    }
  }
  EXPECT_TRUE(VecNear(Vector::Reflect({1, -1, 0}, Vec3::up), {1, 1, 0}));
}

TEST(MathTestVector, ClampMagnitudeTable) {
  struct Case {
    Vector3 v;
    float max;
    Vector3 expected;
  };
  // (3, 4, 0) has length 5: a limit of 5 leaves it alone, 2.5 halves it. A zero vector must come
  // back as zero instead of NaN from normalising it.
  const std::vector<Case> cases = {
      {{3, 4, 0}, 10, {3, 4, 0}},  {{3, 4, 0}, 5, {3, 4, 0}}, {{3, 4, 0}, 2.5f, {1.5f, 2, 0}},
      {{0, 0, -8}, 1, {0, 0, -1}}, {{0, 0, 0}, 1, {0, 0, 0}}, {{1, 2, 3}, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_TRUE(VecNear(Vector::ClampMagnitude(c.v, c.max), c.expected));
}

TEST(MathTestVector, NormalizedAngleAndLerp) {
  EXPECT_TRUE(VecNear(Vector::Normalized({0, 3, 4}), {0, 0.6f, 0.8f}));
  // A vector this short counts as having no direction and gives exactly zero, not a unit vector.
  EXPECT_EQ(Vector::Normalized({1e-6f, 0, 0}), Vec3::zero);
  EXPECT_NEAR(Vector::Angle(Vec3::right, Vec3::up), 90.f, 1e-4f);
  EXPECT_NEAR(Vector::Angle(Vec3::right, {-2, 0, 0}), 180.f, 1e-4f);
  EXPECT_NEAR(Vector::Angle({1, 1, 0}, {2, 2, 0}), 0.f, 1e-3f);
  // An angle to a zero vector is undefined; it reads as 0 on either side.
  EXPECT_EQ(Vector::Angle(Vec3::zero, Vec3::up), 0.f);
  EXPECT_EQ(Vector::Angle(Vec3::up, Vec3::zero), 0.f);
  // Turning from forward to right about up is positive, matching a positive yaw.
  EXPECT_NEAR(Vector::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.f, 1e-4f);
  EXPECT_NEAR(Vector::SignedAngle(Vec3::right, Vec3::forward, Vec3::up), -90.f, 1e-4f);
  EXPECT_TRUE(VecNear(Vector::Lerp({0, 0, 0}, {10, 0, 0}, 2.f), {10, 0, 0}));
  EXPECT_TRUE(VecNear(Vector::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.f), {20, 0, 0}));
  // Direction and length are interpolated separately: halfway between lengths 1 and 3 is 2, along
  // the diagonal.
  EXPECT_TRUE(VecNear(Vector::Slerp(Vec3::right, {0, 0, 3}, 0.5f), Vector::Normalized({1, 0, 1}) * 2.f));
  EXPECT_TRUE(VecNear(Vector::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
  EXPECT_FLOAT_EQ(Vector::Distance({1, 1, 1}, {1, 4, 5}), 5.f);
}

// ------------------------------------------------------------------------------------------------ Mathf

TEST(MathTestMathf, Clamp01AndClampTable) {
  struct Case {
    float in, expected;
  };
  for (const auto& c : std::vector<Case>{{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {7, 1}}) {
    EXPECT_EQ(Mathf::Clamp01(c.in), c.expected);
  }
  EXPECT_EQ(Mathf::Clamp(5.f, 1.f, 3.f), 3.f);
  EXPECT_EQ(Mathf::Clamp(-5, 1, 3), 1);
  EXPECT_EQ(Mathf::Clamp(2, 1, 3), 2);
}

TEST(MathTestMathf, RoundHalvesToEvenTable) {
  struct Case {
    float in;
    int expected;
  };
  // Ties go to the even neighbour, so 0.5 and -0.5 both give 0 while 1.5 and 2.5 both give 2. The
  // last row does not fit in an int and must saturate.
  const std::vector<Case> cases = {
      {0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4}, {-0.5f, 0},
      {-1.5f, -2}, {-2.5f, -2}, {-3.5f, -4}, {2.4f, 2}, {2.6f, 3},
      {-2.4f, -2}, {-2.6f, -3}, {0.f, 0},    {7.f, 7},  {1e10f, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
    // Leaves out the saturating row, whose expected int is not the rounded value of the float.
    if (std::fabs(c.in) < 1e9f) {
      EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
    }
  }
  // Floor goes towards minus infinity, so -1.5 gives -2 where a plain cast would give -1.
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(MathTestMathf, DeltaAngleTable) {
  struct Case {
    float current, target, expected;
  };
  // A half turn is always reported as +180, whichever way it is written: 180 to 0 and 0 to -180
  // both give 180. Whole turns drop out, so 1080 to 1125 is 45.
  const std::vector<Case> cases = {
      {0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
      {0, -180, 180}, {720, 0, 0},   {0, 540, 180}, {30, -330, 0},  {-30, 30, 60}, {1080, 1125, 45},
  };
  for (const auto& c : cases) {
    const float d = Mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
    // Strict on this side only, because -180 must be folded to 180.
    EXPECT_GT(d, -180.f);
    EXPECT_LE(d, 180.f);
  }
}

TEST(MathTestMathf, Misc) {
  // Zero counts as positive.
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.f);
  EXPECT_EQ(Mathf::Sign(3.f), 1.f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.f), 0.f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.f);
  // Equal ends give 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 30), 0.f);
  // The result is not wrapped: 350 plus half of the short 20 degree difference is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
  // Negative input wraps upwards into the range, unlike fmod, which would give -1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.f);
  // Rises to 3 and then comes back down, so 4 is one unit past the peak and reads 2.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1, 3), 1.f);
  EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2.f), 10.f);
}

}  // namespace
}  // namespace engine
