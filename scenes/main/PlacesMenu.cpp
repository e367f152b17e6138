#include "scenes/main/PlacesMenu.h"

#include <cstddef>

#include "scenes/main/UiKit.h"

namespace larivex {

Object& BuildPlacesMenu(Object& canvas, const std::string& label) {
  Object& menu = canvas.CreateChild("PlacesMenu");
  menu.SetStyleClass("places-menu");
  Button& toggle = TextButton(menu, "MenuButton", label, "places-menu-button");
  Object& list = MakePanel(menu, "List", "places-menu-list");
  list.SetActive(false);
  Ref<Object> listRef(list);
  toggle.onClick.AddSceneListener(menu, [listRef] {
    if (listRef) listRef->SetActive(!listRef->activeSelf());
  });
  return list;
}

void ListPlaces(Object& list, const BuiltPlaces& places, CharacterBody& body) {
  // A day without places has nothing to list.
  if (places.places.empty() && list.parent() != nullptr) list.parent()->SetActive(false);
  Ref<Object> listRef(list);
  Ref<PlacePanels> panelsRef(places.panels);
  Ref<CharacterBody> bodyRef(body);
  for (std::size_t i = 0; i < places.places.size(); ++i) {
    const PlaceData& place = *places.places[i];
    Button& choose = TextButton(list, place.placeName + "Button", place.title, "places-menu-place");
    const int index = static_cast<int>(i);
    const PlaceDoor door = places.doors[i];
    // The student is moved, not walked: the move costs no time, strength or food, and counts
    // as no walk. Standing in the door's zone, they leave the place as if they had walked in.
    choose.onClick.AddSceneListener(list, [listRef, panelsRef, bodyRef, index, door] {
      if (bodyRef) {
        bodyRef->position = door.stand;
        if (door.facesWall) bodyRef->yaw = door.facing;
      }
      if (panelsRef) panelsRef->Open(index);
      if (listRef) listRef->SetActive(false);
    });
  }
}

}  // namespace larivex
