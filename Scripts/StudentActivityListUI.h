// The activity board: before its first frame it makes one card per activity the scene lists,
// in that order, from a card template under a parent. It never rebuilds them.
#pragma once

#include <vector>

#include "Scripts/StudentActivityCardUI.h"
#include "Scripts/StudentActivityData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace larivex {

class StudentActivityListUI : public Component {
  LARIVEX_COMPONENT(StudentActivityListUI)

 public:
  std::vector<const StudentActivityData*> activities;  // in display order
  Ref<StudentActivityCardUI> activityTemplate;         // the card copied once per activity
  Ref<Object> contentParent;                           // the cards become its last children

  int cardCount() const { return static_cast<int>(cards.size()); }

 protected:
  void Start() override;

 private:
  std::vector<Ref<StudentActivityCardUI>> cards;  // in the order of activities
};

}  // namespace larivex
