// The school day: the student's vitals, the day clock with its effects on the body, the
// header with the player record and the clock panel.
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/PlayerHUD.h"
#include "Scripts/Time/GameTimeController.h"
#include "Scripts/Time/TimeVitalsEffects.h"
#include "Scripts/Time/UITimeDisplay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace larivex {

namespace {

Text& Label(Object& parent, std::string name, std::string text) {
  Text& label = parent.CreateChild(std::move(name)).AddComponent<Text>();
  label.SetText(std::move(text));
  return label;
}

}  // namespace

void BuildMainScene(Engine& engine) {
  Object& systems = engine.CreateObject("GameSystems");
  GameTimeController& clock = systems.AddComponent<GameTimeController>();
  clock.dayDuration = 600.0f;
  clock.startHour = 6;

  Object& player = engine.CreateObject("Player");
  PlayerVitals& vitals = player.AddComponent<PlayerVitals>();

  TimeVitalsEffects& effects = systems.AddComponent<TimeVitalsEffects>();
  effects.time = &clock;
  effects.vitals = &vitals;

  Object& canvas = engine.CreateObject("Canvas");

  Object& hudObject = canvas.CreateChild("HUD");
  PlayerHUD& hud = hudObject.AddComponent<PlayerHUD>();
  hud.nameText = &Label(hudObject, "NameText", "Nama: -");
  hud.calorieText = &Label(hudObject, "CalorieText", "Kalori: 0 kcal");
  hud.timeText = &Label(hudObject, "TimeText", "Waktu: 00:00");

  Object& clockObject = canvas.CreateChild("Clock");
  UITimeDisplay& display = clockObject.AddComponent<UITimeDisplay>();
  display.timeController = &clock;
  display.dayText = &Label(clockObject, "DayText", "Day 1");
  display.phaseText = &Label(clockObject, "PhaseText", "Morning");
  Slider& bar = clockObject.CreateChild("DayProgress").AddComponent<Slider>();
  bar.minValue = 0.0f;
  bar.maxValue = 1.0f;
  bar.SetInteractable(false);
  display.timeProgressBar = &bar;
  display.clockText = &Label(clockObject, "ClockText", "06:00");
}

}  // namespace larivex
