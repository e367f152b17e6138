// The library's lesson corner: a button per lesson to choose it, the lesson video with play,
// pause and rewind and a bar to seek by, and the lesson's pages side by side, swiped or
// stepped through. A lesson left playing waits where it was for the student's return.
#pragma once

#include "platform/core/Engine.h"
#include "scenes/main/PlaceContents.h"
#include "systems/places/PlaceData.h"

namespace larivex {

void BuildLessonCorner(Object& panel, const PlaceData& place, PlaceServices& services);

}  // namespace larivex
