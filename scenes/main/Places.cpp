#include "scenes/main/Places.h"

#include <set>
#include <string>

#include "platform/assets/ContentLibrary.h"
#include "platform/character/TriggerZone.h"
#include "platform/log/Log.h"
#include "scenes/MainSceneContent.h"
#include "scenes/PlaceData.h"
#include "scenes/main/UiKit.h"

namespace larivex {

namespace {

// Why path names no place: a record of another kind, a file left out for its errors (the
// load reported them), or no file.
std::string WhyNoPlace(const ContentLibrary* library, const std::string& path) {
  if (library == nullptr) return "no content folder is loaded";
  if (const Record* record = library->Find(path)) return "it is a " + record->kind().menuPath();
  for (const ContentError& error : library->errors())
    if (error.file == path) return "it has errors and was not loaded";
  return "there is no such record";
}

// The record at path if it is a place; otherwise nullptr, with the reason in the log.
const PlaceData* FindPlace(const Engine& engine, const std::string& path) {
  const ContentLibrary* library = engine.content();
  const Record* record = library != nullptr ? library->Find(path) : nullptr;
  if (const PlaceData* place = dynamic_cast<const PlaceData*>(record)) return place;
  Log::Error(std::string("MainScene: ") + MainSceneContent::kPath + " lists the place '" + path +
             "', but " + WhyNoPlace(library, path) + "; the place is left out");
  return nullptr;
}

// The panel opens while the student stands at the door; its close button shuts it until
// the next visit.
void BuildPlace(Object& zones, Object& panels, const PlaceData& place, CharacterBody& body) {
  Object& panel = MakePanel(panels, place.placeName + "Panel", "place-panel");
  Label(panel, "Title", place.title, "place-title");
  Label(panel, "Description", place.description, "place-description");
  switch (place.panel) {
    case PlacePanel::Info:  // nothing more; a panel that holds more builds it here
      break;
  }
  Button& closeButton = TextButton(panel, "CloseButton", place.closeLabel, "place-close");
  panel.SetActive(false);

  TriggerZone& zone = zones.CreateChild(place.placeName + "Zone").AddComponent<TriggerZone>();
  zone.center = place.zoneCenter;
  zone.size = place.zoneSize;
  zone.body = &body;
  Ref<Object> panelRef(panel);
  zone.OnEnter.AddSceneListener(panel, [panelRef] {
    if (panelRef) panelRef->SetActive(true);
  });
  zone.OnExit.AddSceneListener(panel, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  closeButton.onClick.AddSceneListener(panel, [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
}

}  // namespace

void BuildPlaces(Engine& engine, Object& world, Object& canvas, CharacterBody& body,
                 const std::vector<std::string>& placePaths) {
  Object& zones = world.CreateChild("Zones");
  Object& panels = canvas.CreateChild("Places");
  std::set<std::string> names;
  for (const std::string& path : placePaths) {
    const PlaceData* place = FindPlace(engine, path);
    if (place == nullptr) continue;
    // Two objects of one name would make their paths ambiguous.
    if (!names.insert(place->placeName).second) {
      Log::Error("MainScene: " + path + " is a second place named '" + place->placeName +
                 "'; the place is left out");
      continue;
    }
    BuildPlace(zones, panels, *place, body);
  }
}

}  // namespace larivex
