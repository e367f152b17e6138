// The vitals panel's grades in words beside their colours, so a player who cannot tell the
// fills apart still reads how each vital stands: the same grade as the fill's colour, said as
// normal, high or very high for calories and blood sugar, low or very low for stamina and
// consistency.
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
  std::string highWord = "Tinggi";
  std::string veryHighWord = "Sangat tinggi";
  std::string lowWord = "Rendah";
  std::string veryLowWord = "Sangat rendah";

  // The words of a grade for a vital that is worse high (true) or worse low.
  const std::string& Word(VitalGrade grade, bool worseHigh) const;

 protected:
  void Start() override { Show(); }
  void Update(float) override { Show(); }

 private:
  void Show();
};

}  // namespace larivex
