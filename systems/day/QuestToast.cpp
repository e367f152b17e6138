#include "systems/day/QuestToast.h"

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

void QuestToast::Start() {
  // Quests the scene brought finished are no news.
  told.clear();
  if (quests) {
    for (const auto& quest : quests->activeQuests) told.push_back(quest && quest->completed);
  }
  if (toast) toast->SetActive(false);
}

void QuestToast::Update(float dt) {
  if (!quests || !toast || !toastText) {
    ReportWiringOnce(
        "needs 'quests', 'toast' and 'toastText' set in the scene; until then no "
        "finished quest is told");
    return;
  }
  const auto& active = quests->activeQuests;
  if (told.size() < active.size()) told.resize(active.size(), false);
  for (std::size_t i = 0; i < active.size(); ++i) {
    const QuestInstance* quest = active[i].get();
    if (told[i] || quest == nullptr || !quest->completed) continue;
    told[i] = true;
    waiting.push_back(quest->data != nullptr ? quest->data->questTitle : std::string());
  }
  if (showing) {
    shownFor += dt;
    if (shownFor < showSeconds) return;
    showing = false;
    toast->SetActive(false);
  }
  if (!waiting.empty()) ShowNext();
}

void QuestToast::ShowNext() {
  toastText->SetText(Format(text, waiting.front()));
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
                                        .Field("showSeconds", &QuestToast::showSeconds);
  return type;
}

}  // namespace larivex
