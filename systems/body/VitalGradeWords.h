// The vitals panel's grades in words beside their colours, so a player who cannot tell the
// fills apart still reads how each vital stands: the same grade as the fill's colour, said as
// normal, then high (calories, blood sugar) or low (stamina, consistency) for a warning, and
// danger. Short words: they fit beside a bar on a phone.
#pragma once

#include <string>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Player/UIGlobalVitals.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class VitalGradeWords : public Component {
  LARIVEX_COMPONENT(VitalGradeWords)

 public:
  Ref<PlayerVitals> player;
  Ref<Text> caloriesText;
  Ref<Text> bloodSugarText;
  Ref<Text> staminaText;
  Ref<Text> consistencyText;

  std::string normalWord = "Normal";
  std::string highWord = "Tinggi";  // a warning for a vital that is worse high
  std::string lowWord = "Rendah";   // a warning for a vital that is worse low
  std::string dangerWord = "Bahaya";
  // kcal: calories below it read as low (the body's energy running out); 0: never.
  float lowCalories = 0.0f;

  // The words of a grade for a vital that is worse high (true) or worse low.
  const std::string& Word(VitalGrade grade, bool worseHigh) const;

 protected:
  void Start() override { Show(); }
  void Update(float) override { Show(); }

 private:
  void Show();
};

}  // namespace larivex
