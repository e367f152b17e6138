// The school day: the student walking the school yard with their vitals, the day clock (which
// stands while the student reads, watches or has paused it) and its effects on the body, the
// quests fed by walking, the meal mission, and the screens over the world: the header with the
// player record and the day's points, the clock panel, the heart rate, the vitals, the quest
// list, the panels of the places (the canteen's foods, the activity boards, home) with the menu
// that opens any of them, the evaluation at the end of the day, and the day's sounds with their
// switch. Each part is built in scenes/main/; this is the order they come in and how they are
// wired to each other. Which quests and places the day has comes from content/scenes/main.json.
#include <memory>

#include "Scripts/Quiz/QuizUIController.h"
#include "Scripts/Time/TimeVitalsEffects.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/WorldViewConfig.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/UiRoot.h"
#include "scenes/GameScenes.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/BodyResponse.h"
#include "scenes/main/ClockPanel.h"
#include "scenes/main/DialogPanel.h"
#include "scenes/main/EndOfDay.h"
#include "scenes/main/GameSystems.h"
#include "scenes/main/Guide.h"
#include "scenes/main/HUD.h"
#include "scenes/main/HeartRate.h"
#include "scenes/main/Places.h"
#include "scenes/main/PlacesMenu.h"
#include "scenes/main/Player.h"
#include "scenes/main/QuestList.h"
#include "scenes/main/QuizFact.h"
#include "scenes/main/QuizPanel.h"
#include "scenes/main/Sound.h"
#include "scenes/main/VitalsPanel.h"
#include "scenes/main/World.h"

namespace larivex {

namespace {

// What the day's first part built, for the parts after it.
struct MainParts {
  GameSystems systems;
  Object& world;
  PlayerParts player;
  const MainSceneContent& content;
  Object& canvas;
  const MealResponseSettings& body;
  Object* clockPanel = nullptr;
  DialogStage* dialogs = nullptr;
  DayEnd* dayEnd = nullptr;
  Object* lowEnergyNote = nullptr;
  QuestToast* toast = nullptr;
};

}  // namespace

// The scene comes in parts, so that a slow phone builds it over a few frames rather than in
// one long one; each part needs only what the parts before it made.
void BuildMainScene(Engine& engine) {
  GameSystems systems = BuildGameSystems(engine);
  Object& world = BuildWorld(engine);
  PlayerParts player = BuildPlayer(engine);

  // The hour of the day moves the body; the quests read its vitals.
  TimeVitalsEffects& effects = systems.object.AddComponent<TimeVitalsEffects>();
  effects.time = &systems.clock;
  effects.vitals = &player.vitals;
  systems.quests.vitals = &player.vitals;
  const MainSceneContent& content = MainSceneContent::Load(engine);
  systems.clock.dayDuration = content.dayDuration;
  for (const QuestData* quest : content.quests) systems.quests.AddQuest(quest);
  // The student wakes fasting, with the day's energy; moving burns on the day's clock.
  const MealResponseSettings& body = BodyNumbers(engine, content);
  ConfigureBody(body, systems, player, content);
  // While the day stands (a talk, a quiz, a lesson, the evaluation, the pause), so do the
  // student and what moving does to the body.
  systems.pause.tracker = player.object.GetComponent<PlayerActivityTracker>();
  systems.pause.input = player.object.GetComponent<CharacterInput>();

  // The 3D view draws the student, turns its walking with the camera and lights the sky by
  // the day's clock.
  WorldViewConfig& view = world.AddComponent<WorldViewConfig>();
  view.body = &player.body;
  view.cameraTarget = &player.controller;
  view.dayLight = &systems.clock;

  Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<UiRoot>();
  const std::shared_ptr<MainParts> parts(
      new MainParts{systems, world, player, content, canvas, body});

  engine.BuildLater([parts] {
    BuildHUD(parts->canvas, parts->content, parts->systems.points);
    parts->clockPanel =
        &BuildClockPanel(parts->canvas, parts->systems.clock, parts->systems.pause, parts->content);
    parts->systems.pause.heart =
        &BuildHeartRate(parts->canvas, parts->player.vitals, parts->player.controller,
                        parts->content.heartRateMeaning);
  });
  engine.BuildLater([&engine, parts] {
    parts->lowEnergyNote =
        &BuildVitalsPanel(engine, parts->canvas, parts->player.vitals, parts->content);
    parts->toast = &BuildQuestList(engine, parts->canvas, parts->systems.quests,
                                   parts->content.questPanelTitle, parts->content.questDoneText);
    // A right answer earns its quiz's points.
    QuizManager& quizzes =
        BuildQuizPanel(parts->systems.object, parts->canvas, parts->player.vitals, parts->content);
    parts->systems.points.quizzes = &quizzes;
    // Eating, answers, finished quests and the day's end are heard; the switch is by the pause.
    BuildSound(parts->canvas, *parts->clockPanel, parts->systems, quizzes, parts->content);
    if (auto* quizUi = parts->systems.object.GetComponentInChildren<QuizUIController>())
      parts->systems.pause.readings.push_back(quizUi->quizPanel);
  });
  engine.BuildLater([&engine, parts] {
    parts->dialogs = &BuildDialogPanel(engine, parts->canvas, parts->content);
    parts->systems.pause.readings.push_back(parts->dialogs->panel);
    // The first day's hints follow the opening talk.
    BuildGuide(parts->canvas, *parts->dialogs->panel, parts->content, parts->systems.events);
    // The canteen's meals count against the day's limit; the day ends at its hour or at home,
    // with its evaluation.
    parts->systems.mission.targetCalories = parts->content.targetCalories;
    parts->systems.mission.maxMistakes = parts->content.maxMistakes;
    parts->systems.mission.highGlycemicImpact = parts->content.highGlycemicImpact;
    parts->systems.mission.highAddedSugar = parts->content.highAddedSugar;
    parts->dayEnd = &BuildEndOfDay(parts->canvas, parts->systems, parts->player, parts->content);
    parts->systems.pause.dayEnd = parts->dayEnd;
  });
  engine.BuildLater([&engine, parts] {
    GameSystems& systems = parts->systems;
    PlaceServices services{systems.object.CreateChild("Catalogues"),
                           systems.mission,
                           *parts->dayEnd,
                           systems.events,
                           systems.clock,
                           *parts->dialogs,
                           parts->content,
                           parts->toast,
                           parts->player.vitals,
                           systems.intake};
    // Every place's panel is also a tap away in the places menu, for small screens.
    Object& placesList = BuildPlacesMenu(parts->canvas, parts->content.placesMenuLabel);
    const BuiltPlaces places = BuildPlaces(engine, parts->world, parts->canvas, parts->player.body,
                                           parts->content.places, services);
    ListPlaces(placesList, places, parts->player.body);
    // Under the clock, the school day's period and what comes next, at which place.
    BuildNextStep(engine, parts->canvas, systems.clock, *parts->dialogs->panel, parts->content,
                  places);
    // A place's lesson video holds the day while it plays.
    for (const Ref<Object>& panel : places.panels.panels)
      if (VideoPlayer* video = panel ? panel->GetComponentInChildren<VideoPlayer>() : nullptr)
        parts->systems.pause.videos.emplace_back(*video);
  });
  engine.BuildLater([&engine, parts] {
    // What an answered quiz teaches stays on a card of its own.
    BuildQuizFactCard(parts->systems.object, parts->canvas, parts->content);
    // Meals move blood sugar over the hours after them; moving after a meal blunts its rise.
    BuildMealResponse(parts->body, parts->systems, parts->player);
    // Meals fill the body's energy and what it burns empties it; low, it tires the student.
    BuildBodyEnergy(parts->body, parts->systems, parts->player, parts->content,
                    *parts->lowEnergyNote);
  });
}

}  // namespace larivex
