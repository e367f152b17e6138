// A place's door, read from its zone and the world's blocks: which block is its building,
// which wall the student faces there, and where the place's name is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/character/BoxCollider.h"
#include "platform/core/Engine.h"
#include "systems/places/PlaceDoor.h"

namespace larivex {
namespace {

struct Block {
  Vec3 center;
  Vec3 size;
};

struct DoorCase {
  std::string name;
  Vec3 zoneCenter;
  Vec3 zoneSize;
  std::vector<Block> blocks;
  PlaceDoor expected;
};

// A 8 x 4 x 6 building around (10, 2, 0): walls at x 6 and 14, z -3 and 3, top at 4.
const Block kBuilding{{10.0f, 2.0f, 0.0f}, {8.0f, 4.0f, 6.0f}};

class PlaceDoorTest : public ::testing::TestWithParam<DoorCase> {};

TEST_P(PlaceDoorTest, StandsInTheZoneFacingItsWall) {
  const DoorCase& c = GetParam();
  Engine engine;
  Object& world = engine.CreateObject("World");
  std::vector<const BoxCollider*> blocks;
  for (const Block& block : c.blocks) {
    BoxCollider& box = world.CreateChild("Block").AddComponent<BoxCollider>();
    box.center = block.center;
    box.size = block.size;
    blocks.push_back(&box);
  }
  PlaceData place;
  place.zoneCenter = c.zoneCenter;
  place.zoneSize = c.zoneSize;
  const PlaceDoor door = DoorOf(place, blocks);
  EXPECT_EQ(door.stand, c.expected.stand);
  EXPECT_EQ(door.facesWall, c.expected.facesWall);
  if (c.expected.facesWall) {
    EXPECT_FLOAT_EQ(door.facing, c.expected.facing);
  }
  EXPECT_FLOAT_EQ(door.sign.x, c.expected.sign.x);
  EXPECT_FLOAT_EQ(door.sign.y, c.expected.sign.y);
  EXPECT_FLOAT_EQ(door.sign.z, c.expected.sign.z);
}

// The name stands 0.6 m out from the wall, 2.6 m over the zone's floor or at the roof.
INSTANTIATE_TEST_SUITE_P(
    Doors, PlaceDoorTest,
    ::testing::Values(DoorCase{"WestWallFacesPlusX",
                               {4.5f, 1.0f, 1.0f},
                               {3.0f, 2.0f, 2.0f},
                               {kBuilding},
                               {{4.5f, 0.0f, 1.0f}, true, 90.0f, {5.4f, 2.6f, 1.0f}}},
                      DoorCase{"EastWallFacesMinusX",
                               {15.5f, 1.0f, -2.0f},
                               {3.0f, 2.0f, 2.0f},
                               {kBuilding},
                               {{15.5f, 0.0f, -2.0f}, true, -90.0f, {14.6f, 2.6f, -2.0f}}},
                      DoorCase{"SouthWallFacesPlusZ",
                               {9.0f, 1.0f, -4.5f},
                               {2.0f, 2.0f, 3.0f},
                               {kBuilding},
                               {{9.0f, 0.0f, -4.5f}, true, 0.0f, {9.0f, 2.6f, -3.6f}}},
                      DoorCase{"NorthWallFacesMinusZ",
                               {11.0f, 1.0f, 4.5f},
                               {2.0f, 2.0f, 3.0f},
                               {kBuilding},
                               {{11.0f, 0.0f, 4.5f}, true, 180.0f, {11.0f, 2.6f, 3.6f}}},
                      // A zone beside the corner: its name stays over the wall, not past its end.
                      DoorCase{"PastTheCornerTheNameStaysOnTheWall",
                               {4.0f, 1.0f, 4.0f},
                               {4.0f, 2.0f, 2.0f},
                               {kBuilding},
                               {{4.0f, 0.0f, 4.0f}, true, 90.0f, {5.4f, 2.6f, 3.0f}}},
                      // Half a metre off the wall still touches it; a little more does not.
                      DoorCase{"HalfAMetreOffTouches",
                               {4.0f, 1.0f, 0.0f},
                               {3.0f, 2.0f, 2.0f},
                               {kBuilding},
                               {{4.0f, 0.0f, 0.0f}, true, 90.0f, {5.4f, 2.6f, 0.0f}}},
                      DoorCase{"FurtherOffIsAPlaceOfItsOwn",
                               {3.9f, 1.0f, 0.0f},
                               {3.0f, 2.0f, 2.0f},
                               {kBuilding},
                               {{3.9f, 0.0f, 0.0f}, false, 0.0f, {3.9f, 2.6f, 0.0f}}},
                      DoorCase{"NoBlocksAtAll",
                               {0.0f, 1.0f, -18.0f},
                               {12.0f, 2.0f, 8.0f},
                               {},
                               {{0.0f, 0.0f, -18.0f}, false, 0.0f, {0.0f, 2.6f, -18.0f}}},
                      // A low roof holds the name down; a zone on a raised floor lifts it.
                      DoorCase{"UnderALowRoof",
                               {4.5f, 1.0f, 0.0f},
                               {3.0f, 2.0f, 2.0f},
                               {{{10.0f, 1.0f, 0.0f}, {8.0f, 2.0f, 6.0f}}},
                               {{4.5f, 0.0f, 0.0f}, true, 90.0f, {5.4f, 2.0f, 0.0f}}},
                      DoorCase{"OnARaisedFloor",
                               {0.0f, 3.0f, 0.0f},
                               {2.0f, 2.0f, 2.0f},
                               {},
                               {{0.0f, 2.0f, 0.0f}, false, 0.0f, {0.0f, 4.6f, 0.0f}}},
                      // Of two buildings the nearer is the place's, whichever comes first.
                      DoorCase{"TheNearerBuilding",
                               {5.6f, 1.0f, 0.0f},
                               {1.0f, 2.0f, 2.0f},
                               {{{2.4f, 2.0f, 0.0f}, {4.8f, 4.0f, 6.0f}}, kBuilding},
                               {{5.6f, 0.0f, 0.0f}, true, 90.0f, {5.4f, 2.6f, 0.0f}}}),
    [](const ::testing::TestParamInfo<DoorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace larivex
