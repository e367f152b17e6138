/*
 * Words the error for a listed path that gave no usable record; FindListed calls in here once its
 * lookup or cast has failed.
 */
#include "scenes/main/ListedRecords.h"

#include "platform/assets/ContentLibrary.h"
#include "platform/assets/RecordKind.h"
#include "platform/log/Log.h"

namespace larivex {

std::string WhyNotListed(const Engine& engine, const std::string& path) {
  const ContentLibrary* library = engine.content();
  if (library == nullptr) return "no content folder is loaded";
  // A record found here has already failed the caller's cast, so its actual kind is the
  // explanation.
  if (const Record* record = library->Find(path)) return "it is a " + record->kind().menuPath();
  // Load errors are matched by file path, which must equal the listed path exactly.
  for (const ContentError& error : library->errors())
    if (error.file == path) return "it has errors and was not loaded";
  return "there is no such record";
}

void ReportNotListed(const Engine& engine, const std::string& listedBy, const std::string& path,
                     const std::string& what) {
  Log::Error("MainScene: " + listedBy + " lists the " + what + " '" + path + "', but " +
             WhyNotListed(engine, path) + "; the " + what + " is left out");
}

}  // namespace larivex
