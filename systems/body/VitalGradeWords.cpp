/*
 * Puts each vital's grade into words on its text. Show runs at Start and on every Update, reads
 * the player's current vitals, has UIGlobalVitals grade them and lets Word pick the wording.
 * Calories also have a low limit of their own, tested before the grade. Without a player the texts
 * keep what they last showed.
 */
#include "systems/body/VitalGradeWords.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& VitalGradeWords::StaticType() {
  static const ComponentType type = Describe<VitalGradeWords>("VitalGradeWords")
                                        .Field("player", &VitalGradeWords::player)
                                        .Field("caloriesText", &VitalGradeWords::caloriesText)
                                        .Field("bloodSugarText", &VitalGradeWords::bloodSugarText)
                                        .Field("staminaText", &VitalGradeWords::staminaText)
                                        .Field("consistencyText", &VitalGradeWords::consistencyText)
                                        .Field("normalWord", &VitalGradeWords::normalWord)
                                        .Field("highWord", &VitalGradeWords::highWord)
                                        .Field("lowWord", &VitalGradeWords::lowWord)
                                        .Field("dangerWord", &VitalGradeWords::dangerWord)
                                        .Field("lowCalories", &VitalGradeWords::lowCalories);
  return type;
}

const std::string& VitalGradeWords::Word(VitalGrade grade, bool worseHigh) const {
  switch (grade) {
    case VitalGrade::kNormal:
      return normalWord;
    case VitalGrade::kWarning:
      return worseHigh ? highWord : lowWord;
    // Danger leaves the switch for the return below, so a value outside the listed grades also
    // reads as danger.
    case VitalGrade::kDanger:
      break;
  }
  return dangerWord;
}

void VitalGradeWords::Show() {
  if (!player) return;
  // Only a changed word reaches the text, so an unchanged grade costs the page nothing.
  const auto show = [](Ref<Text>& text, const std::string& word) {
    if (text && text->text() != word) text->SetText(word);
  };
  // The low limit wins over the grade: with lowCalories at 500, 499 shows lowWord, while 500 goes
  // to CaloriesGrade, where a warning reads as high. BodyEnergy keeps a separate lowCalories, so
  // the two must be set alike to agree.
  show(caloriesText, player->calories < lowCalories
                         ? lowWord
                         : Word(UIGlobalVitals::CaloriesGrade(player->calories), true));
  show(bloodSugarText, Word(UIGlobalVitals::SugarGrade(player->bloodSugar), true));
  show(staminaText, Word(UIGlobalVitals::StaminaGrade(player->stamina), false));
  show(consistencyText, Word(UIGlobalVitals::ConsistencyGrade(player->consistency), false));
}

}  // namespace larivex
