#pragma once

#include "engine/util/StringTypes.h"

#include <cstddef>
#include <vector>

class b2Body;
class b2Shape;
struct b2BodyDef;
struct b2FixtureDef;
struct b2Vec2;

// What Box2D asserts on, checked before the engine hands it a value. Box2D's library keeps its
// assertions, and the engine compiles in those of its headers, so a value it asserts on ends the
// program: each check here says whether Box2D takes a value, using Box2D's own arithmetic, and
// refuses nothing it takes, but for shapes beyond kMaxShapeExtent, which it takes at first and
// asserts on when they meet other shapes (the bound keeps a wide margin). Each returns an
// empty string when the value passes, or what is wrong with it, naming the value, for a log
// line the caller completes with what it did instead. No check keeps a pointer it is given.
namespace PhysicsChecks
{
// The furthest a shape may reach from its body's origin, in units: a box's half sizes, a
// polygon's vertices, a circle's centre plus its radius. Where a moving body overlaps a static
// one, Box2D's distance computation multiplies four coordinate differences; with shapes far
// larger than this the product overflows and its time of impact asserts. The smallest shapes
// found to do so (two boxes of half size 1.08e9 overlapping at a corner; 2.15e9 for one box
// and an ordinary body), in some 700,000 random cases, lie ten times beyond this bound, and
// nothing of a size a game uses comes near it.
const float kMaxShapeExtent = 1e8f;

// What b2PolygonShape::Set takes as a vertex count: 3 to b2_maxPolygonVertices.
String CheckVertexCount(size_t count);

// What b2PolygonShape::Set takes: a vertex count it takes, finite points, at least 3 left
// after points closer than half a linear slop are welded, a convex hull of at least 3 of them,
// and a centroid area above b2_epsilon; and a polygon within kMaxShapeExtent.
String CheckPolygonPoints(const b2Vec2* points, int count);

// A shape's own numbers, finite (a circle's radius and centre, a polygon's vertices), and the
// shape within kMaxShapeExtent.
String CheckShape(const b2Shape& shape);

// Whether Box2D gives a body of this type a mass: only a dynamic one (b2Body::ResetMassData),
// and b2Body::CreateFixture computes it when the new fixture's density is above 0.
bool HasMass(int bodyType);

// What Box2D would refuse in a body made from these with its one fixture, in this order: the
// shape (CheckShape), a friction or restitution that isn't finite, a density that isn't where
// the body has a mass, a position or angle that isn't, and a mass CheckMass refuses where the
// fixture's creation computes one. Neither is kept.
String CheckBody(const b2BodyDef& bodyDef, const b2FixtureDef& fixtureDef);

// One number a script sets on a live fixture ("friction", "restitution"): finite.
String CheckFixtureValue(const char* what, float value);

// A density a live fixture takes (b2Fixture::SetDensity): finite and not negative.
String CheckLiveDensity(float density);

// A shape with the density of the fixture that holds it, as a body's mass sees it.
struct FixtureMass
{
    const b2Shape* Shape;
    float Density;
};

// What b2Body::ResetMassData takes on a dynamic body with these fixtures: a polygon of a
// fixture whose density isn't 0 has an area above b2_epsilon, and unless the rotation is fixed,
// a positive sum of inertias stays positive once moved to the centre of mass (computed in float
// as Box2D computes it). The shapes must pass CheckShape.
String CheckMass(const std::vector<FixtureMass>& fixtures, bool fixedRotation);

// CheckMass for the body's own fixtures, with the fixed rotation asked for. Empty for a body
// without a mass (HasMass).
String CheckMass(const b2Body& body, bool fixedRotation);
}
