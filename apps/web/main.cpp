// The browser program: the game's records and scenes on the web back end. The only place that
// joins the two: the rest of platform/web knows nothing of the game.
#include "platform/web/WebGame.h"
#include "scenes/GameScenes.h"
#include "scenes/StartSceneContent.h"

int main() {
  larivex::WebGame::Setup setup;
  setup.registerRecords = larivex::RegisterAllRecords;
  setup.registerScenes = larivex::RegisterGameScenes;
  setup.firstScene = larivex::kFirstScene;
  setup.firstRecords = {larivex::StartSceneContent::kPath};
  larivex::WebGame::Start(setup);
  // Returning keeps the runtime alive: the animation frames go on.
  return 0;
}
