// The heart rate panel: a beating heart and the student's pulse, faster as they move.
#pragma once

#include <string>

#include "Scripts/Player/HeartRateUI.h"
#include "Scripts/Player/PlayerVitals.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Object.h"

namespace larivex {

// "HeartRate" under canvas, following vitals and how fast controller moves the student; a tap
// on the number shows meaning (empty: the number is no button).
HeartRateUI& BuildHeartRate(Object& canvas, PlayerVitals& vitals, ThirdPersonController& controller,
                            const std::string& meaning);

}  // namespace larivex
