// The places menu: a button by the header that lists the day's places, so a player on a small
// screen reaches any place's panel without walking to its door. Choosing a place takes the
// student to its door, facing it, opens its panel, closing any other place's, and folds the
// list away.
#pragma once

#include <string>

#include "platform/character/CharacterBody.h"
#include "platform/core/Object.h"
#include "scenes/main/Places.h"

namespace larivex {

// "PlacesMenu" under canvas: its button, labelled label, and under it the list, hidden until
// the button is pressed. Built before the places' panels, so that after choosing a place the
// keyboard's next stop is inside that place's panel. Returns the list for ListPlaces.
Object& BuildPlacesMenu(Object& canvas, const std::string& label);

// One button in list per built place, in the day's order, named after the place
// ("CanteenButton") and showing its record's title, which moves body to the place's door;
// with no place the whole menu is hidden.
void ListPlaces(Object& list, const BuiltPlaces& places, CharacterBody& body);

}  // namespace larivex
