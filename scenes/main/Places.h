// The places of the school yard: a zone at each door, and the panel that opens while the
// student stands in it.
#pragma once

#include "platform/character/CharacterBody.h"
#include "platform/core/Engine.h"

namespace larivex {

// "Zones" under world and "Places" under canvas: one zone and one panel per place, the
// zones watching body.
void BuildPlaces(Engine& engine, Object& world, Object& canvas, CharacterBody& body);

}  // namespace larivex
