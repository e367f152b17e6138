// A food put on the plate: the card's "Pilih" plans it, "Batal" takes the plan back, and
// eating it ("Makan") empties its place on the plate. A plan is only a plan: it is remembered
// on the device, but nothing is counted until the food is eaten, so no tap on "Batal" can
// take back what was eaten, and a reload never brings yesterday's meals into today.
#pragma once

#include <string>
#include <string_view>

#include "Scripts/FoodCardUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class PlateChoice : public Component {
  LARIVEX_COMPONENT(PlateChoice)

 public:
  Ref<FoodCardUI> card;  // whose food is planned
  Ref<Text> label;       // the toggle's label
  std::string pickText = "Pilih";
  std::string cancelText = "Batal";

  static constexpr std::string_view kKeyPrefix = "PLATE_";
  // The saved plan's key of a food ("PLATE_" and its id).
  static std::string Key(std::string_view foodId);
  // A pick saved the older way, which counted it as eaten, becomes a plan; called before the
  // cards read their saved picks.
  static void KeepOldPickAsPlan(std::string_view foodId);

  bool planned() const { return planned_; }
  // Reads the saved plan of the card's food once it has one; later calls do nothing.
  void Restore();
  void Toggle();
  void Eaten();

 protected:
  void Start() override { Restore(); }

 private:
  void Store(bool planned);
  void Show();

  bool planned_ = false;
  bool read_ = false;  // the card's food is known and its plan read
};

}  // namespace larivex
