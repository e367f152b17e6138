// A place of the school yard as the authors write it: its name, what its panel says and
// holds, and the zone at its door where the panel opens. The scene only reads it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Vec3.h"
#include "platform/text/EnumNames.h"

namespace larivex {

// What a place's panel holds besides its title and description.
enum class PlacePanel : std::int32_t {
  Info = 0,  // nothing more: a sign with a close button
};

inline std::span<const EnumMember<PlacePanel>> EnumMembers(PlacePanel) {
  static constexpr EnumMember<PlacePanel> kMembers[] = {{PlacePanel::Info, "Info"}};
  return kMembers;
}

class PlaceData : public Record {
 public:
  static const RecordKind& StaticKind();

  // Names the place's objects ("Canteen": World/Zones/CanteenZone, Canvas/Places/CanteenPanel);
  // letters, digits and '_' only, one name per place of a scene.
  std::string placeName = "NewPlace";

  // Panel
  PlacePanel panel = PlacePanel::Info;
  std::string title = "Tempat Baru";  // the panel's heading; not empty
  std::string description;            // under the heading
  std::string closeLabel = "Tutup";   // on the button that closes the panel

  // Zone, in world units: a box the student's feet stand in while at the door
  Vec3 zoneCenter{0.0f, 1.0f, 0.0f};
  Vec3 zoneSize{3.0f, 2.0f, 3.0f};  // full extents; each above 0
};

}  // namespace larivex
