#include "scenes/main/EndOfDay.h"

#include "scenes/main/UiKit.h"

namespace larivex {

EndOfDayScreen& BuildEndOfDay(Object& canvas, EvaluationManager& evaluation,
                              MissionManager& mission, const MainSceneContent& content) {
  Object& panel = MakePanel(canvas, "EndOfDay", "end-of-day");
  Label(panel, "Title", content.evaluationTitle, "end-of-day-title");
  EndOfDayScreen& screen = panel.AddComponent<EndOfDayScreen>();
  screen.evaluation = &evaluation;
  screen.mission = &mission;
  screen.summaryText = &Label(panel, "Summary", "", "end-of-day-summary");
  screen.verdictText = &Label(panel, "Verdict", "", "end-of-day-verdict");
  screen.successText = content.missionSuccessText;
  screen.failText = content.missionFailText;
  Button& close = TextButton(panel, "CloseButton", content.evaluationCloseLabel, "place-close");
  Ref<EndOfDayScreen> screenRef(screen);
  close.onClick.AddSceneListener(panel, [screenRef] {
    if (screenRef) screenRef->Hide();
  });
  panel.SetActive(false);
  return screen;
}

}  // namespace larivex
