#include "scenes/main/PlaceContents.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Dialog/DialogData.h"
#include "Scripts/FoodCardUI.h"
#include "Scripts/FoodListUI.h"
#include "Scripts/QuitGame.h"
#include "Scripts/StudentActivityCardUI.h"
#include "Scripts/StudentActivityListUI.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Image.h"
#include "scenes/main/Library.h"
#include "scenes/main/ListedRecords.h"
#include "scenes/main/UiKit.h"
#include "systems/learning/QuizPoint.h"
#include "systems/learning/TalkChoice.h"
#include "systems/places/ActivityCardIcon.h"
#include "systems/places/ActivityStartControl.h"
#include "systems/places/EatFoodControl.h"
#include "systems/places/FoodCardFacts.h"
#include "systems/places/FoodGroupFilter.h"
#include "systems/places/PlateChoice.h"
#include "systems/places/PlatePlans.h"

namespace larivex {

namespace {

// One food card, copied once per food: picture, name, calories and nutrients, a toggle that
// plans the food for the plate and a button that eats one helping of it.
FoodCardUI& BuildFoodCardTemplate(Engine& engine, const PlaceData& place, PlaceServices& services,
                                  Text& note) {
  Object& cardObject = engine.CreateTemplate(place.placeName + "FoodCard");
  cardObject.SetStyleClass("food-card");
  FoodCardUI& card = cardObject.AddComponent<FoodCardUI>();
  Object& picture = cardObject.CreateChild("Picture");
  picture.SetStyleClass("food-card-picture");
  card.foodImage = &picture.AddComponent<Image>();
  card.foodNameText = &Label(cardObject, "Name", "", "food-card-name");
  card.caloriesText = &Label(cardObject, "Calories", "", "food-card-calories");
  card.carbText = &Label(cardObject, "Carbohydrates", "", "food-card-nutrient");
  card.proteinText = &Label(cardObject, "Protein", "", "food-card-nutrient");
  card.fatText = &Label(cardObject, "Fat", "", "food-card-nutrient");
  FoodCardFacts& facts = cardObject.AddComponent<FoodCardFacts>();
  facts.card = &card;
  facts.glycemicText = &Label(cardObject, "GlycemicIndex", "", "food-card-fact food-card-gi");
  facts.portionText = &Label(cardObject, "Portion", "", "food-card-fact food-card-portion");
  facts.sugarText = &Label(cardObject, "Sugar", "", "food-card-fact food-card-sugar");
  facts.highFrom = services.content.highGlycemicImpact;

  // The toggle is a plan for the plate, not a meal: the card's own saved pick, which counts a
  // food as eaten, is left unused.
  Button& pick =
      TextButton(cardObject, "PickButton", services.content.mealPickLabel, "food-card-pick");
  card.selectButton = &pick;
  PlateChoice& plate = cardObject.AddComponent<PlateChoice>();
  plate.card = &card;
  plate.label = pick.object().GetComponentInChildren<Text>();
  plate.pickText = services.content.mealPickLabel;
  plate.cancelText = services.content.mealCancelLabel;
  Ref<PlateChoice> plateRef(plate);
  pick.onClick.AddSceneListener(cardObject, [plateRef] {
    if (plateRef) plateRef->Toggle();
  });

  EatFoodControl& eat = cardObject.AddComponent<EatFoodControl>();
  eat.card = &card;
  eat.mission = &services.mission;
  eat.events = &services.events;
  eat.plate = &plate;
  eat.note = &note;
  eat.eatenText = services.content.mealEatenText;
  eat.drunkText = services.content.mealDrunkText;
  eat.unhealthyText = services.content.mealUnhealthyText;
  eat.exhaustedText = services.content.mealExhaustedText;
  eat.toast = services.toast;
  eat.facts = &facts;
  eat.toastText = services.content.mealToastText;
  eat.toastSweetText = services.content.mealSweetToastText;
  eat.riseLowText = services.content.mealRiseLowText;
  eat.riseMediumText = services.content.mealRiseMediumText;
  eat.riseHighText = services.content.mealRiseHighText;
  eat.warningText = services.content.mealWarningText;
  eat.exhaustedWarningText = services.content.mealExhaustedWarningText;
  const std::string& eatLabel =
      place.panel == PlacePanel::Home ? place.eatLabel : place.actionLabel;
  Button& eatButton = TextButton(cardObject, "EatButton", eatLabel, "food-card-eat");
  Ref<EatFoodControl> eatRef(eat);
  eatButton.onClick.AddSceneListener(cardObject, [eatRef] {
    if (eatRef) eatRef->Eat();
  });
  return card;
}

// One activity card, copied once per activity: icon, name, what it costs and its description,
// and a button that does the activity.
StudentActivityCardUI& BuildActivityCardTemplate(Engine& engine, const PlaceData& place,
                                                 PlaceServices& services) {
  Object& cardObject = engine.CreateTemplate(place.placeName + "ActivityCard");
  cardObject.SetStyleClass("activity-card");
  StudentActivityCardUI& card = cardObject.AddComponent<StudentActivityCardUI>();
  Object& iconObject = cardObject.CreateChild("Icon");
  iconObject.SetStyleClass("activity-card-icon");
  ActivityCardIcon& icon = cardObject.AddComponent<ActivityCardIcon>();
  icon.card = &card;
  icon.icon = &iconObject.AddComponent<Image>();
  card.activityNameText = &Label(cardObject, "Name", "", "activity-card-name");
  card.effectText = &Label(cardObject, "Effect", "", "activity-card-effect");
  card.descriptionText = &Label(cardObject, "Description", "", "activity-card-description");
  Button& start = TextButton(cardObject, "StartButton", place.actionLabel, "activity-card-start");
  card.startButton = &start;
  ActivityStartControl& control = cardObject.AddComponent<ActivityStartControl>();
  control.card = &card;
  control.clock = &services.clock;
  control.events = &services.events;
  control.toast = services.toast;
  control.toastText = services.content.activityToastText;
  Ref<ActivityStartControl> controlRef(control);
  start.onClick.AddSceneListener(cardObject, [controlRef] {
    if (controlRef) controlRef->StartActivity();
  });
  return card;
}

// A row of buttons above the cards, one showing them all and one per group of the place's
// foods, each showing its group's cards alone.
FoodGroupFilter& BuildFoodGroups(Object& panel, const PlaceData& place,
                                 const std::vector<const FoodData*>& foods) {
  Object& row = panel.CreateChild("Groups");
  row.SetStyleClass("card-groups");
  FoodGroupFilter& filter = row.AddComponent<FoodGroupFilter>();
  Ref<FoodGroupFilter> filterRef(filter);
  const auto addButton = [&](std::string name, const std::string& label) {
    Button& button = TextButton(row, std::move(name), label, filter.buttonStyle);
    // Named by its words until it is chosen (FoodGroupFilter), from the first frame on.
    NameAs(button.object(), "");
    const int group = static_cast<int>(filter.buttons.size());
    filter.buttons.emplace_back(&button);
    button.onClick.AddSceneListener(row, [filterRef, group] {
      if (filterRef) filterRef->Show(group);
    });
  };
  addButton("AllButton", place.allFoodsLabel);
  for (const PlaceFoodGroup& group : place.foodGroups) {
    // Only the foods the strip has: a listed path that names no food has no card.
    std::vector<const FoodData*> members;
    for (const FoodData* food : foods) {
      if (std::find(group.foods.begin(), group.foods.end(), food->path()) != group.foods.end())
        members.push_back(food);
    }
    filter.groups.push_back(std::move(members));
    addButton("GroupButton" + std::to_string(filter.groups.size()), group.name);
  }
  return filter;
}

// The cards go in a strip of the panel; their list lives outside the panel, so the saved
// picks count from the day's first frame, not from the first visit to the canteen.
void BuildFoodCatalogue(Engine& engine, Object& panel, const PlaceData& place,
                        PlaceServices& services) {
  // What the last helping was, and what the mission said of it, stays above the cards.
  Text& note = Label(panel, "MealNote", "", "place-note");
  note.object().AddComponent<Accessible>().live = true;
  std::vector<const FoodData*> foods =
      FindAllListed<FoodData>(engine, place.path(), place.foods, "food");
  FoodGroupFilter* groups =
      place.foodGroups.empty() ? nullptr : &BuildFoodGroups(panel, place, foods);
  Object& cards = panel.CreateChild("Cards");
  cards.SetStyleClass("card-strip");
  if (groups != nullptr) groups->cards = &cards;
  FoodListUI& list =
      services.catalogues.CreateChild(place.placeName + "Foods").AddComponent<FoodListUI>();
  list.foodList = std::move(foods);
  for (const FoodData* food : list.foodList) PlateChoice::KeepOldPickAsPlan(food->foodId);
  list.contentParent = &cards;
  list.foodCardTemplate = &BuildFoodCardTemplate(engine, place, services, note);
  list.object().AddComponent<PlatePlans>().cards = &cards;
  // Under the cards, so that the first card stays in reach on a small screen.
  if (!services.content.mealLegendText.empty())
    Label(panel, "Legend", services.content.WithMealLines(services.content.mealLegendText),
          "place-legend");
}

void BuildActivityBoard(Engine& engine, Object& panel, const PlaceData& place,
                        PlaceServices& services) {
  Object& cards = panel.CreateChild("Cards");
  cards.SetStyleClass("card-strip");
  StudentActivityListUI& list = services.catalogues.CreateChild(place.placeName + "Activities")
                                    .AddComponent<StudentActivityListUI>();
  list.activities =
      FindAllListed<StudentActivityData>(engine, place.path(), place.activities, "activity");
  list.contentParent = &cards;
  list.activityTemplate = &BuildActivityCardTemplate(engine, place, services);
}

// A button that asks the place's quizzes one after the other; its list lives with the other
// catalogues.
void BuildQuizButton(Engine& engine, Object& panel, const PlaceData& place,
                     PlaceServices& services) {
  QuizPoint& point =
      services.catalogues.CreateChild(place.placeName + "Quizzes").AddComponent<QuizPoint>();
  point.shuffle = services.content.shuffleQuizzes;
  // Each place draws on its own: the same seed would deal every place the same pattern.
  if (services.content.quizSeed != 0) {
    std::uint32_t seed = static_cast<std::uint32_t>(services.content.quizSeed);
    for (unsigned char c : place.placeName) seed = (seed ^ c) * 16777619u;
    point.seed = static_cast<int>(seed & 0x7fffffffu) | 1;
  }
  point.memoryKey = "quizAsked." + place.placeName + ".";
  point.events = &services.events;
  for (const QuizData* quiz :
       FindAllListed<QuizData>(engine, place.path(), place.quizzes, "quiz")) {
    // A blank quiz could never be answered, and the quiz manager would wait for it for ever.
    if (quiz->IsBlank()) {
      Log::Error("MainScene: " + place.path() + " lists the quiz '" + quiz->path() +
                 "', which has no question yet; the quiz is left out");
      continue;
    }
    point.quizzes.push_back(quiz);
  }
  Button& ask = TextButton(panel, "QuizButton", place.quizLabel, "place-action");
  Ref<QuizPoint> pointRef(point);
  ask.onClick.AddSceneListener(panel, [pointRef] {
    if (pointRef) pointRef->AskNext();
  });
}

// Every food group of the day's places, which a talk's condition names.
std::vector<PlaceFoodGroup> DayFoodGroups(const Engine& engine, const MainSceneContent& content) {
  std::vector<PlaceFoodGroup> groups;
  const ContentLibrary* library = engine.content();
  if (library == nullptr) return groups;
  for (const std::string& path : content.places) {
    // A place that is not there is reported where the places are built.
    if (const auto* place = dynamic_cast<const PlaceData*>(library->Find(path)))
      groups.insert(groups.end(), place->foodGroups.begin(), place->foodGroups.end());
  }
  return groups;
}

// The place's talks, each chosen by how the student is when they ask; a talk without a dialogue,
// or one that names a food group no place has, could never play as its author meant, so it is
// left out.
TalkChoice& BuildTalkChoice(Engine& engine, const PlaceData& place, PlaceServices& services) {
  TalkChoice& choice =
      services.catalogues.CreateChild(place.placeName + "Talks").AddComponent<TalkChoice>();
  choice.stage = services.dialogs;
  choice.vitals = services.vitals;
  choice.intake = services.intake;
  choice.mission = &services.mission;
  choice.foodGroups = DayFoodGroups(engine, services.content);
  for (std::size_t i = 0; i < place.talks.size(); ++i) {
    const PlaceTalk& talk = place.talks[i];
    // A reference is bound after the record's checks, so an empty one is caught here.
    bool known = talk.dialogue != nullptr;
    if (!known)
      Log::Error("MainScene: " + place.path() + " talk " + std::to_string(i + 1) +
                 " has no dialogue; the talk is left out");
    for (const std::string& group : talk.when.ateFromGroups) {
      const bool found = std::any_of(choice.foodGroups.begin(), choice.foodGroups.end(),
                                     [&](const PlaceFoodGroup& g) { return g.name == group; });
      if (found) continue;
      Log::Error("MainScene: " + place.path() + " talk " + std::to_string(i + 1) +
                 " names the food group '" + group +
                 "', which no place of the day has; the talk is left out");
      known = false;
    }
    if (known) choice.talks.push_back(talk);
  }
  return choice;
}

// A button that plays the place's conversation on the dialogue panel, from its first line on
// every press: its one dialogue, or the talk that fits the student now.
void BuildTalkButton(Engine& engine, Object& panel, const PlaceData& place,
                     PlaceServices& services) {
  if (!place.talks.empty()) {
    Ref<TalkChoice> choice(BuildTalkChoice(engine, place, services));
    if (choice->talks.empty()) return;  // each was reported
    Button& talk = TextButton(panel, "TalkButton", place.talkLabel, "place-action");
    talk.onClick.AddSceneListener(panel, [choice] {
      if (choice) choice->Play();
    });
    return;
  }
  const DialogData* dialog =
      FindListed<DialogData>(engine, place.path(), place.dialogue, "dialogue");
  if (dialog == nullptr) return;
  Button& talk = TextButton(panel, "TalkButton", place.talkLabel, "place-action");
  Ref<DialogStage> stage = services.dialogs;
  talk.onClick.AddSceneListener(panel, [stage, dialog] {
    if (stage) stage->Play(*dialog);
  });
}

void BuildEndDayButton(Object& panel, const PlaceData& place, PlaceServices& services) {
  Button& endDay = TextButton(panel, "EndDayButton", place.actionLabel, "place-action");
  Ref<DayEnd> dayEnd(services.dayEnd);
  endDay.onClick.AddSceneListener(panel, [dayEnd] {
    if (dayEnd) dayEnd->EndDay();
  });
  QuitGame& quit = panel.AddComponent<QuitGame>();
  Button& leave = TextButton(panel, "QuitButton", place.quitLabel, "place-action place-quit");
  Ref<QuitGame> quitRef(quit);
  leave.onClick.AddSceneListener(panel, [quitRef] {
    if (quitRef) quitRef->KeluarGame();
  });
}

}  // namespace

void BuildPlaceContents(Engine& engine, Object& panel, const PlaceData& place,
                        PlaceServices& services) {
  if (!place.quizzes.empty()) BuildQuizButton(engine, panel, place, services);
  if (!place.dialogue.empty() || !place.talks.empty())
    BuildTalkButton(engine, panel, place, services);
  switch (place.panel) {
    case PlacePanel::Info:
      break;
    case PlacePanel::Canteen:
      BuildFoodCatalogue(engine, panel, place, services);
      break;
    case PlacePanel::Activities:
      BuildActivityBoard(engine, panel, place, services);
      break;
    case PlacePanel::Home:
      if (!place.foods.empty()) BuildFoodCatalogue(engine, panel, place, services);
      BuildEndDayButton(panel, place, services);
      break;
    case PlacePanel::Library:
      BuildLessonCorner(panel, place, services);
      break;
  }
}

}  // namespace larivex
