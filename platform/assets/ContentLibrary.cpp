/*
 * Turns JSON texts into linked records in stages. Folder files are listed and read into sources,
 * BeginBatch sorts the sources by path, ReadNext parses one at a time into a candidate, and
 * FinishBatch checks unique values, binds references and moves the surviving candidates into the
 * library. LoadFolder, LoadText and LoadTexts run these stages in one call, while LoadTextsLater
 * parks the batch in later_ for ContinueLoading to advance. Settle completes a parked batch before
 * another load begins or a reader needs its result, so loads take effect in the order they were
 * begun.
 */
#include "platform/assets/ContentLibrary.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/assets/RecordKind.h"
#include "platform/assets/RecordRegistry.h"
#include "platform/fields/FieldReader.h"
#include "platform/text/Json.h"

namespace larivex {

namespace {

constexpr int kMaxFolderDepth = 32;                // guards against folder links in a loop
constexpr long kMaxRecordBytes = 8 * 1024 * 1024;  // a record is a few hundred bytes

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string KnownKinds() {
  std::string names;
  for (const RecordKind* kind : RecordRegistry::All()) {
    if (!names.empty()) names += ", ";
    names += kind->menuPath();
  }
  return names.empty() ? "none is registered" : names;
}

// A folder as the file system knows it, whatever links lead to it.
using FolderIdentity = std::pair<dev_t, ino_t>;

// Adds the content paths of the *.json files under folder/relative to paths. A folder reached
// again through a link (a link in a loop, or two links to one folder) is read only the first
// time, so each of its files is loaded, and reported, once.
void ListRecords(const std::string& folder, const std::string& relative, int depth,
                 std::vector<std::string>& paths, std::vector<ContentError>& errors,
                 std::vector<ContentError>& warnings, std::set<FolderIdentity>& visited) {
  const std::string here = relative.empty() ? folder : folder + "/" + relative;
  DIR* directory = opendir(here.c_str());
  if (directory == nullptr) {
    // The content folder has no relative path, so its own error names the folder as given.
    errors.push_back(ContentError{
        relative.empty() ? folder : relative, "", 0, 0,
        relative.empty() ? "cannot open the content folder" : "cannot open the folder"});
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(directory)) {
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  // Closed before any subfolder is entered, so deep nesting does not hold one open directory per
  // level.
  closedir(directory);
  // Real folders before links to folders, so a folder is known by its own path where it can be.
  std::sort(names.begin(), names.end());
  std::vector<std::string> linkedFolders;
  // Pass 0 takes files and real folders and puts linked folders aside; pass 1 takes those. If "a"
  // links to its sibling "b", "a" sorts first but waits, "b" is read under its own name, and "a"
  // then gets the warning.
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& name : pass == 0 ? names : linkedFolders) {
      const std::string path = relative.empty() ? name : relative + "/" + name;
      struct stat info;
      // stat follows links, so a dangling link fails here. It is reported when its name marks it
      // as a record and ignored otherwise.
      if (stat((folder + "/" + path).c_str(), &info) != 0) {
        if (EndsWith(name, ".json"))
          errors.push_back(ContentError{path, "", 0, 0, "cannot read the file"});
        continue;
      }
      if (S_ISDIR(info.st_mode)) {
        struct stat link;
        if (pass == 0 && lstat((folder + "/" + path).c_str(), &link) == 0 &&
            S_ISLNK(link.st_mode)) {
          linkedFolders.push_back(name);
        } else if (!visited.insert({info.st_dev, info.st_ino}).second) {
          warnings.push_back(ContentError{
              path, "", 0, 0, "links to a folder that is read already; its records load once"});
        } else if (depth >= kMaxFolderDepth) {
          // The content folder is depth 0, so a folder 32 levels below it is still read and one at
          // level 33 is reported.
          errors.push_back(ContentError{path, "", 0, 0, "folders nested too deep"});
        } else {
          ListRecords(folder, path, depth + 1, paths, errors, warnings, visited);
        }
      } else if (S_ISREG(info.st_mode) && EndsWith(name, ".json")) {
        paths.push_back(path);
      }
    }
  }
}

bool ReadFile(const std::string& file, std::string& text, std::string& problem) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (stream == nullptr) {
    problem = "cannot read the file";
    return false;
  }
  text.clear();
  char buffer[16384];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
    text.append(buffer, count);
    // Checked after every chunk, so an oversized file is given up at most one buffer past the
    // limit instead of being read whole.
    if (static_cast<long>(text.size()) > kMaxRecordBytes) {
      std::fclose(stream);
      problem = "the file is too large for a record (over 8 MB)";
      return false;
    }
  }
  // fread returns 0 both at the end of the file and on an error; the stream's error flag tells
  // them apart and must be read before fclose.
  const bool failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (failed) problem = "cannot read the file";
  return !failed;
}

// The value a record holds in a unique field of its kind, and where its file gives it.
struct UniqueValue {
  std::string key;    // kind, field and value together: what no two records may share
  std::string field;  // "foodId"
  std::string value;  // as JSON: "\"apel\""
  int line = 0;       // of the value; of the record when the field is left out
  int column = 0;
};

// A record read from its file whose references are still to be bound.
struct Candidate {
  std::unique_ptr<Record> record;
  std::vector<UniqueValue> uniqueValues;
  std::vector<FieldReader::Reference> references;
  std::vector<int> targets;  // per reference: index of a candidate it names, or -1
  bool ok = true;
};

}  // namespace

// The working state of one load. Records and unique values stay in here until FinishBatch accepts
// them, so a load still under way changes nothing a reader of the library can see.
struct ContentLibrary::Batch {
  std::vector<Source> sources;  // in path order
  std::size_t next = 0;         // the first not read yet
  std::string mediaFolder;
  std::vector<ContentError> errors;
  std::vector<ContentError> warnings;
  std::vector<Candidate> candidates;
  // Path to position in candidates. Positions hold while the vector grows, and refused candidates
  // are marked rather than erased, so they stay right until the batch ends.
  std::map<std::string, int, std::less<>> candidateIndex;
  std::set<std::string, std::less<>> failed;  // paths of this load left out for errors
};

// Defined here, as the destructor is, because later_ owns a Batch and that type is complete only
// in this file.
ContentLibrary::ContentLibrary() = default;

ContentLibrary::~ContentLibrary() = default;

bool ContentLibrary::LoadFolder(const std::string& folder) {
  // Trailing slashes go so that joined paths hold a single one: "content//" becomes "content". A
  // lone "/" is kept.
  std::string root = folder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  std::vector<ContentError> errors;
  std::vector<ContentError> warnings;
  std::vector<std::string> paths;
  std::set<FolderIdentity> visited;
  struct stat rootInfo;
  // The root counts as visited from the start, so a link inside it that leads back to it is not
  // read as a subfolder.
  if (stat(root.c_str(), &rootInfo) == 0) visited.insert({rootInfo.st_dev, rootInfo.st_ino});
  ListRecords(root, "", 0, paths, errors, warnings, visited);
  std::sort(paths.begin(), paths.end());
  std::vector<Source> sources;
  for (std::string& path : paths) {
    Source source{std::move(path), {}};
    std::string problem;
    if (ReadFile(root + "/" + source.path, source.text, problem)) {
      sources.push_back(std::move(source));
    } else {
      errors.push_back(ContentError{source.path, "", 0, 0, problem});
    }
  }
  // The errors from listing and reading go along, so the result is false for an unreadable file
  // even when every parsed record is fine.
  return LoadBatch(std::move(sources), root, std::move(errors), std::move(warnings));
}

bool ContentLibrary::LoadText(std::string path, std::string_view text) {
  std::vector<Source> sources;
  sources.push_back(Source{std::move(path), std::string(text)});
  return LoadTexts(std::move(sources));
}

bool ContentLibrary::LoadTexts(std::vector<Source> sources) {
  return LoadBatch(std::move(sources), mediaFolder_, {});
}

void ContentLibrary::LoadTextsLater(std::vector<Source> sources) {
  // later_ has room for one batch, so a waiting one is finished first. The new batch copies the
  // media folder now; a later SetMediaFolder does not affect it.
  Settle();
  later_ = BeginBatch(std::move(sources), mediaFolder_, {}, {});
}

// spent is asked before each file, so a call whose time is already up reads none. The call that
// reads the last file also finishes the batch, however long binding takes.
bool ContentLibrary::ContinueLoading(const std::function<bool()>& spent) {
  if (later_ == nullptr) return true;
  while (later_->next < later_->sources.size() && !spent()) ReadNext(*later_);
  if (later_->next < later_->sources.size()) return false;
  // later_ must be empty before FinishBatch runs: that method calls Find, which would otherwise
  // see a waiting load, settle it and enter FinishBatch again for the same batch.
  const std::unique_ptr<Batch> batch = std::move(later_);
  FinishBatch(*batch);
  return true;
}

void ContentLibrary::Settle() const {
  if (later_ == nullptr) return;
  // Only a library changed by LoadTextsLater has a load waiting, so it is not a const object.
  const_cast<ContentLibrary*>(this)->ContinueLoading([] { return false; });
}

const Record* ContentLibrary::Find(std::string_view path) const {
  auto found = records_.find(path);
  // A kept record is kept for good: only a path not kept yet waits for the load.
  if (found == records_.end() && later_ != nullptr) {
    Settle();
    // Searched again because the load just finished may have added the path.
    found = records_.find(path);
  }
  return found != records_.end() ? found->second.get() : nullptr;
}

bool ContentLibrary::LoadBatch(std::vector<Source> sources, const std::string& mediaFolder,
                               std::vector<ContentError> errors,
                               std::vector<ContentError> warnings) {
  // Loads keep their order: one waiting is done before this one.
  Settle();
  const std::unique_ptr<Batch> batch =
      BeginBatch(std::move(sources), mediaFolder, std::move(errors), std::move(warnings));
  while (batch->next < batch->sources.size()) ReadNext(*batch);
  return FinishBatch(*batch);
}

std::unique_ptr<ContentLibrary::Batch> ContentLibrary::BeginBatch(
    std::vector<Source> sources, const std::string& mediaFolder, std::vector<ContentError> errors,
    std::vector<ContentError> warnings) const {
  auto batch = std::make_unique<Batch>();
  // Stable, so of two sources with one path the one given first is read first and the second is
  // reported as the duplicate.
  std::stable_sort(sources.begin(), sources.end(),
                   [](const Source& a, const Source& b) { return a.path < b.path; });
  batch->sources = std::move(sources);
  batch->mediaFolder = mediaFolder;
  batch->errors = std::move(errors);
  batch->warnings = std::move(warnings);
  return batch;
}

void ContentLibrary::ReadNext(Batch& batch) const {
  // next moves on before anything can fail, so each early return below still leaves the batch at
  // the following file.
  Source& source = batch.sources[batch.next++];
  std::vector<ContentError>& errors = batch.errors;
  std::set<std::string, std::less<>>& failed = batch.failed;
  const std::string& path = source.path;
  // A duplicate is reported but not added to failed, because that path may belong to a good record
  // that others refer to.
  if (records_.count(path) != 0 || batch.candidateIndex.count(path) != 0 ||
      failed.count(path) != 0) {
    errors.push_back(ContentError{path, "", 0, 0, "another record has the same path"});
    return;
  }
  JsonValue json;
  JsonError jsonError;
  if (!ParseJson(source.text, json, jsonError)) {
    errors.push_back(ContentError{path, "", jsonError.line, jsonError.column, jsonError.message});
    failed.insert(path);
    return;
  }
  if (!json.IsObject()) {
    errors.push_back(ContentError{
        path, "", json.line(), json.column(),
        "expected an object {\"kind\": ...}, found " + std::string(FieldReader::Describe(json))});
    failed.insert(path);
    return;
  }
  const JsonValue* kindValue = json.Find("kind");
  // Stays null in each of the three failing branches, which then share one exit; the last branch
  // assigns it inside its own condition.
  const RecordKind* kind = nullptr;
  if (kindValue == nullptr) {
    errors.push_back(ContentError{path, "kind", json.line(), json.column(),
                                  "missing; the record's kind is one of " + KnownKinds()});
  } else if (!kindValue->IsString()) {
    errors.push_back(
        ContentError{path, "kind", kindValue->line(), kindValue->column(),
                     "expected a string, found " + std::string(FieldReader::Describe(*kindValue))});
  } else if ((kind = RecordRegistry::Find(kindValue->AsString())) == nullptr) {
    errors.push_back(ContentError{
        path, "kind", kindValue->line(), kindValue->column(),
        "unknown kind '" + kindValue->AsString() + "'; the known kinds are " + KnownKinds()});
  }
  if (kind == nullptr) {
    failed.insert(path);
    return;
  }
  Candidate candidate;
  candidate.record = kind->Create();
  candidate.record->path_ = path;
  FieldReader reader(path, batch.mediaFolder);
  kind->fields().Read(json, static_cast<Record*>(candidate.record.get()), reader, "kind");
  // Warnings are kept even when the errors checked next leave the record out.
  for (ContentError& warning : reader.warnings()) batch.warnings.push_back(std::move(warning));
  if (reader.errorCount() > 0) {
    for (ContentError& error : reader.errors()) errors.push_back(std::move(error));
    failed.insert(path);
    return;
  }
  candidate.references = std::move(reader.references());
  for (const FieldList::Field& field : kind->fields().fields()) {
    if (!field.unique) continue;
    const JsonValue* given = json.Find(field.name);
    const JsonValue& at = given != nullptr ? *given : json;
    // The value is taken from the record, not from the file's text, so a field left out takes part
    // with whatever the record holds: two foods that both omit foodId can clash. The error then
    // points at the record itself.
    std::string value = field.write(static_cast<const Record*>(candidate.record.get())).Write();
    // The zero bytes keep the parts apart; without them kind "a" with field "bc" would give the
    // same key as kind "ab" with field "c".
    std::string key = kind->menuPath() + '\0' + field.name + '\0' + value;
    candidate.uniqueValues.push_back(
        UniqueValue{std::move(key), field.name, std::move(value), at.line(), at.column()});
  }
  // The size before push_back is the position the candidate is about to take: 0 for the first.
  batch.candidateIndex.emplace(path, static_cast<int>(batch.candidates.size()));
  batch.candidates.push_back(std::move(candidate));
}

// Needs every source read, since a reference may name a record later in path order. Unique values
// are checked before references are followed, so a record refused for a repeated value also takes
// out those that refer to it.
bool ContentLibrary::FinishBatch(Batch& batch) {
  std::vector<ContentError>& errors = batch.errors;
  std::vector<ContentError>& warnings = batch.warnings;
  std::vector<Candidate>& candidates = batch.candidates;
  const std::map<std::string, int, std::less<>>& candidateIndex = batch.candidateIndex;
  const std::set<std::string, std::less<>>& failed = batch.failed;

  // A unique value that a record loaded before holds, or one earlier in path order in this
  // load, refuses the later record; only the values of records not refused are held.
  std::map<std::string, UniqueHolder, std::less<>> heldThisLoad;
  for (Candidate& candidate : candidates) {
    for (const UniqueValue& unique : candidate.uniqueValues) {
      const UniqueHolder* holder = nullptr;
      if (const auto before = uniqueHolders_.find(unique.key); before != uniqueHolders_.end()) {
        holder = &before->second;
      } else if (const auto here = heldThisLoad.find(unique.key); here != heldThisLoad.end()) {
        holder = &here->second;
      }
      // The loop goes on after a clash, so a record that repeats two unique values gets an error
      // for each.
      if (holder == nullptr) continue;
      errors.push_back(
          ContentError{candidate.record->path(), unique.field, unique.line, unique.column,
                       unique.value + " is also the " + unique.field + " of " + holder->file + ":" +
                           std::to_string(holder->line) + "; no two " +
                           candidate.record->kind().menuPath() + " records may share it"});
      candidate.ok = false;
    }
    if (!candidate.ok) continue;
    // Held apart from uniqueHolders_ because this record may still fail on its references; its
    // values enter the lasting map only together with the record.
    for (const UniqueValue& unique : candidate.uniqueValues)
      heldThisLoad.emplace(unique.key, UniqueHolder{candidate.record->path(), unique.line});
  }

  // Bind each reference to a record loaded before or to one of this load.
  const auto referenceError = [&errors](const Candidate& from, const FieldReader::Reference& ref,
                                        std::string message) {
    errors.push_back(
        ContentError{from.record->path(), ref.field, ref.line, ref.column, std::move(message)});
  };
  const auto isKnownPath = [&](const std::string& path) {
    return records_.count(path) != 0 || candidateIndex.count(path) != 0 || failed.count(path) != 0;
  };
  // Refused candidates are bound too, so an author sees their reference errors in the same run.
  for (Candidate& candidate : candidates) {
    candidate.targets.assign(candidate.references.size(), -1);
    for (std::size_t i = 0; i < candidate.references.size(); ++i) {
      const FieldReader::Reference& ref = candidate.references[i];
      const Record* target = Find(ref.target);
      if (target == nullptr) {
        const auto found = candidateIndex.find(ref.target);
        if (found != candidateIndex.end()) {
          candidate.targets[i] = found->second;
          // The record keeps its address when its unique_ptr moves into records_ below, so what
          // bind receives here is the final object.
          target = candidates[static_cast<std::size_t>(found->second)].record.get();
        }
      }
      if (target == nullptr) {
        std::string message;
        if (failed.count(ref.target) != 0) {
          message = "'" + ref.target + "' has errors and was not loaded";
        } else {
          message = "no record '" + ref.target + "'";
          // A reference to "foods/apel" gets the hint 'foods/apel.json' if that file is known,
          // even if it failed to load.
          if (!EndsWith(ref.target, ".json") && isKnownPath(ref.target + ".json")) {
            message += "; did you mean '" + ref.target + ".json'?";
          }
        }
        referenceError(candidate, ref, std::move(message));
        candidate.ok = false;
      } else if (!ref.bind(*target)) {
        const RecordKind* expected = RecordRegistry::FindByType(*ref.expected);
        referenceError(candidate, ref,
                       "'" + ref.target + "' is a " + target->kind().menuPath() +
                           (expected != nullptr ? "; this field refers to a " + expected->menuPath()
                                                : ", which this field cannot refer to"));
        candidate.ok = false;
      }
    }
  }
  // A record that refers to one left out is left out too, so no loaded record ever points
  // at a record that is not loaded.
  for (bool changed = true; changed;) {
    changed = false;
    for (Candidate& candidate : candidates) {
      if (!candidate.ok) continue;
      for (std::size_t i = 0; i < candidate.references.size(); ++i) {
        const int target = candidate.targets[i];
        // A negative target here means a record from an earlier load, which is never removed.
        if (target < 0 || candidates[static_cast<std::size_t>(target)].ok) continue;
        referenceError(candidate, candidate.references[i],
                       "'" + candidate.references[i].target + "' has errors and was not loaded");
        candidate.ok = false;
      }
      if (!candidate.ok) changed = true;
    }
  }

  // The first change to the library's records: until here a refused candidate has left no trace
  // beyond its errors.
  for (Candidate& candidate : candidates) {
    if (!candidate.ok) continue;
    for (UniqueValue& unique : candidate.uniqueValues)
      uniqueHolders_.emplace(std::move(unique.key),
                             UniqueHolder{candidate.record->path(), unique.line});
    // Copied before the move, which leaves candidate.record empty. The emplace finds no older
    // entry, as ReadNext turned away paths already in use.
    std::string path = candidate.record->path();
    records_.emplace(std::move(path), std::move(candidate.record));
  }
  const auto byFileAndLine = [](const ContentError& a, const ContentError& b) {
    if (a.file != b.file) return a.file < b.file;
    return a.line < b.line;
  };
  std::stable_sort(errors.begin(), errors.end(), byFileAndLine);
  std::stable_sort(warnings.begin(), warnings.end(), byFileAndLine);
  // Taken before the errors move to errors_, and from this load alone: earlier loads' errors and
  // any warnings do not make it false.
  const bool clean = errors.empty();
  for (ContentError& error : errors) errors_.push_back(std::move(error));
  for (ContentError& warning : warnings) warnings_.push_back(std::move(warning));
  return clean;
}

}  // namespace larivex
