/*
 * Pairs the members of a JSON object with described fields by name, and words the errors an author
 * sees. Read follows the members rather than the field list, so a field without a member is not
 * touched. A nested struct's read thunk calls Read again on its own list with the same reader, so
 * its errors also hold back the checks of the object around it.
 */
#include "platform/assets/FieldList.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/ContentPath.h"
#include "platform/assets/Files.h"

namespace larivex {

namespace {

// Edit distance with letter case ignored, so "Calories" and "calries" both find "calories".
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row of the edit table is enough: after round i, row[j] is the cost of turning the first i
  // bytes of a into the first j of b. diagonal keeps the previous round's row[j - 1], which has
  // been overwritten by then.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

}  // namespace

const FieldList::Field* FieldList::Find(std::string_view name) const {
  for (const Field& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

void FieldList::Read(const JsonValue& json, void* object, FieldReader& reader,
                     std::string_view skip) const {
  // The reader may already hold errors from other fields, so only those added during this call
  // hold the checks back.
  const int errorsBefore = reader.errorCount();
  for (const JsonValue::Member& member : json.members()) {
    if (!skip.empty() && member.first == skip) continue;
    reader.EnterField(member.first);
    const Field* field = Find(member.first);
    if (field == nullptr) {
      reader.Error(member.second, UnknownFieldMessage(member.first));
    } else {
      field->read(member.second, object, reader);
    }
    reader.Leave();
  }
  if (reader.errorCount() != errorsBefore) return;
  RecordCheck check(reader, json);
  for (const Check& rule : checks_) rule(object, check);
}

void FieldList::Write(const void* object, JsonValue& json) const {
  for (const Field& field : fields_) json.Set(field.name, field.write(object));
}

std::string FieldList::UnknownFieldMessage(std::string_view name) const {
  const Field* closest = nullptr;
  std::size_t best = 3;  // suggest only a near miss
  for (const Field& field : fields_) {
    const std::size_t distance = Distance(name, field.name);
    // The length test stops a short name from matching by full replacement: "hp" is 2 edits from
    // "id", under the limit of 3 but not under the length 2. On a tie the field described first
    // stays.
    if (distance < best && distance < field.name.size()) {
      best = distance;
      closest = &field;
    }
  }
  if (closest != nullptr) return "unknown field; did you mean '" + closest->name + "'?";
  if (fields_.empty()) return "unknown field; this has no fields";
  std::string names;
  for (const Field& field : fields_) {
    if (!names.empty()) names += ", ";
    names += field.name;
  }
  return "unknown field; the fields are " + names;
}

void CheckMedia(FieldReader& reader, const JsonValue& value, const std::string& path) {
  const std::string_view problem = ContentPathProblem(path);
  if (!problem.empty()) {
    reader.Error(value, "media path '" + path + "' " + std::string(problem));
    return;
  }
  if (reader.mediaFolder().empty()) return;
  // Only a well-formed path gets here, so one with ".." is reported above and never joined to the
  // folder.
  if (!IsFile(reader.mediaFolder() + "/" + path)) {
    reader.Error(value, "no media file '" + path + "' in the content folder");
  }
}

}  // namespace larivex
