/*
 * Turns the day's events into at most one sound a frame. Start subscribes to the sources that are
 * set; their events call Ask, which keeps the highest moment since the last Update, and Update
 * clears it and plays its clip.
 */
#include "systems/sound/DaySounds.h"

#include "platform/core/ComponentType.h"
#include "platform/media/AudioListener.h"

namespace larivex {

const ComponentType& DaySounds::StaticType() {
  static const ComponentType type =
      Describe<DaySounds>("DaySounds")
          .Field("events", &DaySounds::events)
          .Field("quizzes", &DaySounds::quizzes)
          .Field("quests", &DaySounds::quests)
          .Field("source", &DaySounds::source)
          .ReadOnly("played", &DaySounds::played, "eat, answer a quiz, finish a quest or the day");
  return type;
}

void DaySounds::Start() {
  if (!source) {
    ReportWiringOnce("needs 'source' set in the scene; until then the day is silent");
    return;
  }
  if (events) {
    events->OnFoodEaten.Subscribe(*this, [this](const FoodData&) { Ask(Moment::kEat, clips.eat); });
    events->OnDayEnded.Subscribe(*this, [this] { Ask(Moment::kDayEnd, clips.dayEnd); });
  }
  if (quizzes) {
    quizzes->OnAnswered.Subscribe(*this, [this](const QuizData&, bool right) {
      Ask(Moment::kAnswer, right ? clips.right : clips.wrong);
    });
  }
  if (quests) {
    quests->OnQuestCompleted.Subscribe(
        *this, [this](const QuestInstance&) { Ask(Moment::kQuestDone, clips.questDone); });
  }
}

// The order of Moment is the ranking: kEat then kQuestDone ends as kQuestDone, and a kAnswer after
// that is dropped. Of two equal moments the first keeps its clip, as <= turns the second away.
void DaySounds::Ask(Moment moment, const std::string& clip) {
  // A moment without a sound leaves the frame to the others.
  if (clip.empty() || moment <= asked_) return;
  asked_ = moment;
  askedClip_ = clip;
}

void DaySounds::Update(float) {
  if (asked_ == Moment::kNone) return;
  // Cleared before the volume test, so a moment met while muted is dropped, not played later.
  asked_ = Moment::kNone;
  // Switched off, a sound is not started at all: it would never be heard, even turned on again.
  if (!source || AudioListener::volume() <= 0.0f) return;
  source->SetClip(askedClip_);
  source->Play();
  ++played_;
}

}  // namespace larivex
