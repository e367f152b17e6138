#include "scenes/main/World.h"

#include <string>
#include <utility>

#include "platform/character/BoxCollider.h"

namespace larivex {

namespace {

// A solid block of the school yard the student walks around, drawn with one of the world's
// looks (web/world/looks.json).
void Block(Object& world, std::string name, std::string look, Vec3 center, Vec3 size) {
  BoxCollider& box = world.CreateChild(std::move(name)).AddComponent<BoxCollider>();
  box.center = center;
  box.size = size;
  box.look = std::move(look);
}

}  // namespace

Object& BuildWorld(Engine& engine) {
  Object& world = engine.CreateObject("World");
  Block(world, "School", "school", {0.0f, 3.0f, 16.0f}, {18.0f, 6.0f, 8.0f});
  Block(world, "Canteen", "canteen", {-14.0f, 2.0f, 4.0f}, {8.0f, 4.0f, 6.0f});
  Block(world, "Library", "library", {14.0f, 2.0f, 4.0f}, {8.0f, 4.0f, 6.0f});
  Block(world, "Clinic", "clinic", {14.0f, 1.5f, -10.0f}, {6.0f, 3.0f, 5.0f});
  Block(world, "Home", "home", {-14.0f, 2.0f, -12.0f}, {7.0f, 4.0f, 6.0f});
  Block(world, "TreeA", "tree", {-5.0f, 2.0f, -6.0f}, {1.0f, 4.0f, 1.0f});
  Block(world, "TreeB", "tree", {6.0f, 2.0f, -4.0f}, {1.0f, 4.0f, 1.0f});
  Block(world, "TreeC", "tree", {-7.0f, 2.0f, 9.0f}, {1.0f, 4.0f, 1.0f});
  // The yard's fence keeps the student on the map.
  Block(world, "FenceNorth", "fence", {0.0f, 1.0f, 30.5f}, {62.0f, 2.0f, 1.0f});
  Block(world, "FenceSouth", "fence", {0.0f, 1.0f, -30.5f}, {62.0f, 2.0f, 1.0f});
  Block(world, "FenceEast", "fence", {30.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 62.0f});
  Block(world, "FenceWest", "fence", {-30.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 62.0f});
  return world;
}

}  // namespace larivex
