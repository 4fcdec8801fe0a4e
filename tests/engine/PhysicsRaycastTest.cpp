/*
 * Checks what Physics::Raycast reports for single shapes and which collider it picks among
 * several. The single shapes come from a table whose rows hold a function that builds the object,
 * so a shape exists only while its own row is tested. The choice among many is compared with a
 * plain loop over a random crowd of balls. The remaining tests cover layers, triggers, rays that
 * start inside a collider, the transform reported for a hit, and unusable input.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "PhysicsFixture.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
// About 0.7071, the size of both non-zero parts of a unit vector at 45 degrees between two axes.
const float kHalfRoot2 = std::sqrt(0.5f);

using Maker = std::function<GameObject&()>;

// The defaults describe a miss. Distance and normal are compared only when hits is true.
struct Expected {
    bool hits = false;
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};
Expected Hit(float distance, const glm::vec3& normal) {
    return {true, distance, normal};
}
constexpr Expected kMiss{};

struct ShapeCase {
    const char* what;
    Maker make;
    Ray ray;
    Expected expected;
    // Last and with a default, so that only the rows about reach need to give it.
    float maxDistance = kFar;
};

Maker Sphere(const glm::vec3& at, float radius, const glm::vec3& euler = glm::vec3(0.0f),
             const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f)) {
    // Captured by copy because the parameters are references that may be gone by the time the
    // maker is called. Nothing is placed in the World until then. The centre is in the object's
    // own space, so the object's turn and scale apply to it.
    return [=]() -> GameObject& {
        GameObject& o = Place(at, euler, scale);
        auto& s = o.AddComponent<SphereCollider>();
        s.radius = radius;
        s.center = center;
        return o;
    };
}

Maker Capsule(const glm::vec3& at, float radius, float height, int direction,
              const glm::vec3& scale = glm::vec3(1.0f)) {
    return [=]() -> GameObject& {
        GameObject& o = Place(at, glm::vec3(0.0f), scale);
        auto& c = o.AddComponent<CapsuleCollider>();
        c.radius = radius;
        // The height includes both round ends: with height 3 and radius 0.5 the tips lie 1.5 from
        // the middle and the straight part reaches 1 each way. Direction picks the long axis: 0 is
        // X, 1 is Y, 2 is Z.
        c.height = height;
        c.direction = direction;
        return o;
    };
}

Maker Box(const glm::vec3& at, const glm::vec3& size, const glm::vec3& euler = glm::vec3(0.0f),
          const glm::vec3& scale = glm::vec3(1.0f)) {
    return [=]() -> GameObject& {
        GameObject& o = Place(at, euler, scale);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    };
}

// A box of edge 1 on a child placed at (1, 0, 0) under a parent at (0, 0, 10), turned 90° about Y
// and scaled 2: the child sits at (0, 0, 8) with edge 2.
GameObject& BoxUnderTurnedScaledParent() {
    GameObject& parent = Place({0, 0, 10}, {0, 90, 0}, glm::vec3(2.0f), "Parent");
    GameObject& child = Place({1, 0, 0}, glm::vec3(0.0f), glm::vec3(1.0f), "Child");
    // Passing false keeps (1, 0, 0) as the local position. The parent's scale makes it (2, 0, 0),
    // its turn makes that (0, 0, -2), and its position brings it to z = 8, so the near face is at
    // 7.
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<BoxCollider>();
    // The parent is returned because the test destroys what a maker returns, and the child goes
    // with it.
    return parent;
}

std::vector<ShapeCase> ShapeCases() {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), one(1), none(0);
    const Ray forward(none, z), down({0, 10, 5}, -y);
    // root3by2 is half the chord of a unit sphere cut 0.5 off its centre: sqrt(1 - 0.25), about
    // 0.866. The off-centre ray therefore meets the sphere at 5 - 0.866 = 4.134.
    const float root2 = std::sqrt(2.0f), root3by2 = std::sqrt(0.75f);
    // A sphere takes the largest scale: 0.5 x 3 = 1.5, so it is met at 3.5. The off-axis capsule
    // ray runs 0.3 from the axis, where the cap rises sqrt(0.25 - 0.09) = 0.4 above its centre at
    // y = 1; from y = 10 that is 8.6, with normal (0.3, 0.4) / 0.5. A capsule shorter than its
    // width acts as a sphere of its radius. The reach is inclusive: 4.0 hits what 3.9 misses. A
    // box without depth still has a face to hit, and a ray that starts inside a shape does not hit
    // that shape.
    return {
        {"sphere, head on", Sphere({0, 0, 5}, 1), forward, Hit(4, -z)},
        {"sphere, off centre", Sphere({0, 0, 5}, 1), Ray({0, 0.5f, 0}, z),
         Hit(5 - root3by2, {0, 0.5f, -root3by2})},
        // Local (0, 2, 0) turned 90° about X is (0, 0, 2).
        {"sphere, turned centre offset", Sphere({0, 0, 5}, 1, {90, 0, 0}, one, {0, 2, 0}), forward,
         Hit(6, -z)},
        {"sphere, scaled 1 x 3 x 2", Sphere({0, 0, 5}, 0.5f, none, {1, 3, 2}), forward, Hit(3.5f, -z)},
        {"sphere, ray starting inside", Sphere({0, 0, 0.5f}, 1), forward, kMiss},
        {"sphere, passed by", Sphere({0, 2, 5}, 1), forward, kMiss},
        {"sphere, behind the ray", Sphere({0, 0, -5}, 1), forward, kMiss},
        {"sphere, beyond maxDistance", Sphere({0, 0, 5}, 1), forward, kMiss, 3.9f},
        {"sphere, at maxDistance", Sphere({0, 0, 5}, 1), forward, Hit(4, -z), 4.0f},
        {"capsule, side", Capsule({0, 0, 5}, 0.5f, 3, 1), Ray({0, 0.8f, 0}, z), Hit(4.5f, -z)},
        {"capsule, top end", Capsule({0, 0, 5}, 0.5f, 3, 1), down, Hit(8.5f, y)},
        {"capsule, end off its axis", Capsule({0, 0, 5}, 0.5f, 3, 1), Ray({0.3f, 10, 5}, -y),
         Hit(8.6f, {0.6f, 0.8f, 0})},
        {"capsule along X", Capsule({0, 0, 5}, 0.5f, 3, 0), Ray({-10, 0, 5}, x), Hit(8.5f, -x)},
        // Radius 0.5 x 2 (the larger axis across), half height 1 x 3.
        {"capsule, scaled, end", Capsule({0, 0, 5}, 0.5f, 2, 1, {2, 3, 1}), down, Hit(7, y)},
        {"capsule, scaled, side", Capsule({0, 0, 5}, 0.5f, 2, 1, {2, 3, 1}), forward, Hit(4, -z)},
        {"capsule shorter than its width", Capsule({0, 0, 5}, 1, 1, 1), down, Hit(9, y)},
        {"capsule, ray starting inside", Capsule({0, 0, 0}, 0.5f, 3, 2), forward, kMiss},
        {"box, face", Box({0, 0, 5}, glm::vec3(2)), forward, Hit(4, -z)},
        // Meets the z = 4 face at x = 0.
        {"box, at a slant", Box({0, 0, 5}, glm::vec3(2)), Ray({-4, 0, 0}, {1, 0, 1}), Hit(4 * root2, -z)},
        // The diamond's front-right face, met at z = 5 - sqrt(2) + 0.5.
        {"box, turned 45° about Y", Box({0, 0, 5}, glm::vec3(2), {0, 45, 0}), Ray({0.5f, 0, 0}, z),
         Hit(5.5f - root2, {kHalfRoot2, 0, -kHalfRoot2})},
        {"box, scaled 2 x 1 x 1", Box({0, 0, 5}, one, none, {2, 1, 1}), Ray({-5, 0, 5}, x), Hit(4, -x)},
        {"box, flat", Box({0, 0, 5}, {4, 4, 0}), forward, Hit(5, -z)},
        {"box, ray starting inside", Box({0, 0, 0}, glm::vec3(2)), forward, kMiss},
        {"box under a turned, scaled parent", BoxUnderTurnedScaledParent, forward, Hit(7, -z)},
    };
}

GameObject& BoxAt(const glm::vec3& at, const glm::vec3& size) {
    // The second pair of parentheses calls the maker at once, so the box is in the World when this
    // returns.
    return Box(at, size)();
}

}  // namespace

TEST_F(PhysicsTest, RayAgainstEachShapeGivesPointNormalAndDistance) {
    for (const ShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.what);
        GameObject& object = c.make();
        RaycastHit hit;
        // A wrong hit or miss ends the test here, since the checks below would compare meaningless
        // values.
        ASSERT_EQ(Physics::Raycast(c.ray, hit, c.maxDistance), c.expected.hits);
        if (c.expected.hits) {
            EXPECT_NEAR(hit.distance, c.expected.distance, 1e-4f);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(hit.normal[axis], c.expected.normal[axis], 1e-4f) << "normal axis " << axis;
                // The expected point is worked out from the expected distance, not from
                // hit.distance, so an error in the reported distance cannot hide one in the point.
                EXPECT_NEAR(hit.point[axis], c.ray.GetPoint(c.expected.distance)[axis], 1e-4f)
                    << "point axis " << axis;
            }
            EXPECT_TRUE(hit.collider);
        } else {
            EXPECT_FALSE(hit.collider);
        }
        // Removed before the next row, whose ray would otherwise meet this shape as well.
        world().DestroyImmediate(object);
    }
}

TEST_F(PhysicsTest, TheNearestOfSeveralIsHitWhateverTheirOrder) {
    // Created from far to near, so taking the first collider found would give the wrong answer.
    // The front surfaces are at z = 29, 11 and 5, and the ball behind the origin must not count.
    SphereCollider& far = Ball({0, 0, 30}, 1, "Far");
    GameObject& middle = BoxAt({0, 0, 12}, glm::vec3(2));
    SphereCollider& near = Ball({0, 0, 6}, 1, "Near");
    Ball({0, 0, -6}, 1, "Behind");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);

    // With the near ball gone the box comes next, at 11. Only `far` and `middle` may be used from
    // here on.
    world().DestroyImmediate(near.gameObject());
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.Get(), middle.GetComponent<BoxCollider>());
    // From the far side the order turns round.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 40}, {0, 0, -1}), hit));
    // From z = 40 looking back, the far ball is met after 9 and the box after 27.
    EXPECT_EQ(hit.collider, &far);
}

// The grid must find exactly what testing every collider finds: random balls of mixed sizes (a
// few big enough to stay off the grid), rays from inside and outside the crowd, some along axes.
TEST_F(PhysicsTest, GridFindsTheSameNearestHitAsTestingEveryCollider) {
    // A fixed seed, so that a failure can be repeated with the same standard library.
    std::mt19937 random(7);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // Each draw in its own statement: the order of evaluation of arguments is unspecified.
    auto point = [&](float x, float y, float z) {
        // Declarators separated by commas are evaluated from left to right, so x is drawn before
        // y, and z is the only draw left in the return. The result lies within -x to x, 0 to y and
        // 0 to z.
        const float px = uniform(-x, x), py = uniform(0, y);
        return glm::vec3(px, py, uniform(0, z));
    };
    std::vector<SphereCollider*> balls;
    for (int i = 0; i < 1500; ++i) {
        const glm::vec3 at = point(20, 4, 200);
        balls.push_back(&Ball(at, uniform(0.2f, 0.8f)));
    }
    for (int i = 0; i < 4; ++i) {
        // The centres lie at y = -35, so with radius 30 the tops reach y = -5. That is below the
        // crowd, whose balls go no lower than -0.8, and no ray starts lower than -5.
        const glm::vec3 at = point(40, 0, 200) - glm::vec3(0, 35, 0);
        balls.push_back(&Ball(at, 30));
    }

    // In double precision, from the closest approach, so that grazing rays are judged right.
    auto nearestByHand = [&](const Ray& ray, float maxDistance, float& distance) {
        SphereCollider* best = nullptr;
        double nearest = maxDistance;
        const glm::dvec3 direction(ray.direction);
        for (SphereCollider* ball : balls) {
            // m runs from the centre to the ray's origin. It is split into a part along the ray
            // and a part across it, which relies on the direction having length 1. For a ball of
            // radius 1 that is 5 ahead, along is -5, across is zero, inside is 1, and t = 5 - 1 =
            // 4.
            const glm::dvec3 m = glm::dvec3(ray.origin) - glm::dvec3(ball->transform().position());
            const double r = ball->radius, along = glm::dot(m, direction);
            const glm::dvec3 across = m - along * direction;
            const double inside = r * r - glm::dot(across, across);
            if (glm::dot(m, m) < r * r || inside < 0) continue;  // starts inside, or passes by
            const double t = -along - std::sqrt(inside);
            // The comma joins both assignments under the one condition. Comparing with <= lets a
            // hit exactly at maxDistance count, as the ray cast does.
            if (t >= 0 && t <= nearest) best = ball, nearest = t;
        }
        // Without a hit this is still maxDistance. The caller then uses it only in the failure
        // message.
        distance = static_cast<float>(nearest);
        return best;
    };

    const glm::vec3 axes[] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 origin = point(30, 20, 240) - glm::vec3(0, 5, 20);
        // Most rays aim into the crowd, some go anywhere, some run along an axis.
        const glm::vec3 target = point(20, 4, 200);
        const glm::vec3 anywhere = point(1, 2, 2) - glm::vec3(0, 1, 1);
        // Of the 400 rays, 40 run along an axis, taking the four in turn (i = 0, 10, 20, 30, then
        // 0 again at 40), 80 go anywhere and 280 aim at a point in the crowd.
        glm::vec3 direction = i % 10 == 0 ? axes[i / 10 % 4] : i % 4 == 0 ? anywhere : target - origin;
        // A draw can come out almost zero, which gives no usable direction, so a plain downward
        // one takes its place.
        if (glm::length(direction) < 0.1f) direction = {0, -1, 0};
        // Every third ray is short, so that hits cut off by the reach are compared too.
        const float maxDistance = i % 3 == 0 ? 8.0f : kFar;
        const Ray ray(origin, direction);
        float expected = 0;
        SphereCollider* byHand = nearestByHand(ray, maxDistance, expected);
        RaycastHit hit;
        // Stops at the first disagreement and prints the ray and the ball found by hand, which is
        // enough to rebuild the case alone.
        ASSERT_EQ(Physics::Raycast(ray, hit, maxDistance), byHand != nullptr)
            << "ray " << i << " o " << origin.x << "," << origin.y << "," << origin.z << " d "
            << ray.direction.x << "," << ray.direction.y << "," << ray.direction.z << " max " << maxDistance
            << " exp " << expected << " c " << (byHand ? byHand->transform().position().x : 0) << ","
            << (byHand ? byHand->transform().position().y : 0) << ","
            << (byHand ? byHand->transform().position().z : 0) << " r " << (byHand ? byHand->radius : 0);
        if (!byHand) continue;
        ++hits;
        // The tolerance grows with the distance, as float error does: 0.001 close by, 0.101 at
        // 100.
        EXPECT_NEAR(hit.distance, expected, 1e-3f * (1 + expected)) << "ray " << i;
    }
    EXPECT_GT(hits, 100);  // the rays must have met the crowd often enough to mean something
}

TEST_F(PhysicsTest, LayerMaskLeavesLayersOut) {
    SphereCollider& near = Ball({0, 0, 5}, 1, "Near");
    SphereCollider& middle = Ball({0, 0, 10}, 1, "Middle");
    Ball({0, 0, 15}, 1, "Far");
    near.gameObject().SetLayer(8);
    // The default mask leaves this layer out, so an ordinary ray passes through the middle ball.
    middle.gameObject().SetLayer(2);  // "Ignore Raycast"
    const glm::vec3 origin(0), forward(0, 0, 1);
    EXPECT_FLOAT_EQ(DistanceAlong(origin, forward), 4.0f);
    // With layer 8 removed as well, the near and middle balls are both passed and the far one is
    // met at 15 - 1 = 14.
    EXPECT_FLOAT_EQ(DistanceAlong(origin, forward, ~engine::Layers::Mask(8) & Physics::kDefaultRaycastLayers),
                    14.0f);
    EXPECT_FLOAT_EQ(DistanceAlong(origin, forward, ~engine::Layers::Mask(8)), 9.0f);  // names layer 2 itself
    EXPECT_FLOAT_EQ(DistanceAlong(origin, forward, engine::Layers::Mask(0)), 14.0f);
    // An empty mask allows no layer, so nothing can be hit.
    EXPECT_FLOAT_EQ(DistanceAlong(origin, forward, 0u), -1.0f);
}

TEST_F(PhysicsTest, TriggersAreHitLikeSolidColliders) {
    Ball({0, 0, 10}, 1, "Solid");
    SphereCollider& trigger = Ball({0, 0, 5}, 1, "Trigger");
    trigger.isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &trigger);
}

TEST_F(PhysicsTest, RayStartingInsideOneColliderHitsTheNextOne) {
    // The box reaches from -2 to 2 around the ray's origin. Its far face at z = 2 must not be
    // reported as a hit.
    BoxAt({0, 0, 0}, glm::vec3(4));
    SphereCollider& beyond = Ball({0, 0, 6}, 1, "Beyond");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &beyond);
}

TEST_F(PhysicsTest, HitTransformIsTheBodysWhenTheColliderHasOne) {
    GameObject& body = Place({0, 0, 5}, glm::vec3(0), glm::vec3(1), "Body");
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    GameObject& part = Place({0, 0, 0}, glm::vec3(0), glm::vec3(1), "Part");
    // With its local position kept at zero, the part sits at the body's place, (0, 0, 5), in the
    // path of the first ray.
    part.transform().SetParent(&body.transform(), false);
    auto& partCollider = part.AddComponent<SphereCollider>();
    SphereCollider& loose = Ball({3, 0, 5}, 1, "Loose");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &partCollider);
    // The collider is the part's own, but the transform is that of the object holding the
    // Rigidbody. Without a body above it, as with `loose`, it is the collider's own transform.
    EXPECT_EQ(hit.transform, &body.transform());
    EXPECT_EQ(partCollider.attachedRigidbody(), &rigidbody);

    ASSERT_TRUE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.transform, &loose.transform());
    EXPECT_EQ(loose.attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, RaysNeedOnlyAFiniteDirectionAndAPositiveReach) {
    Ball({0, 0, 5}, 1);
    Ray longDirection;
    // Set on the field directly, so the ray keeps a direction of length 3. A distance counted in
    // multiples of that direction would come out as 4/3 instead of 4.
    longDirection.direction = {0, 0, 3};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(longDirection, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.0f) << "distances are in world units whatever the direction's length";

    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{"zero direction", Ray({0, 0, 0}, {0, 0, 0}), kFar},
                          Case{"origin not finite", Ray({nan, 0, 0}, {0, 0, 1}), kFar},
                          Case{"zero maxDistance", Ray({0, 0, 0}, {0, 0, 1}), 0.0f},
                          Case{"maxDistance not a number", Ray({0, 0, 0}, {0, 0, 1}), nan}}) {
        // A value no miss should leave behind, so the check below can tell that the call reset the
        // hit.
        hit.distance = 3;
        EXPECT_FALSE(Physics::Raycast(c.ray, hit, c.maxDistance)) << c.what;
        EXPECT_EQ(hit.distance, 0.0f) << c.what << ": a miss leaves no stale hit behind";
    }
}
