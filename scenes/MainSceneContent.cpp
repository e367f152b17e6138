/*
 * Ties the JSON keys of the main scene's record to the members of MainSceneContent, checks what
 * the authors wrote, and hands the result to the scene. StaticKind holds the table of keys
 * together with the checks, and Load looks the record up by its path in the engine's content
 * library. BuildMainScene calls Load once and keeps the reference for its later building steps, so
 * the whole day reads one set of values. When the lookup finds nothing, Load answers with a record
 * made of the in-class defaults, and its callers need no null test. WithMealLines works on a
 * loaded record, putting its meal limits into a text.
 */
#include "scenes/MainSceneContent.h"

#include <string>
#include <string_view>

#include "platform/assets/ContentLibrary.h"
#include "platform/assets/DescribeRecord.h"
#include "platform/assets/DescribeStruct.h"
#include "platform/assets/RecordCheck.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

// A text written around a number that has no place for it ("{0}", or "{0:00}") shows the words
// alone; a typo such as "{O}" would show as it stands.
void WarnWithoutNumber(RecordCheck& check, std::string_view field, const std::string& text,
                       const std::string& number) {
  // Two searches are needed because a number with a format, as in "{0:00}", does not contain the
  // closed form "{0}". "Poin: {0}" passes on the first search and "Hari {0:00}" on the second;
  // "Poin: {O}" matches neither and goes on to the warning, as does an empty text.
  if (text.find("{0}") != std::string::npos || text.find("{0:") != std::string::npos) return;
  // The last argument is a phrase that names the value, not the value itself: with "the day's
  // points" the message reads "has no {0}, so the day's points never shows". It has to fit in the
  // middle of that sentence.
  check.Warn(field, "has no {0}, so " + number + " never shows");
}

}  // namespace

// The table is a function-local static, so it is built on the first call and every later call
// returns the same object. A new member needs its own entry here to be tied to a key. The compiler
// checks the member pointer but not the key string beside it, so a misspelt key still compiles.
// The closing check asks for the day length with a negated >=, not with <, because a NaN compares
// false both ways and would slip past "less than 60".
const RecordKind& MainSceneContent::StaticKind() {
  // Most members are plain fields. The two dialog portraits are described as media instead, and
  // "sounds" is a struct with a nested description, whose check sees only the clips while the
  // check at the end sees the whole record.
  static const RecordKind kind =
      DescribeRecord<MainSceneContent>("Larivex/Scene/Main", "main")
          .Field("quests", &MainSceneContent::quests)
          .Field("places", &MainSceneContent::places)
          .Field("questPanelTitle", &MainSceneContent::questPanelTitle)
          .Field("questDoneText", &MainSceneContent::questDoneText)
          .Field("timeLeftText", &MainSceneContent::timeLeftText)
          .Field("pointsText", &MainSceneContent::pointsText)
          .Field("dayLabel", &MainSceneContent::dayLabel)
          .Field("morningLabel", &MainSceneContent::morningLabel)
          .Field("afternoonLabel", &MainSceneContent::afternoonLabel)
          .Field("eveningLabel", &MainSceneContent::eveningLabel)
          .Field("nightLabel", &MainSceneContent::nightLabel)
          .Field("pauseLabel", &MainSceneContent::pauseLabel)
          .Field("resumeLabel", &MainSceneContent::resumeLabel)
          .Field("pauseIcon", &MainSceneContent::pauseIcon)
          .Field("resumeIcon", &MainSceneContent::resumeIcon)
          .Field("vitalsColors", &MainSceneContent::vitalsColors)
          .Field("caloriesLabel", &MainSceneContent::caloriesLabel)
          .Field("bloodSugarLabel", &MainSceneContent::bloodSugarLabel)
          .Field("staminaLabel", &MainSceneContent::staminaLabel)
          .Field("consistencyLabel", &MainSceneContent::consistencyLabel)
          .Field("consistencyHint", &MainSceneContent::consistencyHint)
          .Field("targetCalories", &MainSceneContent::targetCalories)
          .Field("maxMistakes", &MainSceneContent::maxMistakes)
          .Field("openingDialog", &MainSceneContent::openingDialog)
          .Media("dialogLeftPortrait", &MainSceneContent::dialogLeftPortrait)
          .Media("dialogRightPortrait", &MainSceneContent::dialogRightPortrait)
          .Field("dialogNextLabel", &MainSceneContent::dialogNextLabel)
          .Field("evaluationTitle", &MainSceneContent::evaluationTitle)
          .Field("sounds", &MainSceneContent::sounds,
                 DescribeStruct<DaySoundClips>()
                     .Field("eat", &DaySoundClips::eat)
                     .Field("right", &DaySoundClips::right)
                     .Field("wrong", &DaySoundClips::wrong)
                     .Field("questDone", &DaySoundClips::questDone)
                     .Field("dayEnd", &DaySoundClips::dayEnd)
                     // A sound gone astray silences its moment, not the whole day.
                     .Check([](const DaySoundClips& clips, RecordCheck& check) {
                       // The name given here repeats the key from the Field entry above, so that a
                       // warning points at the entry the author wrote. A new clip therefore needs
                       // two lines, its Field and its check, with the same key in both.
                       check.WarnUnlessMedia("eat", clips.eat);
                       check.WarnUnlessMedia("right", clips.right);
                       check.WarnUnlessMedia("wrong", clips.wrong);
                       check.WarnUnlessMedia("questDone", clips.questDone);
                       check.WarnUnlessMedia("dayEnd", clips.dayEnd);
                     }))
          .Field("soundOnLabel", &MainSceneContent::soundOnLabel)
          .Field("soundOffLabel", &MainSceneContent::soundOffLabel)
          .Field("soundOnName", &MainSceneContent::soundOnName)
          .Field("soundOffName", &MainSceneContent::soundOffName)
          .Field("dayEndHour", &MainSceneContent::dayEndHour)
          .Field("newDayMinutes", &MainSceneContent::newDayMinutes)
          .Field("playAgainLabel", &MainSceneContent::playAgainLabel)
          .Field("shuffleQuizzes", &MainSceneContent::shuffleQuizzes)
          .Field("quizSeed", &MainSceneContent::quizSeed)
          .Field("chartTitle", &MainSceneContent::chartTitle)
          .Field("chartUnit", &MainSceneContent::chartUnit)
          .Field("chartSpikeLineText", &MainSceneContent::chartSpikeLineText)
          .Field("chartNormalLow", &MainSceneContent::chartNormalLow)
          .Field("chartNormalBandText", &MainSceneContent::chartNormalBandText)
          .Field("spikeBloodSugar", &MainSceneContent::spikeBloodSugar)
          .Field("highGlycemicImpact", &MainSceneContent::highGlycemicImpact)
          .Field("calorieNeedLow", &MainSceneContent::calorieNeedLow)
          .Field("calorieNeedHigh", &MainSceneContent::calorieNeedHigh)
          .Field("tooLittleShare", &MainSceneContent::tooLittleShare)
          .Field("tooMuchShare", &MainSceneContent::tooMuchShare)
          .Field("addedSugarLimit", &MainSceneContent::addedSugarLimit)
          .Field("summaryNameText", &MainSceneContent::summaryNameText)
          .Field("summaryFoodsTitle", &MainSceneContent::summaryFoodsTitle)
          .Field("summaryFoodText", &MainSceneContent::summaryFoodText)
          .Field("summaryFoodHelpingsText", &MainSceneContent::summaryFoodHelpingsText)
          .Field("summaryNoFoodText", &MainSceneContent::summaryNoFoodText)
          .Field("summaryEatenText", &MainSceneContent::summaryEatenText)
          .Field("summaryBurnedText", &MainSceneContent::summaryBurnedText)
          .Field("summarySugarText", &MainSceneContent::summarySugarText)
          .Field("summarySugarOverText", &MainSceneContent::summarySugarOverText)
          .Field("summaryPointsText", &MainSceneContent::summaryPointsText)
          .Field("missionSuccessText", &MainSceneContent::missionSuccessText)
          .Field("verdictTooLittleText", &MainSceneContent::verdictTooLittleText)
          .Field("verdictUnderText", &MainSceneContent::verdictUnderText)
          .Field("missionFailText", &MainSceneContent::missionFailText)
          .Field("verdictTooMuchText", &MainSceneContent::verdictTooMuchText)
          .Field("verdictChoicesText", &MainSceneContent::verdictChoicesText)
          .Field("spikeFoodText", &MainSceneContent::spikeFoodText)
          .Field("spikeDrinkText", &MainSceneContent::spikeDrinkText)
          .Field("spikeNoFoodText", &MainSceneContent::spikeNoFoodText)
          .Field("noSpikeText", &MainSceneContent::noSpikeText)
          .Field("adviceTooLittleText", &MainSceneContent::adviceTooLittleText)
          .Field("adviceSugarText", &MainSceneContent::adviceSugarText)
          .Field("adviceSwapFoodText", &MainSceneContent::adviceSwapFoodText)
          .Field("adviceSwapDrinkText", &MainSceneContent::adviceSwapDrinkText)
          .Field("adviceCaloriesText", &MainSceneContent::adviceCaloriesText)
          .Field("adviceUnderText", &MainSceneContent::adviceUnderText)
          .Field("adviceChoicesText", &MainSceneContent::adviceChoicesText)
          .Field("adviceMoveText", &MainSceneContent::adviceMoveText)
          .Field("advicePraiseText", &MainSceneContent::advicePraiseText)
          .Field("mealPickLabel", &MainSceneContent::mealPickLabel)
          .Field("mealCancelLabel", &MainSceneContent::mealCancelLabel)
          .Field("mealEatenText", &MainSceneContent::mealEatenText)
          .Field("mealDrunkText", &MainSceneContent::mealDrunkText)
          .Field("mealUnhealthyText", &MainSceneContent::mealUnhealthyText)
          .Field("mealExhaustedText", &MainSceneContent::mealExhaustedText)
          .Field("mealLegendText", &MainSceneContent::mealLegendText)
          .Field("mealToastText", &MainSceneContent::mealToastText)
          .Field("mealSweetToastText", &MainSceneContent::mealSweetToastText)
          .Field("mealRiseLowText", &MainSceneContent::mealRiseLowText)
          .Field("mealRiseMediumText", &MainSceneContent::mealRiseMediumText)
          .Field("mealRiseHighText", &MainSceneContent::mealRiseHighText)
          .Field("mealWarningText", &MainSceneContent::mealWarningText)
          .Field("mealExhaustedWarningText", &MainSceneContent::mealExhaustedWarningText)
          .Field("activityToastText", &MainSceneContent::activityToastText)
          .Field("highAddedSugar", &MainSceneContent::highAddedSugar)
          .Field("energyStart", &MainSceneContent::energyStart)
          .Field("lowEnergyCalories", &MainSceneContent::lowEnergyCalories)
          .Field("lowEnergyStaminaRegen", &MainSceneContent::lowEnergyStaminaRegen)
          .Field("lowEnergyText", &MainSceneContent::lowEnergyText)
          .Field("quizConsistencyText", &MainSceneContent::quizConsistencyText)
          .Field("factTitle", &MainSceneContent::factTitle)
          .Field("factCloseLabel", &MainSceneContent::factCloseLabel)
          .Field("mealResponse", &MainSceneContent::mealResponse)
          .Field("dayDuration", &MainSceneContent::dayDuration)
          .Field("placesMenuLabel", &MainSceneContent::placesMenuLabel)
          .Field("hintTitle", &MainSceneContent::hintTitle)
          .Field("hintWalkText", &MainSceneContent::hintWalkText)
          .Field("hintWalkKeysText", &MainSceneContent::hintWalkKeysText)
          .Field("hintPlacesText", &MainSceneContent::hintPlacesText)
          .Field("hintVitalsText", &MainSceneContent::hintVitalsText)
          .Field("hintOkLabel", &MainSceneContent::hintOkLabel)
          .Field("caloriesMeaning", &MainSceneContent::caloriesMeaning)
          .Field("bloodSugarMeaning", &MainSceneContent::bloodSugarMeaning)
          .Field("staminaMeaning", &MainSceneContent::staminaMeaning)
          .Field("consistencyMeaning", &MainSceneContent::consistencyMeaning)
          .Field("heartRateMeaning", &MainSceneContent::heartRateMeaning)
          .Field("schedule", &MainSceneContent::schedule)
          .Check([](const MainSceneContent& scene, RecordCheck& check) {
            // The clock divides by it; a day shorter than a minute is no school day.
            if (!(scene.dayDuration >= 60.0f))
              check.Fail("dayDuration", "must be at least 60 seconds");
            // These four texts are each written around a single number in place {0}. They get a
            // warning where the day's length gets a failure, since a text without its number still
            // shows its words. A new text of this sort needs a call of its own here, as nothing
            // finds it by itself.
            WarnWithoutNumber(check, "timeLeftText", scene.timeLeftText, "the minutes left");
            WarnWithoutNumber(check, "pointsText", scene.pointsText, "the day's points");
            WarnWithoutNumber(check, "dayLabel", scene.dayLabel, "the day's number");
            WarnWithoutNumber(check, "quizConsistencyText", scene.quizConsistencyText,
                              "the consistency earned");
          });
  return kind;
}

// Takes the limits from this record at each call, so a text follows them when the authors change a
// number and no description has to repeat it by hand.
std::string MainSceneContent::WithMealLines(std::string_view text) const {
  // The order of the arguments is what the authors' placeholders count on: swapping two would put
  // the wrong number into every text already written. With highGlycemicImpact at 70 and
  // highAddedSugar at 25, {0} stands for 70, {1} for 25 and {2} for 69. The third is one below the
  // line because a food exactly at 70 is already graded high, which leaves 69 as the highest whole
  // index under it.
  return Format(text, highGlycemicImpact, highAddedSugar, highGlycemicImpact - 1.0f);
}

// Two different misses end the same way: an engine with no content library, and a library with no
// such record at kPath. The caller gets a reference and no copy is made here, so a found record
// has to stay in place as long as the scene uses it.
const MainSceneContent& MainSceneContent::Load(const Engine& engine) {
  const ContentLibrary* library = engine.content();
  if (library != nullptr) {
    // The pointer lives only inside this if; when it is null, control falls through to the error
    // and the default record below.
    if (const MainSceneContent* content = library->Get<MainSceneContent>(kPath)) return *content;
  }
  // The first piece is made a std::string because two plain character pointers cannot be joined
  // with +. The error does not stop the scene, and each call that misses logs it again.
  Log::Error(std::string("MainScene: no ") + kPath +
             " in the content folder; the day has no quests and no places");
  // Static because a reference to it is returned; an ordinary local would be gone by the time the
  // caller read it. Its quest and place lists are empty, so the loop that adds quests does
  // nothing, while the other members keep their in-class values. The day length is then 1200
  // seconds and not zero, which matters because the clock divides by it.
  static const MainSceneContent kNone;
  return kNone;
}

}  // namespace larivex
