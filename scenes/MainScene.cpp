// The school day: the student walking the school yard with their vitals, the day clock and
// its effects on the body, the quests fed by walking, and the screens over the world: the
// header with the player record, the clock panel, the heart rate and the quest list.
#include "Scripts/Player/HeartRateUI.h"
#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/PlayerHUD.h"
#include "Scripts/Quest/QuestItemUI.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "Scripts/Quest/QuestUIController.h"
#include "Scripts/Time/GameTimeController.h"
#include "Scripts/Time/TimeVitalsEffects.h"
#include "Scripts/Time/UITimeDisplay.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/character/Animator.h"
#include "platform/character/BoxCollider.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/character/TriggerZone.h"
#include "platform/character/WorldViewConfig.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRoot.h"
#include "scenes/GameScenes.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

namespace {

Text& Label(Object& parent, std::string name, std::string text, std::string style = "") {
  Object& object = parent.CreateChild(std::move(name));
  object.SetStyleClass(std::move(style));
  Text& label = object.AddComponent<Text>();
  label.SetText(std::move(text));
  return label;
}

Slider& Bar(Object& parent, std::string name, std::string style = "") {
  Object& object = parent.CreateChild(std::move(name));
  object.SetStyleClass(std::move(style));
  Slider& bar = object.AddComponent<Slider>();
  bar.minValue = 0.0f;
  bar.maxValue = 1.0f;
  bar.SetInteractable(false);
  return bar;
}

// A panel of the screen, placed and styled by its style classes.
Object& PanelObject(Object& parent, std::string name, std::string style, bool collapsible = false) {
  Object& object = parent.CreateChild(std::move(name));
  object.SetStyleClass(std::move(style));
  object.AddComponent<Panel>().collapsible = collapsible;
  return object;
}

// A solid block of the school yard the student walks around, drawn with one of the world's
// looks.
void Block(Object& world, std::string name, std::string look, Vec3 center, Vec3 size) {
  BoxCollider& box = world.CreateChild(std::move(name)).AddComponent<BoxCollider>();
  box.center = center;
  box.size = size;
  box.look = std::move(look);
}

Object& BuildWorld(Engine& engine) {
  Object& world = engine.CreateObject("World");
  Block(world, "School", "school", {0.0f, 3.0f, 16.0f}, {18.0f, 6.0f, 8.0f});
  Block(world, "Canteen", "canteen", {-14.0f, 2.0f, 4.0f}, {8.0f, 4.0f, 6.0f});
  Block(world, "Library", "library", {14.0f, 2.0f, 4.0f}, {8.0f, 4.0f, 6.0f});
  Block(world, "Clinic", "clinic", {14.0f, 1.5f, -10.0f}, {6.0f, 3.0f, 5.0f});
  Block(world, "Home", "home", {-14.0f, 2.0f, -12.0f}, {7.0f, 4.0f, 6.0f});
  Block(world, "TreeA", "tree", {-5.0f, 2.0f, -6.0f}, {1.0f, 4.0f, 1.0f});
  Block(world, "TreeB", "tree", {6.0f, 2.0f, -4.0f}, {1.0f, 4.0f, 1.0f});
  Block(world, "TreeC", "tree", {-7.0f, 2.0f, 9.0f}, {1.0f, 4.0f, 1.0f});
  // The yard's fence keeps the student on the map.
  Block(world, "FenceNorth", "fence", {0.0f, 1.0f, 30.5f}, {62.0f, 2.0f, 1.0f});
  Block(world, "FenceSouth", "fence", {0.0f, 1.0f, -30.5f}, {62.0f, 2.0f, 1.0f});
  Block(world, "FenceEast", "fence", {30.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 62.0f});
  Block(world, "FenceWest", "fence", {-30.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 62.0f});
  return world;
}

// One row of the quest list, copied once per quest.
Object& BuildQuestRowTemplate(Engine& engine) {
  Object& row = engine.CreateTemplate("QuestRow");
  QuestItemUI& item = row.AddComponent<QuestItemUI>();
  row.SetStyleClass("quest-row");
  Object& icon = row.CreateChild("Icon");
  icon.SetStyleClass("quest-row-icon");
  item.iconImage = &icon.AddComponent<Image>();
  item.titleText = &Label(row, "Title", "", "quest-row-title");
  item.descText = &Label(row, "Description", "", "quest-row-description");
  item.progressBar = &Bar(row, "ProgressBar", "quest-row-bar");
  item.progressPercentText = &Label(row, "Percent", "0%", "quest-row-percent");
  Object& check = row.CreateChild("Check");
  check.SetStyleClass("quest-row-check");
  item.checkIcon = &check.AddComponent<Image>();
  check.SetActive(false);
  return row;
}

// A place of the school yard: the zone at its door and the panel that opens there.
struct Place {
  const char* name;
  Vec3 zoneCenter;
  Vec3 zoneSize;
  const char* title;
  const char* description;
};

constexpr Place kPlaces[] = {
    {"School",
     {0.0f, 1.0f, 10.5f},
     {5.0f, 2.0f, 3.0f},
     "Gedung Sekolah 🏫",
     "Ruang kelas tempat pelajaran dan kuis tentang makanan sehat."},
    {"Canteen",
     {-8.5f, 1.0f, 4.0f},
     {3.0f, 2.0f, 4.0f},
     "Kantin Sekolah 🍱",
     "Tempat memilih makanan dan minuman. Pilih yang seimbang agar gula darahmu tetap "
     "stabil."},
    {"Library",
     {8.5f, 1.0f, 4.0f},
     {3.0f, 2.0f, 4.0f},
     "Perpustakaan 📚",
     "Tempat membaca dan menonton video pelajaran tentang tubuh dan gula darah."},
    {"Clinic",
     {9.5f, 1.0f, -10.0f},
     {3.0f, 2.0f, 4.0f},
     "UKS 🩺",
     "Unit Kesehatan Sekolah: tempat bertanya tentang kesehatan dan gula darah."},
    {"Home",
     {-9.0f, 1.0f, -12.0f},
     {3.0f, 2.0f, 4.0f},
     "Rumah 🏠",
     "Istirahat yang cukup membantu tubuhmu pulih untuk besok."},
    {"Field",
     {0.0f, 1.0f, -18.0f},
     {12.0f, 2.0f, 8.0f},
     "Lapangan Olahraga ⚽",
     "Bergerak dan berolahraga membakar kalori dan menjaga gula darah."},
};

// Each place's panel opens while the student stands at its door; "Tutup" closes it until
// the next visit.
void BuildPlaces(Object& world, Object& canvas, CharacterBody& body) {
  Object& zones = world.CreateChild("Zones");
  Object& panels = canvas.CreateChild("Places");
  for (const Place& place : kPlaces) {
    Object& panel = PanelObject(panels, std::string(place.name) + "Panel", "place-panel");
    Label(panel, "Title", place.title, "place-title");
    Label(panel, "Description", place.description, "place-description");
    Object& close = panel.CreateChild("CloseButton");
    close.SetStyleClass("place-close");
    Button& closeButton = close.AddComponent<Button>();
    Label(close, "Label", "Tutup");
    panel.SetActive(false);

    TriggerZone& zone =
        zones.CreateChild(std::string(place.name) + "Zone").AddComponent<TriggerZone>();
    zone.center = place.zoneCenter;
    zone.size = place.zoneSize;
    zone.body = &body;
    Ref<Object> panelRef(panel);
    zone.OnEnter.AddSceneListener(panel, [panelRef] {
      if (panelRef) panelRef->SetActive(true);
    });
    zone.OnExit.AddSceneListener(panel, [panelRef] {
      if (panelRef) panelRef->SetActive(false);
    });
    closeButton.onClick.AddSceneListener(panel, [panelRef] {
      if (panelRef) panelRef->SetActive(false);
    });
  }
}

void AddSceneQuests(Engine& engine, QuestManager& quests) {
  const MainSceneContent* content =
      engine.content() != nullptr ? engine.content()->Get<MainSceneContent>(MainSceneContent::kPath)
                                  : nullptr;
  if (content == nullptr) {
    Log::Error(std::string("MainScene: no ") + MainSceneContent::kPath +
               " in the content folder; the day has no quests");
    return;
  }
  for (const QuestData* quest : content->quests) quests.AddQuest(quest);
}

}  // namespace

void BuildMainScene(Engine& engine) {
  Object& systems = engine.CreateObject("GameSystems");
  GameTimeController& clock = systems.AddComponent<GameTimeController>();
  clock.dayDuration = 600.0f;
  clock.startHour = 6;
  QuestManager& quests = systems.AddComponent<QuestManager>();
  systems.AddComponent<QuestTrigger>();

  Object& world = BuildWorld(engine);

  Object& player = engine.CreateObject("Player");
  CharacterBody& body = player.AddComponent<CharacterBody>();
  // In the open yard south of the school, facing it across twenty metres of grass.
  body.position = Vec3{0.0f, 0.0f, -10.0f};
  player.AddComponent<CharacterInput>();
  player.AddComponent<Animator>();
  ThirdPersonController& controller = player.AddComponent<ThirdPersonController>();
  PlayerVitals& vitals = player.AddComponent<PlayerVitals>();
  PlayerActivityTracker& tracker = player.AddComponent<PlayerActivityTracker>();
  tracker.controller = &controller;
  tracker.vitals = &vitals;

  TimeVitalsEffects& effects = systems.AddComponent<TimeVitalsEffects>();
  effects.time = &clock;
  effects.vitals = &vitals;
  quests.vitals = &vitals;
  AddSceneQuests(engine, quests);

  // The 3D view draws the student, turns its walking with the camera and lights the sky by
  // the day's clock.
  WorldViewConfig& view = world.AddComponent<WorldViewConfig>();
  view.body = &body;
  view.cameraTarget = &controller;
  view.dayLight = &clock;

  Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<UiRoot>();

  Object& hudObject = PanelObject(canvas, "HUD", "hud");
  PlayerHUD& hud = hudObject.AddComponent<PlayerHUD>();
  hud.nameText = &Label(hudObject, "NameText", "Nama: -");
  hud.calorieText = &Label(hudObject, "CalorieText", "Kalori: 0 kcal");
  hud.timeText = &Label(hudObject, "TimeText", "Waktu: 00:00");

  Object& clockObject = PanelObject(canvas, "Clock", "clock-panel");
  UITimeDisplay& display = clockObject.AddComponent<UITimeDisplay>();
  display.timeController = &clock;
  display.dayText = &Label(clockObject, "DayText", "Day 1");
  display.phaseText = &Label(clockObject, "PhaseText", "Morning", "clock-phase");
  display.timeProgressBar = &Bar(clockObject, "DayProgress", "clock-progress");
  display.clockText = &Label(clockObject, "ClockText", "06:00", "clock-time");

  Object& heartObject = PanelObject(canvas, "HeartRate", "heart-rate");
  HeartRateUI& heart = heartObject.AddComponent<HeartRateUI>();
  heart.player = &vitals;
  heart.controller = &controller;
  Object& heartIcon = heartObject.CreateChild("HeartIcon");
  heartIcon.SetStyleClass("heart-icon");
  heart.heartIcon = &heartIcon.AddComponent<Image>();
  heart.heartRateText = &Label(heartObject, "HeartRateText", "72 bpm", "heart-rate-text");

  // Folds on small screens, so the world stays in view.
  Object& questPanel = PanelObject(canvas, "QuestPanel", "quest-panel", true);
  Label(questPanel, "QuestTitle", "Misi Hari Ini", "quest-panel-title");
  Object& questList = questPanel.CreateChild("QuestList");
  questList.SetStyleClass("quest-list");
  QuestUIController& list = questPanel.AddComponent<QuestUIController>();
  list.questManager = &quests;
  list.questListParent = &questList;
  list.questItemTemplate = &BuildQuestRowTemplate(engine);

  BuildPlaces(world, canvas, body);
}

}  // namespace larivex
