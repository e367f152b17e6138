// The records a scene's content lists by path ("foods/apel.json"): each one that is there and
// of the right kind, in list order. A path that names none is one "MainScene: …" error and is
// left out, so one broken record never takes the rest of the day with it.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"

namespace larivex {

class Record;

// Why path names no record of the kind called kindName: another kind, a file left out for its
// errors, or no file.
std::string WhyNotListed(const Engine& engine, const std::string& path);
void ReportNotListed(const Engine& engine, const std::string& listedBy, const std::string& path,
                     const std::string& what);

template <class R>
const R* FindListed(const Engine& engine, const std::string& listedBy, const std::string& path,
                    const std::string& what) {
  const ContentLibrary* library = engine.content();
  const Record* record = library != nullptr ? library->Find(path) : nullptr;
  if (const R* typed = dynamic_cast<const R*>(record)) return typed;
  ReportNotListed(engine, listedBy, path, what);
  return nullptr;
}

template <class R>
std::vector<const R*> FindAllListed(const Engine& engine, const std::string& listedBy,
                                    const std::vector<std::string>& paths,
                                    const std::string& what) {
  std::vector<const R*> records;
  for (const std::string& path : paths)
    if (const R* record = FindListed<R>(engine, listedBy, path, what)) records.push_back(record);
  return records;
}

}  // namespace larivex
