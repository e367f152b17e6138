// The game's authored content: every record of a content folder, loaded once and then only
// read. A file with an error is reported (file, field, line) and left out; the others load.
// Records live as long as the library, which outlives everything that refers to them.
//
// A folder holds one record per *.json file, in any subfolder; names starting with '.' are
// skipped. Each file names its kind first: {"kind": "Larivex/Food", "foodId": "apel", ...}.
// Media paths and references to other records are paths relative to the content folder
// ("images/apel.png", "foods/apel.json"). A kind's unique field (a food's foodId) holds a
// value no two loaded records of the kind share: a later record that repeats one is refused.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/Record.h"
#include "platform/fields/ContentError.h"

namespace larivex {

class ContentLibrary {
 public:
  // One record file's text, for loading content that does not come from a folder.
  struct Source {
    std::string path;  // content path: "foods/apel.json"
    std::string text;
  };

  ContentLibrary();
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  // Loads every record under folder, in path order; media paths are looked for in folder.
  // Returns true when this load found no error.
  bool LoadFolder(const std::string& folder);

  // Where LoadText and LoadTexts look for media files; empty (the default) checks only
  // that media paths are well formed.
  void SetMediaFolder(std::string folder) { mediaFolder_ = std::move(folder); }
  const std::string& mediaFolder() const { return mediaFolder_; }
  // Loads one record from text as if read from the file at path. Its references may name
  // records loaded before; load records that refer to each other together with LoadTexts.
  bool LoadText(std::string path, std::string_view text);
  // Loads records together: their references may name each other.
  bool LoadTexts(std::vector<Source> sources);
  // Loads records together as LoadTexts does, a few files at each ContinueLoading, so that a
  // page can read them between frames. Meanwhile the library reads as if the load were done:
  // whatever it could change (a record not yet kept, All, size, the errors) finishes it first,
  // and so does a load begun after it.
  void LoadTextsLater(std::vector<Source> sources);
  // Reads files of the load begun by LoadTextsLater until spent() says the time is up; true
  // once the load is done (at once when none waits).
  bool ContinueLoading(const std::function<bool()>& spent);
  bool loading() const { return later_ != nullptr; }

  // The record read from path ("foods/apel.json"); nullptr when none was loaded.
  const Record* Find(std::string_view path) const;
  // The record at path if it is an R; nullptr otherwise.
  template <class R>
  const R* Get(std::string_view path) const {
    return dynamic_cast<const R*>(Find(path));
  }
  // Every loaded record that is an R, in path order.
  template <class R>
  std::vector<const R*> All() const {
    Settle();
    std::vector<const R*> found;
    for (const auto& entry : records_) {
      if (const R* record = dynamic_cast<const R*>(entry.second.get())) found.push_back(record);
    }
    return found;
  }
  std::size_t size() const {
    Settle();
    return records_.size();
  }

  // Every error of every load so far, each load's sorted by file and line.
  const std::vector<ContentError>& errors() const {
    Settle();
    return errors_;
  }
  // Values that load but are very likely mistakes, and folders read once though linked twice;
  // in the same order. They fail no load.
  const std::vector<ContentError>& warnings() const {
    Settle();
    return warnings_;
  }

 private:
  struct Batch;  // a load's files, read one by one, and their records until they are bound

  bool LoadBatch(std::vector<Source> sources, const std::string& mediaFolder,
                 std::vector<ContentError> errors, std::vector<ContentError> warnings = {});
  std::unique_ptr<Batch> BeginBatch(std::vector<Source> sources, const std::string& mediaFolder,
                                    std::vector<ContentError> errors,
                                    std::vector<ContentError> warnings) const;
  void ReadNext(Batch& batch) const;
  bool FinishBatch(Batch& batch);
  // Finishes the load begun by LoadTextsLater, for a reader that must see it whole.
  void Settle() const;

  // Which loaded record holds a value of a unique field, where its file says so.
  struct UniqueHolder {
    std::string file;
    int line = 0;
  };

  std::map<std::string, std::unique_ptr<Record>, std::less<>> records_;
  // By kind, field and value (UniqueValue::key in the .cpp).
  std::map<std::string, UniqueHolder, std::less<>> uniqueHolders_;
  std::vector<ContentError> errors_;
  std::vector<ContentError> warnings_;
  std::string mediaFolder_;
  std::unique_ptr<Batch> later_;  // the load begun by LoadTextsLater, while it waits
};

}  // namespace larivex
