// The vitals panel, always in view during the day: a bar, a name and a rounded value for each
// of the student's calories, blood sugar, stamina and consistency, coloured by how they stand,
// a line on what raises consistency, and one on what a vital means once its name is tapped.
#pragma once

#include <string>

#include "Scripts/Player/PlayerVitals.h"
#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"
#include "systems/guide/VitalMeaning.h"

namespace larivex {

Object& BuildVitalsPanel(Engine& engine, Object& canvas, PlayerVitals& vitals,
                         const MainSceneContent& content);

// Makes the vital's name a button that shows meaning on the VitalMeaning's line, once that is
// set; an empty meaning leaves the name a plain text.
VitalMeaning& TellsMeaning(Text& name, const std::string& meaning);

}  // namespace larivex
