// A place's conversation that depends on how the student is when they ask: the first of its
// talks whose condition holds on their blood sugar, their energy and what they ate today plays
// on the dialogue stage, so a student who drank only sweet tea and one who ate a full plate hear
// different talks.
#pragma once

#include <span>
#include <vector>

#include "Scripts/Dialog/DialogData.h"
#include "Scripts/MissionManager.h"
#include "Scripts/Player/PlayerVitals.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "systems/day/DayIntake.h"
#include "systems/learning/DialogStage.h"
#include "systems/places/PlaceData.h"

namespace larivex {

// How the student is when they ask.
struct StudentState {
  float bloodSugar = 100.0f;                   // mg/dL
  float energy = 0.0f;                         // kcal of the energy vital
  std::span<const DayIntake::Eaten> foods;     // today's, as the day's account keeps them
  std::span<const PlaceFoodGroup> foodGroups;  // every group of the day's places
  const MissionManager* mission = nullptr;     // which helping is sugary or high-glycemic
};

bool Holds(const TalkCondition& condition, const StudentState& state);

// The first talk whose condition holds; null when none does.
const PlaceTalk* ChooseTalk(std::span<const PlaceTalk> talks, const StudentState& state);

class TalkChoice : public Component {
  LARIVEX_COMPONENT(TalkChoice)

 public:
  Ref<DialogStage> stage;                  // plays the chosen talk
  Ref<PlayerVitals> vitals;                // the blood sugar and the energy asked about
  Ref<DayIntake> intake;                   // what was eaten today
  Ref<MissionManager> mission;             // judges a helping sugary or high-glycemic
  std::vector<PlaceTalk> talks;            // in order; the last has no condition
  std::vector<PlaceFoodGroup> foodGroups;  // every group of the day's places

  // Plays the talk that fits the student now, from its first line.
  void Play();
  // The talk that fits now; null without talks. Unwired parts read as a day not yet begun.
  const DialogData* Choose() const;
};

}  // namespace larivex
