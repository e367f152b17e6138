#include "platform/character/WorldViewConfig.h"

#include "platform/character/CharacterBody.h"
#include "platform/character/DayLight.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& WorldViewConfig::StaticType() {
  static const ComponentType type = Describe<WorldViewConfig>("WorldViewConfig")
                                        .Field("body", &WorldViewConfig::body)
                                        .Field("cameraTarget", &WorldViewConfig::cameraTarget)
                                        .Field("dayLight", &WorldViewConfig::dayLight);
  return type;
}

}  // namespace larivex
