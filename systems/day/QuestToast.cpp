/*
 * Queues short messages and shows them one at a time on a single toast object. Tell, Warn and the
 * quest check in Update all append to the same queue, and Update alone takes from it through
 * ShowNext once the current toast's time is up. Start notes which quests are already completed, so
 * it has to run before the first Update for those to stay untold.
 */
#include "systems/day/QuestToast.h"

#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

constexpr const char* kPlainLook = "quest-toast";
constexpr const char* kWarningLook = "quest-toast quest-toast-warning";

}  // namespace

void QuestToast::Start() {
  // Quests the scene brought finished are no news.
  told.clear();
  if (quests) {
    // An empty entry counts as not completed, so a quest that takes its place later can still be
    // told.
    for (const auto& quest : quests->activeQuests) told.push_back(quest && quest->completed);
  }
  if (toast) toast->SetActive(false);
}

// The parameter hides the member of the same name; only the queue changes here.
void QuestToast::Tell(std::string told) {
  waiting.push_back({std::move(told), false});
}

void QuestToast::Warn(std::string told) {
  waiting.push_back({std::move(told), true});
}

void QuestToast::Update(float dt) {
  if (!toast || !toastText) {
    ReportWiringOnce("needs 'toast' and 'toastText' set in the scene; until then nothing is told");
    return;
  }
  if (quests) {
    const auto& active = quests->activeQuests;
    // Quests added since Start get an unset mark, so one that arrives already completed is told.
    // The marks go by position and therefore rely on the list keeping its order.
    if (told.size() < active.size()) told.resize(active.size(), false);
    for (std::size_t i = 0; i < active.size(); ++i) {
      const QuestInstance* quest = active[i].get();
      if (told[i] || quest == nullptr || !quest->completed) continue;
      told[i] = true;
      waiting.push_back(
          {Format(text, quest->data != nullptr ? quest->data->questTitle : std::string()), false});
    }
  }
  if (showing) {
    shownFor += dt;
    // The limit is chosen anew each frame: with the default times, a toast up for 2 seconds would
    // stay until 4, but goes at once when another joins the queue.
    if (shownFor < (waiting.empty() ? showSeconds : minSeconds)) return;
    showing = false;
    toast->SetActive(false);
  }
  if (!waiting.empty()) ShowNext();
}

// The queue must not be empty. The text is moved out first, and the entry is removed only after
// its warning flag has been read.
void QuestToast::ShowNext() {
  toastText->SetText(std::move(waiting.front().text));
  toast->SetStyleClass(waiting.front().warning ? kWarningLook : kPlainLook);
  waiting.pop_front();
  toast->SetActive(true);
  showing = true;
  shownFor = 0.0f;
}

const ComponentType& QuestToast::StaticType() {
  static const ComponentType type = Describe<QuestToast>("QuestToast")
                                        .Field("quests", &QuestToast::quests)
                                        .Field("toast", &QuestToast::toast)
                                        .Field("toastText", &QuestToast::toastText)
                                        .Field("text", &QuestToast::text)
                                        .Field("showSeconds", &QuestToast::showSeconds)
                                        .Field("minSeconds", &QuestToast::minSeconds)
                                        .Operation("Tell", &QuestToast::Tell)
                                        .Operation("Warn", &QuestToast::Warn);
  return type;
}

}  // namespace larivex
