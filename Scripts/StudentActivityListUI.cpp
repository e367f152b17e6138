#include "Scripts/StudentActivityListUI.h"

#include <string>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

const ComponentType& StudentActivityListUI::StaticType() {
  static const ComponentType type =
      Describe<StudentActivityListUI>("StudentActivityListUI")
          .Field("activityTemplate", &StudentActivityListUI::activityTemplate)
          .Field("contentParent", &StudentActivityListUI::contentParent)
          .ReadOnly("cardCount", &StudentActivityListUI::cardCount,
                    "the list makes one card per activity before its first frame");
  return type;
}

void StudentActivityListUI::Start() {
  if (activities.empty()) return;
  if (!activityTemplate || !contentParent) {
    ReportWiringOnce(
        "needs 'activityTemplate' and 'contentParent' set in the scene; until then "
        "the board shows no activity");
    return;
  }
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const StudentActivityData* activity = activities[i];
    if (activity == nullptr) {
      ReportWiringOnce("activity " + std::to_string(i + 1) +
                       " of the list is empty, so it has no card; fill it in the scene");
      continue;
    }
    // A card's Awake or Setup could take the template or the parent away.
    if (!activityTemplate || !contentParent) return;
    Object* copy = engine().Instantiate(activityTemplate->object(), *contentParent);
    if (copy == nullptr) continue;  // the engine has said why
    // Numbered, so every card has a path of its own for the tools and the page.
    copy->SetName(copy->name() + std::to_string(cards.size() + 1));
    StudentActivityCardUI* card = copy->GetComponent<StudentActivityCardUI>();
    if (card == nullptr) continue;
    card->Setup(activity);
    cards.emplace_back(card);
  }
}

}  // namespace larivex
