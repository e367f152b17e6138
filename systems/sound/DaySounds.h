// The day's sound effects: a short sound for a helping eaten, a right and a wrong answer, a
// finished quest and the day's end, each heard from the event that tells it. What happens in
// one frame is heard as the one sound that matters most (a helping that finishes a quest is
// the quest's fanfare; the day's end is its own jingle, not the last quest's), and the switched
// off game plays none.
#pragma once

#include <string>

#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"
#include "systems/day/DayEvents.h"

namespace larivex {

// A sound for each of the day's moments: content paths; empty: that moment is silent.
struct DaySoundClips {
  std::string eat;        // a helping eaten
  std::string right;      // a right answer
  std::string wrong;      // a wrong answer
  std::string questDone;  // a quest finished
  std::string dayEnd;     // the day's end
};

class DaySounds : public Component {
  LARIVEX_COMPONENT(DaySounds)

 public:
  Ref<DayEvents> events;     // helpings eaten and the day's end
  Ref<QuizManager> quizzes;  // answers
  Ref<QuestManager> quests;  // finished quests
  Ref<AudioSource> source;   // plays the sounds, one at a time
  DaySoundClips clips;

  // How many sounds were started so far.
  int played() const { return played_; }

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  // In the order of what matters most, least first.
  enum class Moment { kNone, kEat, kAnswer, kQuestDone, kDayEnd };
  void Ask(Moment moment, const std::string& clip);

  Moment asked_ = Moment::kNone;  // what this frame would be heard as
  std::string askedClip_;
  int played_ = 0;
};

}  // namespace larivex
