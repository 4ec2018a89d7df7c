/*
 * Steps small scenes through the engine and checks which collision and trigger callbacks reach
 * which objects, and in what order. A ContactLog on an object turns its callbacks into Notes in
 * one of the fixture's vectors, which a test then reads directly or through Count and Kinds. A
 * frame moves a body by 0.02 of its speed, so 5 gives 0.1 a frame, and the expected counts rest on
 * that. The layer tests change a static collision matrix, which TearDown resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/scene/resources.h"
#include "testkit/physics_scenes.h"

using namespace engine;
using namespace physics_scenes;

namespace {

// What one callback carried, kept for reading after the step. Trigger callbacks fill only `what`;
// the other members stay at their defaults.
struct Note {
  std::string what;  // "Enter ground", "TriggerExit ball"
  Vector3 normal{0.f};
  Vector3 point{0.f};
  Vector3 relativeVelocity{0.f};
  Vector3 impulse{0.f};
  int contacts = 0;
  Collider* thisCollider = nullptr;
};

// Keeps a reference to the vector, so the vector must outlive the component. "Enter" and
// "TriggerEnter" are distinct words, so one log can hold both kinds.
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<Note>& log) : log_(log) {}
  void OnCollisionEnter(const Collision& c) override { Add("Enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("Stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("Exit", c); }
  void OnTriggerEnter(Collider& other) override { log_.push_back({"TriggerEnter " + other.name()}); }
  void OnTriggerStay(Collider& other) override { log_.push_back({"TriggerStay " + other.name()}); }
  void OnTriggerExit(Collider& other) override { log_.push_back({"TriggerExit " + other.name()}); }

 private:
  void Add(const char* phase, const Collision& c) {
    Note n{std::string(phase) + " " + c.gameObject->name()};
    n.contacts = c.contactCount();
    n.relativeVelocity = c.relativeVelocity;
    n.impulse = c.impulse;
    // An exit can arrive with no contact points, and GetContact(0) needs one. Such a note keeps
    // zero vectors and a null collider.
    if (n.contacts > 0) {
      n.normal = c.GetContact(0).normal;
      n.point = c.GetContact(0).point;
      n.thisCollider = c.GetContact(0).thisCollider;
    }
    log_.push_back(n);
  }
  std::vector<Note>& log_;
};

// Compares whole strings, so "Enter ground" counts neither "TriggerEnter ground" nor a touch of
// another object.
int Count(const std::vector<Note>& log, const std::string& what) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Note& n) { return n.what == what; }));
}

// Cuts each entry at its first space and drops a phase equal to the one before it. One Enter, a
// hundred Stays and an Exit give three entries, while a contact that breaks and forms again shows
// a second Enter.
std::vector<std::string> Kinds(const std::vector<Note>& log) {
  std::vector<std::string> kinds;
  for (const Note& n : log) {
    std::string kind = n.what.substr(0, n.what.find(' '));
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
  }
  return kinds;
}

class PhysicsContactsTest : public ::testing::Test {
 protected:
  // The ignore matrix is static and outlives the engine: a pair ignored by one test would still be
  // ignored in the next.
  void TearDown() override {
    for (int a = 0; a < LayerMask::kLayerCount; ++a) {
      for (int b = 0; b < LayerMask::kLayerCount; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }
  }

  // Moves a body across the scene at constant speed, gravity off.
  Rigidbody& Traveller(const char* name, const Vector3& from, const Vector3& velocity) {
    Rigidbody& rb = Ball(scene(), name, from, 0.25f);
    rb.SetUseGravity(false);
    rb.SetVelocity(velocity);
    return rb;
  }

  GameObject& TriggerBox(const char* name, const Vector3& position, const Vector3& size) {
    GameObject& zone = StaticBox(scene(), name, position, size);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return zone;
  }

  // Declared before the engine, which outlives nothing that its components write to.
  std::vector<Note> ballLog, groundLog, zoneLog, bodyLog, childLog;
  // Members are destroyed in reverse order, so the engine goes first and an exit sent while it
  // shuts down still finds its vector.
  Engine engine;
  Scene& scene() { return SceneManager::GetActiveScene(); }
};

TEST_F(PhysicsContactsTest, FallingBallLandsRestsAndLeaves) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}).AddComponent<ContactLog>(groundLog);
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 2.f, 0.f});
  ball.gameObject().AddComponent<ContactLog>(ballLog);

  // Stops on the frame of the first touch. ASSERT, because front() on an empty vector is
  // undefined.
  ASSERT_TRUE(engine.RunUntil([&] { return !ballLog.empty(); }, 100));
  // A reference into the vector, valid only until the log grows, so it is read in full before
  // RunFrames below adds more notes.
  const Note& landing = ballLog.front();
  EXPECT_EQ(landing.what, "Enter ground");
  EXPECT_GE(landing.contacts, 1);
  EXPECT_NEAR(landing.normal.y, 1.f, 1e-3f);
  EXPECT_NEAR(landing.point.y, 0.f, 0.05f);
  EXPECT_NEAR(landing.point.x, 0.f, 1e-3f);
  EXPECT_EQ(landing.thisCollider, ball.GetComponent<Collider>());
  // Taken before the bounce: to the ball, the ground comes up at it.
  EXPECT_GT(landing.relativeVelocity.y, 4.f);
  EXPECT_GT(landing.impulse.y, 0.f);
  ASSERT_EQ(groundLog.size(), 1u);
  EXPECT_EQ(groundLog.front().what, "Enter ball");
  EXPECT_NEAR(groundLog.front().normal.y, -1.f, 1e-3f);
  EXPECT_LT(groundLog.front().relativeVelocity.y, -4.f);

  engine.RunFrames(100);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
  EXPECT_EQ(Count(ballLog, "Enter ground"), 1);
  EXPECT_EQ(ballLog.back().what, "Stay ground");
  // One Stay for each of the 100 frames: a body at rest must not fall silent.
  EXPECT_EQ(Count(ballLog, "Stay ground"), 100);

  // Without gravity the lifted ball stays at 3 instead of dropping back and starting a second
  // contact.
  ball.SetUseGravity(false);
  ball.SetPosition({0.f, 3.f, 0.f});
  engine.RunFrames(3);
  EXPECT_EQ(Kinds(ballLog), (std::vector<std::string>{"Enter", "Stay", "Exit"}));
  EXPECT_EQ(Count(ballLog, "Exit ground"), 1);
  EXPECT_EQ(groundLog.back().what, "Exit ball");
  EXPECT_EQ(ballLog.back().contacts, 0);
}

TEST_F(PhysicsContactsTest, ChildColliderReportsToItsObjectAndToTheBody) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  GameObject& root = scene().CreateGameObject("body");
  root.transform().SetPosition({0.f, 1.f, 0.f});
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  root.AddComponent<ContactLog>(bodyLog);
  GameObject& child = scene().CreateGameObject("foot", &root.transform());
  // The foot starts at y = 1 - 0.5 = 0.5, so its sphere of radius 0.25 has a gap of 0.25 to fall.
  child.transform().SetLocalPosition({0.f, -0.5f, 0.f});
  SphereCollider& sphere = child.AddComponent<SphereCollider>();
  sphere.SetRadius(0.25f);
  child.AddComponent<ContactLog>(childLog);

  EXPECT_EQ(sphere.attachedRigidbody(), &rb);
  engine.RunFrames(60);
  // One touch is delivered twice: to the object that has the collider and to the object that has
  // the body, which carries no collider itself.
  EXPECT_EQ(Count(childLog, "Enter ground"), 1);
  EXPECT_EQ(Count(bodyLog, "Enter ground"), 1);
  // The child collider carries the body: it rests on its own radius.
  EXPECT_NEAR(child.transform().position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsContactsTest, BodyPassingThroughTriggerEntersStaysAndExits) {
  TriggerBox("zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}).AddComponent<ContactLog>(zoneLog);
  Traveller("ball", {-2.f, 0.f, 0.f}, {5.f, 0.f, 0.f}).gameObject().AddComponent<ContactLog>(ballLog);

  // The ball touches at x = -0.75 and parts at 0.75, about 15 frames later. The first of those
  // gives the Enter and leaves 14 Stays. In 60 frames it travels on to x = 4, well clear of the
  // zone.
  engine.RunFrames(60);
  EXPECT_EQ(Kinds(zoneLog), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
  EXPECT_EQ(Count(zoneLog, "TriggerEnter ball"), 1);
  EXPECT_EQ(Count(zoneLog, "TriggerExit ball"), 1);
  // 1.5 units of overlap (box plus the ball's diameter) at 0.1 a step.
  EXPECT_NEAR(Count(zoneLog, "TriggerStay ball"), 14, 2);
  EXPECT_EQ(Kinds(ballLog), Kinds(zoneLog));
  EXPECT_EQ(Count(ballLog, "TriggerEnter zone"), 1);
}

TEST_F(PhysicsContactsTest, BodyDestroyedInsideTriggerSendsExitAndNothingAfter) {
  TriggerBox("zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}).AddComponent<ContactLog>(zoneLog);
  Rigidbody& ball = Traveller("ball", {0.f, 0.f, 0.f}, Vec3::zero);
  ball.gameObject().AddComponent<ContactLog>(ballLog);
  engine.RunFrames(3);
  ASSERT_EQ(Count(zoneLog, "TriggerEnter ball"), 1);

  Destroy(ball.gameObject());
  engine.Frame();
  EXPECT_EQ(zoneLog.back().what, "TriggerExit ball");
  // Counted after the frame that removed the ball, so what the ball itself heard while going is
  // not judged, only that both logs then stay as they are.
  size_t zoneNotes = zoneLog.size();
  size_t ballNotes = ballLog.size();
  engine.RunFrames(5);
  EXPECT_EQ(zoneLog.size(), zoneNotes);
  EXPECT_EQ(ballLog.size(), ballNotes);
}

TEST_F(PhysicsContactsTest, OnlyPairsWithABodyTrigger) {
  TriggerBox("zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f}).AddComponent<ContactLog>(zoneLog);
  // Wall and lift both lie inside the zone, which reaches 2 from the origin on each axis. What
  // sets them apart is the lift's Rigidbody, and a kinematic one is enough.
  StaticBox(scene(), "wall", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  GameObject& lift = StaticBox(scene(), "lift", {1.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f});
  lift.AddComponent<Rigidbody>().SetIsKinematic(true);
  engine.RunFrames(3);
  EXPECT_EQ(Count(zoneLog, "TriggerEnter wall"), 0);
  EXPECT_EQ(Count(zoneLog, "TriggerEnter lift"), 1);
}

TEST_F(PhysicsContactsTest, TriggerOnAMovingBodyGoesWithIt) {
  // Beside the sled's path: only its wide feeler reaches the pad.
  StaticBox(scene(), "pad", {3.f, 0.f, 1.2f}, {1.f, 1.f, 0.5f});
  // The sled's own sphere reaches only z = 0.25 and the pad begins at 0.95, while half the
  // feeler's width of 3 reaches 1.5.
  Rigidbody& sled = Traveller("sled", {0.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  sled.gameObject().AddComponent<ContactLog>(bodyLog);
  GameObject& feeler = scene().CreateGameObject("feeler", &sled.transform());
  BoxCollider& reach = feeler.AddComponent<BoxCollider>();
  reach.SetSize({1.f, 1.f, 3.f});
  reach.SetIsTrigger(true);
  feeler.AddComponent<ContactLog>(childLog);
  EXPECT_EQ(reach.attachedRigidbody(), &sled);
  engine.RunFrames(60);
  EXPECT_EQ(Kinds(childLog), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
  EXPECT_EQ(Count(childLog, "TriggerEnter pad"), 1);
  EXPECT_EQ(Count(bodyLog, "TriggerEnter pad"), 1);
  // 60 steps of 0.1 make 6: the trigger did not slow the body that carries it.
  EXPECT_NEAR(sled.position().x, 6.f, 1e-3f);
}

// A fast trigger's broadphase box reaches ahead of it; stopping short of a pad touches nothing, and
// going on to it touches it then.
TEST_F(PhysicsContactsTest, FastTriggerTouchesOnlyWhatItReaches) {
  StaticBox(scene(), "pad", {4.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  // Moves 0.4 a frame, so the loop below ends at x = 2.4. The feeler's front is then at 2.9, 0.6
  // short of the pad's face at 3.5.
  Rigidbody& sled = Traveller("sled", {0.f, 0.f, 0.f}, {20.f, 0.f, 0.f});
  GameObject& feeler = scene().CreateGameObject("feeler", &sled.transform());
  BoxCollider& reach = feeler.AddComponent<BoxCollider>();
  reach.SetSize({1.f, 0.2f, 0.2f});
  reach.SetIsTrigger(true);
  feeler.AddComponent<ContactLog>(childLog);
  while (sled.position().x < 2.2f) engine.RunFrames(1);
  sled.SetVelocity({0.f, 0.f, 0.f});
  engine.RunFrames(10);
  EXPECT_EQ(Count(childLog, "TriggerEnter pad"), 0);
  // Creeps on at 0.02 a frame. The feeler meets the pad at x = 3.0 and the loop goes on to 3.1,
  // about 35 frames; the limit of 120 keeps a stuck sled from hanging the test.
  sled.SetVelocity({1.f, 0.f, 0.f});
  for (int frame = 0; frame < 120 && sled.position().x < 3.1f; ++frame) engine.RunFrames(1);
  EXPECT_EQ(Count(childLog, "TriggerEnter pad"), 1);
}

// A car's ground sphere sunk into a slide of many small triangles stays in touch for as long as it is
// over it, whichever triangles it reaches into from one step to the next, and however it turns.
TEST_F(PhysicsContactsTest, SphereTriggerInAMeshStaysInTouchUntilItLeaves) {
  const auto mesh = TroughMesh(40, 0.25f, 0.f, 1.6f);  // floor at height 0 for |x| <= 0.4, 10 long
  struct Run {
    float height, climb, spin, stretch;
    int steps;  // in touch: over the trough, or until the sphere climbs out of the floor
  };
  // In the first run the sphere, 0.2 above the floor, cuts it in a circle of radius sqrt(0.25 -
  // 0.04), about 0.46, so it touches over 10 + 0.92 units at 0.24 a frame: 45 frames. Stretched to
  // 15 units that becomes 66. The second run climbs 0.01 a frame from 0.1 and clears the floor at
  // 0.5, after 40 frames, of which the first two only bring it to the trough.
  for (const Run& run : {Run{0.2f, 0.f, 0.f, 1.f, 45}, Run{0.1f, 0.5f, 5.f, 1.f, 38}, Run{0.2f, 0.f, 0.f, 1.5f, 66}}) {
    childLog.clear();
    GameObject& trough = Trough(scene(), mesh);
    trough.transform().SetLocalScale({run.stretch, 1.f, run.stretch});
    GameObject& sled = scene().CreateGameObject("sled");
    sled.transform().SetPosition({0.f, run.height, -1.f});
    Rigidbody& body = sled.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0.f, run.climb, 12.f});
    body.SetAngularVelocity({run.spin, 0.f, run.spin * 0.5f});
    // The sphere is centred on the sled's origin, so the spin turns it in place and must not
    // change what it touches.
    GameObject& ground = scene().CreateGameObject("ground", &sled.transform());
    SphereCollider& feeler = ground.AddComponent<SphereCollider>();
    feeler.SetRadius(0.5f);
    feeler.SetIsTrigger(true);
    ground.AddComponent<ContactLog>(childLog);
    engine.RunFrames(80);
    EXPECT_EQ(Kinds(childLog), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}))
        << run.spin << " " << run.stretch;
    EXPECT_EQ(Count(childLog, "TriggerEnter trough"), 1) << run.spin << " " << run.stretch;
    EXPECT_NEAR(Count(childLog, "TriggerStay trough"), run.steps, 2) << run.spin << " " << run.stretch;
    Destroy(sled);
    Destroy(trough);
    // Gives the destroyed objects a frame to go, so that the next run does not meet them.
    engine.RunFrames(1);
  }
}

// A sphere trigger touches a box within its radius of the box's surface, whose corners and edges are
// rounded by the box's collision margin (0.04), as they are for colliding shapes.
TEST_F(PhysicsContactsTest, SphereTriggerTouchesABoxWithinItsRadius) {
  StaticBox(scene(), "crate", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
  const Vector3 diagonal = Vector::Normalized(Vector3{1.f, 1.f, 1.f});
  struct Spot {
    Vector3 centre;
    bool touches;
  };
  // Against a face the limit is 1 + 0.5 = 1.5, tried at 1.49 and 1.51. The rounded corner is a
  // 0.04 sphere about (0.96, 0.96, 0.96), a point 0.04 * sqrt(3) = 0.069 inside the sharp corner,
  // so along the diagonal the limit is 0.54 - 0.069 = 0.471: 0.46 touches and 0.48 does not. The
  // third spot is centred inside the box, 0.8 from the nearest face, and still counts as touching.
  for (const Spot& spot :
       {Spot{{1.49f, 0.3f, -0.2f}, true}, Spot{{1.51f, 0.3f, -0.2f}, false}, Spot{{0.2f, 0.f, 0.f}, true},
        Spot{Vector3{1.f} + diagonal * 0.46f, true}, Spot{Vector3{1.f} + diagonal * 0.48f, false}}) {
    childLog.clear();
    GameObject& sled = scene().CreateGameObject("sled");
    sled.transform().SetPosition(spot.centre);
    sled.AddComponent<Rigidbody>().SetUseGravity(false);
    SphereCollider& feeler = sled.AddComponent<SphereCollider>();
    feeler.SetRadius(0.5f);
    feeler.SetIsTrigger(true);
    sled.AddComponent<ContactLog>(childLog);
    engine.RunFrames(2);
    EXPECT_EQ(Count(childLog, "TriggerEnter crate"), spot.touches ? 1 : 0)
        << spot.centre.x << " " << spot.centre.y << " " << spot.centre.z;
    Destroy(sled);
    engine.RunFrames(1);
  }
}

TEST_F(PhysicsContactsTest, DisabledColliderLeavesItsPairsAndStopsColliding) {
  GameObject& ground = StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 0.5f, 0.f});
  ball.gameObject().AddComponent<ContactLog>(ballLog);
  engine.RunFrames(5);
  ASSERT_EQ(Count(ballLog, "Enter ground"), 1);
  ground.GetComponent<Collider>()->SetEnabled(false);
  // No frame has run since the collider was disabled: the exit is sent within that call.
  EXPECT_EQ(ballLog.back().what, "Exit ground");
  engine.RunFrames(20);
  EXPECT_LT(ball.position().y, 0.f);
  EXPECT_EQ(Count(ballLog, "Exit ground"), 1);
}

TEST_F(PhysicsContactsTest, DisabledComponentsOfActiveObjectsStillHearContactsAndTriggers) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  // The zone's listener is off before the first frame and the ball's only after it, so both cases
  // are covered.
  TriggerBox("zone", {0.f, 2.5f, 0.f}, {2.f, 1.f, 2.f}).AddComponent<ContactLog>(zoneLog).SetEnabled(false);
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 4.f, 0.f});
  ContactLog& listener = ball.gameObject().AddComponent<ContactLog>(ballLog);
  engine.Frame();
  // Disabled after it started, as a component is that switches itself off on a contact.
  listener.SetEnabled(false);

  engine.RunFrames(100);
  EXPECT_EQ(Count(ballLog, "TriggerEnter zone"), 1);
  EXPECT_EQ(Count(ballLog, "TriggerExit zone"), 1);
  EXPECT_EQ(Count(ballLog, "Enter ground"), 1);
  EXPECT_EQ(Count(zoneLog, "TriggerEnter ball"), 1);

  const size_t heard = ballLog.size();
  ball.gameObject().SetActive(false);
  engine.RunFrames(5);
  EXPECT_EQ(ballLog.size(), heard) << "an inactive object hears nothing, not even its own exit";
}

TEST_F(PhysicsContactsTest, ClosedWorldStaysSilent) {
  TriggerBox("zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}).AddComponent<ContactLog>(zoneLog);
  Rigidbody& ball = Traveller("ball", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
  engine.RunFrames(2);
  size_t heard = zoneLog.size();
  scene().physics().Close();
  Vector3 at = ball.position();
  engine.RunFrames(2);
  EXPECT_EQ(ball.position(), at);
  // The ball still overlaps the zone, so in an open world this would send the zone a TriggerExit.
  ball.gameObject().SetActive(false);
  EXPECT_EQ(zoneLog.size(), heard);
}

// Deactivates whatever enters; the zone hears the exit at once and the deactivated side hears nothing.
class Bouncer : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(PhysicsContactsTest, CallbackThatDeactivatesTheOtherSideIsSafe) {
  GameObject& zone = TriggerBox("zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
  // Bouncer is added ahead of the log, so the order checked below also demands that the log get
  // its Enter before the Exit which the deactivation causes.
  zone.AddComponent<Bouncer>();
  zone.AddComponent<ContactLog>(zoneLog);
  Rigidbody& first = Traveller("first", {0.f, 0.f, 0.f}, Vec3::zero);
  first.gameObject().AddComponent<ContactLog>(ballLog);
  // The balls overlap, 0.3 apart with radii of 0.25, so an empty ballLog also means that the first
  // ball heard no collision with the second.
  Traveller("second", {0.3f, 0.f, 0.f}, Vec3::zero);

  engine.RunFrames(2);
  // The whole sequence is compared, so a single TriggerStay from either ball would fail the test.
  std::vector<std::string> heard;
  for (const Note& n : zoneLog) heard.push_back(n.what);
  EXPECT_EQ(heard, (std::vector<std::string>{"TriggerEnter first", "TriggerExit first", "TriggerEnter second",
                                             "TriggerExit second"}));
  EXPECT_TRUE(ballLog.empty());

  first.gameObject().SetActive(true);
  engine.Frame();
  EXPECT_EQ(Count(zoneLog, "TriggerEnter first"), 2);
}

// Destroys itself and the ball on the first touch.
class SelfDestruct : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    Destroy(c.gameObject->transform().root().gameObject());
    Destroy(gameObject());
  }
};

TEST_F(PhysicsContactsTest, CallbackThatDestroysBothSidesIsSafe) {
  GameObject& ground = StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  ground.AddComponent<SelfDestruct>();
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 0.6f, 0.f});
  ball.gameObject().AddComponent<ContactLog>(ballLog);
  engine.RunFrames(20);
  // The ball still hears its Enter although the ground's callback for the same touch destroys it.
  // Neither a Stay nor an Exit follows.
  EXPECT_EQ(Count(ballLog, "Enter ground"), 1);
  EXPECT_EQ(ballLog.size(), 1u);
  EXPECT_EQ(scene().objects().size(), 0u);
}

class PhysicsLayersTest : public PhysicsContactsTest {
 protected:
  static constexpr int kGhost = 8;
};

TEST_F(PhysicsLayersTest, IgnoredLayerPairPassesThrough) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  Rigidbody& ghost = Ball(scene(), "ghost", {0.f, 1.f, 0.f});
  ghost.gameObject().SetLayer(kGhost);
  Rigidbody& solid = Ball(scene(), "solid", {3.f, 1.f, 0.f});
  Physics::IgnoreLayerCollision(kGhost, 0);
  // Set as (8, 0) and read as (0, 8): the order of the two layers makes no difference.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, kGhost));
  engine.RunFrames(60);
  EXPECT_LT(ghost.position().y, -2.f);
  EXPECT_NEAR(solid.position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsLayersTest, LayerChangesAtRunTimeTurnCollisionsOnAndOff) {
  Physics::IgnoreLayerCollision(kGhost, 0);
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  Rigidbody& resting = Ball(scene(), "resting", {0.f, 0.5f, 0.f});
  Rigidbody& falling = Ball(scene(), "falling", {3.f, 0.5f, 0.f});
  falling.gameObject().SetLayer(kGhost);
  falling.gameObject().AddComponent<ContactLog>(ballLog);
  engine.RunFrames(10);
  EXPECT_LT(falling.position().y, 0.4f);

  // Still half above the ground: back on a colliding layer it is pushed out and lands.
  falling.SetPosition({3.f, 0.45f, 0.f});
  falling.gameObject().SetLayer(0);
  // The opposite change: this ball is already in contact with the ground, and its new layer has to
  // end that.
  resting.gameObject().SetLayer(kGhost);
  engine.RunFrames(40);
  EXPECT_NEAR(falling.position().y, 0.5f, 0.02f);
  EXPECT_LT(resting.position().y, -1.f);
  EXPECT_EQ(Count(ballLog, "Enter ground"), 1);
}

TEST_F(PhysicsLayersTest, MatrixChangeDropsARestingBody) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 0.5f, 0.f});
  ball.gameObject().SetLayer(kGhost);
  ball.gameObject().AddComponent<ContactLog>(ballLog);
  engine.RunFrames(10);
  ASSERT_EQ(Count(ballLog, "Enter ground"), 1);
  // Neither object is touched here. The change to the matrix alone must end an existing contact
  // and set a resting ball falling.
  Physics::IgnoreLayerCollision(kGhost, 0);
  engine.RunFrames(30);
  EXPECT_LT(ball.position().y, -1.f);
  EXPECT_EQ(Count(ballLog, "Exit ground"), 1);
}

TEST(PhysicsLayerNames, BuiltInsCustomNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("no such layer"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // Catches the two refusals, renaming built-in layer 4 and naming layer 40, which is out of
  // range. Naming layer 9 logs nothing.
  LogCapture log(LogCapture::Channel::Engine);
  Physics::SetLayerName(9, "Toboggan");
  Physics::SetLayerName(4, "Lava");  // built in: keeps its name
  Physics::SetLayerName(40, "Out");
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(LayerMask::NameToLayer("Toboggan"), 9);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::GetMask({"Toboggan"}), 512);
  // Unknown names add no bit: "Default" gives 1 << 0, "Water" gives 1 << 4 and "missing" gives
  // nothing.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "missing"}), 1 | 16);
  Physics::SetLayerName(9, "");
}

}  // namespace
