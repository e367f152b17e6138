/*
 * Picks a conversation by testing conditions against a snapshot of the student. Choose gathers
 * vitals, foods and groups into a StudentState, ChooseTalk walks the talks in order, and Holds
 * decides each one, so specific talks must come before general ones. Play hands the result to the
 * stage. The choosing itself changes nothing.
 */
#include "systems/learning/TalkChoice.h"

#include <algorithm>
#include <string>

#include "platform/core/ComponentType.h"

namespace larivex {

namespace {

// Water, with no calories, is not a meal: a student who drank only water has not eaten.
bool IsMeal(const DayIntake::Eaten& eaten) {
  return eaten.food != nullptr && eaten.helpings > 0 && eaten.food->calories > 0.0f;
}

bool IsSweetDrink(const FoodData& food) {
  return food.drink && food.sugar > 0.0f;
}

// Tests the foods eaten against one kind of meal; items that IsMeal rejects are passed over, so
// water neither makes nor spoils a match.
bool MealHolds(TalkMeal asked, const StudentState& state) {
  const auto meals = [&](auto test) {
    return std::any_of(state.foods.begin(), state.foods.end(), [&](const DayIntake::Eaten& eaten) {
      return IsMeal(eaten) && test(*eaten.food);
    });
  };
  switch (asked) {
    case TalkMeal::Any:
      return true;
    case TalkMeal::Nothing:
      return !meals([](const FoodData&) { return true; });
    case TalkMeal::OnlySweetDrinks:
      // Something must have been eaten, and nothing but sweet drinks: sweet tea alone holds, sweet
      // tea with rice does not, and an empty day does not either.
      return meals([](const FoodData&) { return true; }) &&
             !meals([](const FoodData& food) { return !IsSweetDrink(food); });
    case TalkMeal::SugaryOrHighGlycemic:
      // Without a mission manager nothing can be judged, so the condition fails.
      return state.mission != nullptr &&
             meals([&](const FoodData& food) { return state.mission->IsUnhealthy(food); });
  }
  return false;
}

bool AteFromGroup(const std::string& name, const StudentState& state) {
  for (const PlaceFoodGroup& group : state.foodGroups) {
    // The search goes on past a group without a match, so several entries may share a name.
    if (group.name != name) continue;
    for (const DayIntake::Eaten& eaten : state.foods) {
      if (IsMeal(eaten) && std::find(group.foods.begin(), group.foods.end(), eaten.food->path()) !=
                               group.foods.end())
        return true;
    }
  }
  return false;
}

}  // namespace

// Each part of the condition must hold, and a bound of 0 means that bound is not asked about.
// Lower bounds include their value and upper bounds do not: with at least 70 and below 100, 70
// holds and 100 does not, so neighbouring talks can share a bound without overlapping.
bool Holds(const TalkCondition& condition, const StudentState& state) {
  if (condition.bloodSugarAtLeast != 0.0f && state.bloodSugar < condition.bloodSugarAtLeast)
    return false;
  if (condition.bloodSugarBelow != 0.0f && state.bloodSugar >= condition.bloodSugarBelow)
    return false;
  if (condition.energyAtLeast != 0.0f && state.energy < condition.energyAtLeast) return false;
  if (condition.energyBelow != 0.0f && state.energy >= condition.energyBelow) return false;
  if (!MealHolds(condition.eaten, state)) return false;
  // Each named group needs a match, though one food may serve several; an empty list holds.
  return std::all_of(condition.ateFromGroups.begin(), condition.ateFromGroups.end(),
                     [&](const std::string& group) { return AteFromGroup(group, state); });
}

// The result points into talks, so it is valid only as long as they are.
const PlaceTalk* ChooseTalk(std::span<const PlaceTalk> talks, const StudentState& state) {
  for (const PlaceTalk& talk : talks)
    if (Holds(talk.when, state)) return &talk;
  return nullptr;
}

const ComponentType& TalkChoice::StaticType() {
  static const ComponentType type = Describe<TalkChoice>("TalkChoice")
                                        .Field("stage", &TalkChoice::stage)
                                        .Field("vitals", &TalkChoice::vitals)
                                        .Field("intake", &TalkChoice::intake)
                                        .Field("mission", &TalkChoice::mission)
                                        .Operation("Play", &TalkChoice::Play);
  return type;
}

const DialogData* TalkChoice::Choose() const {
  // Starts from the defaults, blood sugar 100 and energy 0 with no foods, which stand for whatever
  // is not wired.
  StudentState state;
  if (vitals) {
    state.bloodSugar = vitals->bloodSugar;
    state.energy = vitals->calories;
  }
  if (intake) state.foods = intake->foods();
  state.foodGroups = foodGroups;
  state.mission = mission.get();
  const PlaceTalk* talk = ChooseTalk(talks, state);
  return talk != nullptr ? talk->dialogue : nullptr;
}

void TalkChoice::Play() {
  // Reports without returning, as a talk can still be chosen from the defaults.
  if (!vitals || !intake)
    ReportWiringOnce(
        "needs 'vitals' and 'intake' set in the scene; until then it talks as if the "
        "day had not begun");
  if (!stage) return ReportWiringOnce("has no stage, so no talk is heard; set it in the scene");
  // When no talk holds, or the chosen one has no dialogue, the stage is left as it was.
  if (const DialogData* dialog = Choose()) stage->Play(*dialog);
}

}  // namespace larivex
