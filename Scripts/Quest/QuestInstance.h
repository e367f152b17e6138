// One running quest: the authored record it follows, how far it has come, and whether it is
// done. Once done it stays done and keeps its progress.
#pragma once

#include "Scripts/Quest/QuestData.h"

namespace larivex {

class QuestInstance {
 public:
  QuestInstance() = default;
  explicit QuestInstance(const QuestData* questData) : data(questData) {}

  const QuestData* data = nullptr;  // shared authored record, not owned
  float currentProgress = 0.0f;     // no lower or upper limit
  bool completed = false;           // set once, when the target is reached; never cleared

  // Adds value (negative too) unless already completed, then tests for completion.
  void AddProgress(float value);
  // Progress toward the target, 0 to 1. Without a positive target there is no meaningful
  // fraction: 0 while running, 1 once completed.
  float Progress01() const;
};

}  // namespace larivex
