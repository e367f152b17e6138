// The vitals panel, always in view during the day: a bar, a name and a rounded value for each
// of the student's calories, blood sugar, stamina and consistency, coloured by how they stand,
// and a line on what raises consistency.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

Object& BuildVitalsPanel(Engine& engine, Object& canvas, PlayerVitals& vitals,
                         const MainSceneContent& content);

}  // namespace larivex
