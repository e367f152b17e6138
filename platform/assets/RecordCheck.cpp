/*
 * Reports broken rules of a record through the field reader, each placed at the field's own JSON
 * value or, when the field was left out, at the whole object.
 */
#include "platform/assets/RecordCheck.h"

#include <utility>

#include "platform/assets/ContentPath.h"
#include "platform/assets/Files.h"

namespace larivex {

void RecordCheck::Fail(std::string_view field, std::string message) {
  // A field left out takes its default; then the error points at the record itself.
  const JsonValue* value = object_->Find(field);
  // Entered even for a field left out, so the report can still name it; Leave must follow, or
  // later reports would sit under this field.
  reader_->EnterField(field);
  reader_->Error(value != nullptr ? *value : *object_, std::move(message));
  reader_->Leave();
}

void RecordCheck::Warn(std::string_view field, std::string message) {
  const JsonValue* value = object_->Find(field);
  reader_->EnterField(field);
  reader_->Warning(value != nullptr ? *value : *object_, std::move(message));
  reader_->Leave();
}

void RecordCheck::WarnUnlessMedia(std::string_view field, const std::string& path) {
  if (path.empty()) return;
  // The path's form is judged before the disk is asked, so a malformed path is never joined to the
  // media folder and gets one warning, not two.
  const std::string_view problem = ContentPathProblem(path);
  if (!problem.empty()) {
    Warn(field, "media path '" + path + "' " + std::string(problem));
  } else if (!reader_->mediaFolder().empty() && !IsFile(reader_->mediaFolder() + "/" + path)) {
    Warn(field, "no media file '" + path + "' in the content folder");
  }
}

}  // namespace larivex
