// The library's lesson corner: a button per lesson to choose it, the lesson video with play,
// pause and rewind and a bar to seek by, and the lesson's pages side by side, swiped or
// stepped through.
#pragma once

#include "platform/core/Engine.h"
#include "systems/places/PlaceData.h"

namespace larivex {

void BuildLessonCorner(Object& panel, const PlaceData& place);

}  // namespace larivex
