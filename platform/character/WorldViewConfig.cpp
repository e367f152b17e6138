/*
 * Logs an error at start for each scene reference left unset, and describes those same references
 * as fields that tools can read and set by name.
 */
#include "platform/character/WorldViewConfig.h"

#include "platform/character/CharacterBody.h"
#include "platform/character/DayLight.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/ComponentType.h"

namespace larivex {

// The checks are independent: a scene that sets none of the references logs three errors, and the
// component stays enabled.
void WorldViewConfig::Start() {
  // The view still draws what it has; a reference left out is the scene's slip, said once.
  if (!body) ReportWiringOnce("needs 'body' set in the scene; until then no student is drawn");
  if (!cameraTarget)
    ReportWiringOnce(
        "needs 'cameraTarget' set in the scene; until then walking ignores the camera");
  if (!dayLight)
    ReportWiringOnce("needs 'dayLight' set in the scene; until then the sky stays at first light");
}

const ComponentType& WorldViewConfig::StaticType() {
  // Built on the first call and shared by later ones, as a function's static is initialised once.
  static const ComponentType type = Describe<WorldViewConfig>("WorldViewConfig")
                                        .Field("body", &WorldViewConfig::body)
                                        .Field("cameraTarget", &WorldViewConfig::cameraTarget)
                                        .Field("dayLight", &WorldViewConfig::dayLight);
  return type;
}

}  // namespace larivex
