/*
 * Builds what closes the day: a DayTimeline linked to the clock, the vitals and the events, a
 * hidden screen that reports on the day, and the DayEnd that is given the end hour and that
 * screen. They are made in this order because each needs the one before: the screen takes the
 * timeline and DayEnd takes the screen. The play-again button calls back into DayEnd, and the
 * day-ended event also switches off the object that makes the page ask before leaving.
 */
#include "scenes/main/EndOfDay.h"

#include "Scripts/Player/PlayerActivityTracker.h"
#include "platform/character/CharacterInput.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/LineChart.h"
#include "scenes/main/UiKit.h"
#include "systems/day/DayTimeline.h"
#include "systems/day/EndOfDayScreen.h"

namespace larivex {

namespace {

// Makes the panel and everything on it except the play-again button, which needs the DayEnd that
// is built later. Summary, verdict, spike and advice start empty; the title and the chart's title
// come from the content at once.
EndOfDayScreen& BuildScreen(Object& canvas, GameSystems& systems, DayTimeline& timeline,
                            const MainSceneContent& content) {
  Object& panel = MakePanel(canvas, "EndOfDay", "end-of-day");
  TitledRegion(panel, Label(panel, "Title", content.evaluationTitle, "end-of-day-title"), 2);
  EndOfDayScreen& screen = panel.AddComponent<EndOfDayScreen>();
  screen.intake = &systems.intake;
  screen.mission = &systems.mission;
  screen.summaryText = &Label(panel, "Summary", "", "end-of-day-summary");
  screen.verdictText = &Label(panel, "Verdict", "", "end-of-day-verdict");
  Ref<DayPoints> points(systems.points);
  // Asked for when the screen wants it, not copied now, when the day has yet to be played. Gives
  // -1 if the points component is gone, which keeps that case apart from a count of zero.
  screen.dayPoints = [points] { return points ? points->points() : -1; };

  Text& chartTitle = Label(panel, "ChartTitle", content.chartTitle, "end-of-day-chart-title");
  Object& chart = panel.CreateChild("Chart");
  chart.SetStyleClass("end-of-day-chart");
  screen.chart = &chart.AddComponent<LineChart>();
  NameBy(chart, chartTitle);
  screen.timeline = &timeline;
  screen.spikeText = &Label(panel, "Spike", "", "end-of-day-spike");
  screen.adviceText = &Label(panel, "Advice", "", "end-of-day-advice");
  screen.report.needLow = content.calorieNeedLow;
  screen.report.needHigh = content.calorieNeedHigh;
  screen.report.tooLittleShare = content.tooLittleShare;
  screen.report.tooMuchShare = content.tooMuchShare;
  screen.report.sugarLimit = content.addedSugarLimit;
  screen.report.nameText = content.summaryNameText;
  screen.report.foodsTitle = content.summaryFoodsTitle;
  screen.report.foodText = content.summaryFoodText;
  screen.report.foodHelpingsText = content.summaryFoodHelpingsText;
  screen.report.noFoodText = content.summaryNoFoodText;
  screen.report.eatenText = content.summaryEatenText;
  screen.report.burnedText = content.summaryBurnedText;
  screen.report.sugarText = content.summarySugarText;
  screen.report.sugarOverText = content.summarySugarOverText;
  screen.report.pointsText = content.summaryPointsText;
  screen.report.successText = content.missionSuccessText;
  screen.report.tooLittleText = content.verdictTooLittleText;
  screen.report.underText = content.verdictUnderText;
  // The over text is the mission's own fail text, as the success text above is the mission's,
  // while the other verdicts have texts of their own: a change to missionFailText shows up here.
  screen.report.overText = content.missionFailText;
  screen.report.tooMuchText = content.verdictTooMuchText;
  screen.report.choicesText = content.verdictChoicesText;
  screen.report.spikeFoodText = content.spikeFoodText;
  screen.report.spikeDrinkText = content.spikeDrinkText;
  screen.report.spikeNoFoodText = content.spikeNoFoodText;
  screen.report.noSpikeText = content.noSpikeText;
  screen.report.adviceTooLittleText = content.adviceTooLittleText;
  screen.report.adviceSugarText = content.adviceSugarText;
  screen.report.adviceSwapFoodText = content.adviceSwapFoodText;
  screen.report.adviceSwapDrinkText = content.adviceSwapDrinkText;
  screen.report.adviceTooMuchText = content.adviceCaloriesText;
  screen.report.adviceUnderText = content.adviceUnderText;
  screen.report.adviceChoicesText = content.adviceChoicesText;
  screen.report.adviceMoveText = content.adviceMoveText;
  screen.report.advicePraiseText = content.advicePraiseText;
  screen.report.spikeBloodSugar = content.spikeBloodSugar;
  screen.chartUnit = content.chartUnit;
  screen.spikeLineText = content.chartSpikeLineText;
  screen.normalLow = content.chartNormalLow;
  screen.normalBandText = content.chartNormalBandText;
  panel.SetActive(false);
  return screen;
}

}  // namespace

DayEnd& BuildEndOfDay(Object& canvas, GameSystems& systems, PlayerParts& player,
                      const MainSceneContent& content) {
  // On the same object as the clock and the events, so it lives as long as they do.
  DayTimeline& timeline = systems.object.AddComponent<DayTimeline>();
  timeline.clock = &systems.clock;
  timeline.vitals = &player.vitals;
  timeline.events = &systems.events;

  EndOfDayScreen& screen = BuildScreen(canvas, systems, timeline, content);
  DayEnd& dayEnd = systems.object.AddComponent<DayEnd>();
  dayEnd.clock = &systems.clock;
  // This lookup and the next can come back null if the player's object lacks the component.
  dayEnd.input = player.object.GetComponent<CharacterInput>();
  dayEnd.tracker = player.object.GetComponent<PlayerActivityTracker>();
  dayEnd.events = &systems.events;
  dayEnd.screen = &screen;
  dayEnd.endHour = content.dayEndHour;
  dayEnd.newDayMinutes = content.newDayMinutes;
  // The same scene name the start screen gives its name form, so a new day skips the start screen.
  dayEnd.nextSceneName = "MainScene";

  // Playing on after the day has ended would be a yard with its clock stopped: the screen's
  // only way on is a new day.
  Button& again =
      TextButton(screen.object(), "PlayAgainButton", content.playAgainLabel, "end-of-day-again");
  Ref<DayEnd> dayEndRef(dayEnd);
  again.onClick.AddSceneListener(screen.object(), [dayEndRef] {
    if (dayEndRef) dayEndRef->StartNewDay();
  });

  // The day's record is not kept across a reload: while this object is shown, the page asks
  // before the player leaves it.
  Object& guard = canvas.CreateChild("LeaveGuard");
  guard.SetStyleClass("ask-before-leaving");
  Ref<Object> guardRef(guard);
  // From here the day has been played to its end, so the page's question is no longer needed when
  // a new day is started.
  systems.events.OnDayEnded.Subscribe(guard, [guardRef] {
    if (guardRef) guardRef->SetActive(false);
  });
  return dayEnd;
}

}  // namespace larivex
