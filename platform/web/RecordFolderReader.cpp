/*
 * Works in two passes: List walks the folder tree and gathers relative paths, then Read sorts them
 * and loads each file through ReadText. Both passes add to the same problems list and carry on, so
 * one bad file or folder does not stop the others.
 */
#include "platform/web/RecordFolderReader.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace larivex {

namespace {

constexpr int kMaxDepth = 32;
constexpr long kMaxRecordBytes = 8 * 1024 * 1024;

bool IsRecordName(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}

void List(const std::string& folder, const std::string& relative, int depth,
          std::vector<std::string>& paths, std::vector<std::string>& problems) {
  const std::string here = relative.empty() ? folder : folder + "/" + relative;
  DIR* directory = opendir(here.c_str());
  if (directory == nullptr) {
    problems.push_back(here + ": cannot open the folder");
    return;
  }
  // Names are collected and the folder closed before going deeper, so only one folder is open at a
  // time however deep the tree is.
  std::vector<std::string> names;
  while (const dirent* entry = readdir(directory))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  closedir(directory);
  for (const std::string& name : names) {
    const std::string path = relative.empty() ? name : relative + "/" + name;
    struct stat info;
    if (stat((folder + "/" + path).c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      // stat follows symbolic links, so a link back to a parent folder would recurse without end;
      // the depth limit stops it.
      if (depth < kMaxDepth) {
        List(folder, path, depth + 1, paths, problems);
      } else {
        problems.push_back(path + ": folders nested too deep");
      }
    } else if (S_ISREG(info.st_mode) && IsRecordName(name)) {
      paths.push_back(path);
    }
  }
}

bool ReadText(const std::string& file, std::string& text) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (stream == nullptr) return false;
  char buffer[16384];
  std::size_t count = 0;
  bool ok = true;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
    text.append(buffer, count);
    // Checked after each chunk, so an oversized file is given up at most 16384 bytes past the
    // limit. The text is then incomplete, and Read drops it.
    if (static_cast<long>(text.size()) > kMaxRecordBytes) {
      ok = false;
      break;
    }
  }
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(stream) != 0) ok = false;
  std::fclose(stream);
  return ok;
}

}  // namespace

std::vector<ContentLibrary::Source> RecordFolderReader::Read(const std::string& folder,
                                                             std::vector<std::string>& problems) {
  std::vector<std::string> paths;
  List(folder, "", 0, paths, problems);
  // readdir promises no order; sorting makes the result the same on every run.
  std::sort(paths.begin(), paths.end());
  std::vector<ContentLibrary::Source> sources;
  for (std::string& path : paths) {
    ContentLibrary::Source source{std::move(path), {}};
    if (ReadText(folder + "/" + source.path, source.text)) {
      sources.push_back(std::move(source));
    } else {
      problems.push_back(source.path + ": cannot read the file");
    }
  }
  return sources;
}

}  // namespace larivex
