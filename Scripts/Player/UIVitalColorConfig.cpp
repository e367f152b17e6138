/*
 * Registers the colour record's fields and the check that its values must pass. The check hands
 * every base colour and every multiplier to a small helper together with the field's name, so a
 * failure points at the entry to correct.
 */
#include "Scripts/Player/UIVitalColorConfig.h"

#include "platform/assets/DescribeRecord.h"

namespace larivex {

namespace {

// Both ends are allowed. A NaN channel fails both comparisons and so counts as out of range.
bool InUnitRange(float channel) {
  return channel >= 0.0f && channel <= 1.0f;
}

// Reports at most one failure per colour, however many of its channels are out of range.
void CheckBase(const Colour& colour, const char* field, RecordCheck& check) {
  if (!(InUnitRange(colour.r) && InUnitRange(colour.g) && InUnitRange(colour.b) &&
        InUnitRange(colour.a)))
    check.Fail(field, "each channel must be from 0 to 1");
}

void CheckMultiplier(float multiplier, const char* field, RecordCheck& check) {
  // Written as a negated comparison so that NaN is refused as well; "multiplier < 0" would let it
  // through. There is no upper limit, because brightening needs factors above 1.
  if (!(multiplier >= 0.0f)) check.Fail(field, "must be 0 or more");
}

}  // namespace

const RecordKind& UIVitalsColorConfig::StaticKind() {
  static const RecordKind kind =
      DescribeRecord<UIVitalsColorConfig>("Larivex/UI/Vitals Color Config")
          .Field("caloriesBase", &UIVitalsColorConfig::caloriesBase)
          .Field("sugarBase", &UIVitalsColorConfig::sugarBase)
          .Field("staminaBase", &UIVitalsColorConfig::staminaBase)
          .Field("consistencyBase", &UIVitalsColorConfig::consistencyBase)
          .Field("normalMultiplier", &UIVitalsColorConfig::normalMultiplier)
          .Field("warningMultiplier", &UIVitalsColorConfig::warningMultiplier)
          .Field("dangerMultiplier", &UIVitalsColorConfig::dangerMultiplier)
          .Check([](const UIVitalsColorConfig& config, RecordCheck& check) {
            CheckBase(config.caloriesBase, "caloriesBase", check);
            CheckBase(config.sugarBase, "sugarBase", check);
            CheckBase(config.staminaBase, "staminaBase", check);
            CheckBase(config.consistencyBase, "consistencyBase", check);
            CheckMultiplier(config.normalMultiplier, "normalMultiplier", check);
            CheckMultiplier(config.warningMultiplier, "warningMultiplier", check);
            CheckMultiplier(config.dangerMultiplier, "dangerMultiplier", check);
          });
  return kind;
}

}  // namespace larivex
