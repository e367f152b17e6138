/*
 * Turns the day's place records into trigger zones in the world and hidden panels on the canvas.
 * BuildPlaces gathers the world's blocks, then for each usable record finds its door and has
 * BuildPlace make the panel, zone and sign and connect them. Walking into a zone opens its panel
 * through the shared PlacePanels by index, while leaving the zone or pressing close hides that
 * panel directly. The world's blocks must therefore exist before BuildPlaces runs, and panels,
 * places and doors must grow in step.
 */
#include "scenes/main/Places.h"

#include <set>
#include <string>

#include "platform/character/BoxCollider.h"
#include "platform/character/TriggerZone.h"
#include "platform/character/WorldSign.h"
#include "platform/log/Log.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/ListedRecords.h"
#include "scenes/main/UiKit.h"
#include "systems/places/PlaceData.h"
#include "systems/places/PlacePanels.h"

namespace larivex {

namespace {

// The panel opens while the student stands at the door, closing any other place's; its close
// button shuts it until the next visit.
void BuildPlace(Engine& engine, Object& zones, Object& panels, const PlaceData& place,
                const PlaceDoor& door, CharacterBody& body, PlaceServices& services,
                PlacePanels& open) {
  Object& panel = MakePanel(panels, place.placeName + "Panel", "place-panel");
  TitledRegion(panel, Label(panel, "Title", place.title, "place-title"), 2);
  Label(panel, "Description", services.content.WithMealLines(place.description),
        "place-description");
  BuildPlaceContents(engine, panel, place, services);
  Button& closeButton = TextButton(panel, "CloseButton", place.closeLabel, "place-close");
  panel.SetActive(false);

  TriggerZone& zone = zones.CreateChild(place.placeName + "Zone").AddComponent<TriggerZone>();
  zone.center = place.zoneCenter;
  zone.size = place.zoneSize;
  zone.body = &body;
  // The yard shows the place's name over its door.
  WorldSign& sign = zone.object().AddComponent<WorldSign>();
  sign.position = door.sign;
  sign.text = place.title;
  Ref<Object> panelRef(panel);
  Ref<PlacePanels> openRef(open);
  // Taken before the push, so it is the slot this panel is about to fill: 0 for the first place
  // built, 1 for the second. The enter listener keeps this number, so entries must not be
  // reordered or removed later.
  const int index = static_cast<int>(open.panels.size());
  open.panels.push_back(panelRef);
  zone.OnEnter.AddSceneListener(panel, [openRef, index] {
    if (openRef) openRef->Open(index);
  });
  // Hides this place's own panel only, so leaving one zone cannot shut a panel that another place
  // has opened.
  zone.OnExit.AddSceneListener(panel, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  closeButton.onClick.AddSceneListener(panel, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
}

}  // namespace

BuiltPlaces BuildPlaces(Engine& engine, Object& world, Object& canvas, CharacterBody& body,
                        const std::vector<std::string>& placePaths, PlaceServices& services) {
  Object& zones = world.CreateChild("Zones");
  Object& panels = canvas.CreateChild("Places");
  BuiltPlaces built{panels.AddComponent<PlacePanels>(), {}, {}};
  std::vector<const BoxCollider*> blocks;
  // Only direct children of world with a BoxCollider count as blocks; "Zones", just created there,
  // has none.
  for (const auto& child : world.children())
    if (const auto* block = child->GetComponent<BoxCollider>()) blocks.push_back(block);
  std::set<std::string> names;
  for (const std::string& path : placePaths) {
    const PlaceData* place = FindListed<PlaceData>(engine, MainSceneContent::kPath, path, "place");
    if (place == nullptr) continue;
    // Two objects of one name would make their paths ambiguous.
    if (!names.insert(place->placeName).second) {
      Log::Error("MainScene: " + path + " is a second place named '" + place->placeName +
                 "'; the place is left out");
      continue;
    }
    const PlaceDoor door = DoorOf(*place, blocks);
    BuildPlace(engine, zones, panels, *place, door, body, services, built.panels);
    // A record left out above adds nothing to any of the three lists, so indices count built
    // places, not paths: if the second of three paths is skipped, the third gets index 1 in all of
    // them.
    built.places.push_back(place);
    built.doors.push_back(door);
  }
  return built;
}

}  // namespace larivex
