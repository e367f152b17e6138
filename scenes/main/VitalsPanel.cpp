#include "scenes/main/VitalsPanel.h"

#include <string>

#include "Scripts/Player/UIGlobalVitals.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Image.h"
#include "scenes/main/ListedRecords.h"
#include "scenes/main/UiKit.h"
#include "systems/body/VitalGradeWords.h"
#include "systems/guide/VitalMeaning.h"

namespace larivex {

namespace {

struct VitalRow {
  Slider& bar;
  Image& fill;  // on the bar's own object: the page paints the filled part in its colour
  Text& value;
  Text& grade;            // the fill's grade in words
  VitalMeaning& meaning;  // a tap on the name tells what the vital means
};

}  // namespace

VitalMeaning& TellsMeaning(Text& name, const std::string& meaning) {
  VitalMeaning& tells = name.object().AddComponent<VitalMeaning>();
  tells.meaning = meaning;
  // Without a meaning the name stays a plain text.
  if (meaning.empty()) return tells;
  Button& button = name.object().AddComponent<Button>();
  Ref<VitalMeaning> tellsRef(tells);
  button.onClick.AddSceneListener(name.object(), [tellsRef] {
    if (tellsRef) tellsRef->Toggle();
  });
  return tells;
}

namespace {

VitalRow BuildRow(Object& panel, const std::string& name, const std::string& label,
                  const std::string& meaning) {
  Object& row = panel.CreateChild(name);
  row.SetStyleClass("vital-row");
  Text& title = Label(row, "Name", label, "vital-name");
  VitalMeaning& tells = TellsMeaning(title, meaning);
  Slider& bar = Bar(row, "Bar", "vital-bar");
  NameBy(bar.object(), title);
  Image& fill = bar.object().AddComponent<Image>();
  Text& value = Label(row, "Value", "", "vital-value");
  Text& grade = Label(row, "Grade", "", "vital-grade");
  return {bar, fill, value, grade, tells};
}

}  // namespace

Object& BuildVitalsPanel(Engine& engine, Object& canvas, PlayerVitals& vitals,
                         const MainSceneContent& content) {
  Object& panel = MakePanel(canvas, "Vitals", "vitals-panel");
  UIGlobalVitals& view = panel.AddComponent<UIGlobalVitals>();
  view.player = &vitals;
  // Without its record the panel keeps the class colours.
  static const UIVitalsColorConfig kClassColours;
  const UIVitalsColorConfig* colours =
      content.vitalsColors.empty()
          ? nullptr
          : FindListed<UIVitalsColorConfig>(engine, MainSceneContent::kPath, content.vitalsColors,
                                            "colour configuration");
  view.colorConfig = colours != nullptr ? colours : &kClassColours;

  const VitalRow calories =
      BuildRow(panel, "Calories", content.caloriesLabel, content.caloriesMeaning);
  const VitalRow bloodSugar =
      BuildRow(panel, "BloodSugar", content.bloodSugarLabel, content.bloodSugarMeaning);
  const VitalRow stamina = BuildRow(panel, "Stamina", content.staminaLabel, content.staminaMeaning);
  const VitalRow consistency =
      BuildRow(panel, "Consistency", content.consistencyLabel, content.consistencyMeaning);
  view.caloriesBar = &calories.bar;
  view.caloriesFill = &calories.fill;
  view.caloriesText = &calories.value;
  view.bloodSugarBar = &bloodSugar.bar;
  view.bloodSugarFill = &bloodSugar.fill;
  view.bloodSugarText = &bloodSugar.value;
  view.staminaBar = &stamina.bar;
  view.staminaFill = &stamina.fill;
  view.staminaText = &stamina.value;
  view.consistencyBar = &consistency.bar;
  view.consistencyFill = &consistency.fill;
  view.consistencyText = &consistency.value;
  // Consistency is the one vital a student cannot guess from its name: what raises it.
  Text& hint = Label(panel, "ConsistencyHint", content.consistencyHint, "vital-hint");
  hint.object().SetActive(!content.consistencyHint.empty());

  VitalGradeWords& words = panel.AddComponent<VitalGradeWords>();
  words.player = &vitals;
  words.caloriesText = &calories.grade;
  words.bloodSugarText = &bloodSugar.grade;
  words.staminaText = &stamina.grade;
  words.consistencyText = &consistency.grade;
  words.lowCalories = content.lowEnergyCalories;

  // What the tapped vital means, under the bars: a status line from the start, so that a screen
  // reader hears each meaning written in it.
  Text& meaning = Label(panel, "Meaning", "", "vital-meaning");
  meaning.object().AddComponent<Accessible>().live = true;
  for (const VitalRow* row : {&calories, &bloodSugar, &stamina, &consistency})
    row->meaning.line = &meaning;

  // Why a tired student regains stamina slowly; shown by the body's energy while it is low.
  Text& lowNote = Label(panel, "LowEnergy", content.lowEnergyText, "vital-note");
  lowNote.object().SetActive(false);
  return lowNote.object();
}

}  // namespace larivex
