// What a place's panel holds besides its title and description: the canteen's food cards, an
// activity board, or the button that ends the day at home; and on any panel, a quiz button and
// a talk button.
#pragma once

#include <string>

#include "Scripts/MissionManager.h"
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"
#include "systems/day/DayEnd.h"
#include "systems/day/DayEvents.h"
#include "systems/day/DayIntake.h"
#include "systems/day/QuestToast.h"
#include "systems/learning/DialogStage.h"
#include "systems/places/PlaceData.h"

namespace larivex {

// What the panels' buttons reach outside their place.
struct PlaceServices {
  Object& catalogues;       // holds each place's card list, live from the day's start
  MissionManager& mission;  // judges every food eaten
  DayEnd& dayEnd;           // ends the day from home
  DayEvents& events;        // hears of every meal, activity and the day's end
  // The day's clock, moved on by every activity done.
  GameTimeController& clock;
  Ref<DialogStage> dialogs;         // plays a place's conversation; absent: no place talks
  const MainSceneContent& content;  // what the food cards say, and the canteen's high-GI line
  Ref<QuestToast> toast;            // the day's toast: what a helping or an activity did
  // How the student is, which chooses a place's talk.
  Ref<PlayerVitals> vitals;
  Ref<DayIntake> intake;
};

// Fills panel with what place's kind holds, from the records it lists.
void BuildPlaceContents(Engine& engine, Object& panel, const PlaceData& place,
                        PlaceServices& services);

}  // namespace larivex
