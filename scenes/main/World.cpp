#include "scenes/main/World.h"

#include <string>
#include <utility>

#include "platform/character/BoxCollider.h"

namespace larivex {

namespace {

// A solid block of the school yard the student walks around.
void Block(Object& world, std::string name, Vec3 center, Vec3 size) {
  BoxCollider& box = world.CreateChild(std::move(name)).AddComponent<BoxCollider>();
  box.center = center;
  box.size = size;
}

}  // namespace

Object& BuildWorld(Engine& engine) {
  Object& world = engine.CreateObject("World");
  Block(world, "School", {0.0f, 3.0f, 16.0f}, {18.0f, 6.0f, 8.0f});
  Block(world, "Canteen", {-14.0f, 2.0f, 4.0f}, {8.0f, 4.0f, 6.0f});
  Block(world, "Library", {14.0f, 2.0f, 4.0f}, {8.0f, 4.0f, 6.0f});
  Block(world, "Clinic", {14.0f, 1.5f, -10.0f}, {6.0f, 3.0f, 5.0f});
  Block(world, "Home", {-14.0f, 2.0f, -12.0f}, {7.0f, 4.0f, 6.0f});
  Block(world, "TreeA", {-5.0f, 2.0f, -6.0f}, {1.0f, 4.0f, 1.0f});
  Block(world, "TreeB", {6.0f, 2.0f, -4.0f}, {1.0f, 4.0f, 1.0f});
  Block(world, "TreeC", {-7.0f, 2.0f, 9.0f}, {1.0f, 4.0f, 1.0f});
  // The yard's fence keeps the student on the map.
  Block(world, "FenceNorth", {0.0f, 1.0f, 30.5f}, {62.0f, 2.0f, 1.0f});
  Block(world, "FenceSouth", {0.0f, 1.0f, -30.5f}, {62.0f, 2.0f, 1.0f});
  Block(world, "FenceEast", {30.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 62.0f});
  Block(world, "FenceWest", {-30.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 62.0f});
  return world;
}

}  // namespace larivex
