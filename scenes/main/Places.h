// The places of the school yard: a zone at each door, and the panel that opens while the
// student stands in it. What each place is called and says comes from its record.
#pragma once

#include <string>
#include <vector>

#include "platform/character/CharacterBody.h"
#include "platform/core/Engine.h"
#include "scenes/main/PlaceContents.h"
#include "systems/places/PlaceData.h"
#include "systems/places/PlaceDoor.h"
#include "systems/places/PlacePanels.h"

namespace larivex {

// The places as built, in the day's order: the panel of places[i] is panels.panels[i].
struct BuiltPlaces {
  PlacePanels& panels;  // on "Places"; keeps one place open at a time
  std::vector<const PlaceData*> places;
  std::vector<PlaceDoor> doors;  // doors[i] is the door of places[i]
};

// "Zones" under world and "Places" under canvas: one zone and one panel per place record
// at placePaths, the zones watching body, each zone with the place's title as its sign over
// the door of the world's block it stands against (PlaceDoor). A path that names no place record,
// or a second place of the same name, is reported and left out. Each panel holds what its kind
// holds (PlaceContents), wired to services.
BuiltPlaces BuildPlaces(Engine& engine, Object& world, Object& canvas, CharacterBody& body,
                        const std::vector<std::string>& placePaths, PlaceServices& services);

}  // namespace larivex
