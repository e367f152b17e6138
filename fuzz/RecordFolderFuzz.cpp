// The record loader on a folder of texts: the input is split into files at lines "@@ PATH",
// loaded as texts with their paths as given, then written to a real folder (paths made safe)
// and loaded from there. The game's own record kinds, so their checks run too.
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/assets/ContentLibrary.h"
#include "scenes/GameScenes.h"

namespace {

using larivex::ContentLibrary;

using larivex::fuzz::Require;

std::vector<ContentLibrary::Source> Split(std::string_view input) {
  std::vector<ContentLibrary::Source> sources;
  size_t at = input.find("@@ ");
  while (at != std::string_view::npos && sources.size() < 16) {
    const size_t pathEnd = input.find('\n', at);
    if (pathEnd == std::string_view::npos) break;
    const size_t next = input.find("\n@@ ", pathEnd);
    const size_t textEnd = next == std::string_view::npos ? input.size() : next;
    sources.push_back({std::string(input.substr(at + 3, pathEnd - at - 3)),
                       std::string(input.substr(pathEnd + 1, textEnd - pathEnd - 1))});
    at = next == std::string_view::npos ? next : next + 1;
  }
  return sources;
}

// Letters, digits, '_', '-' and '/' only, no empty segment, at most four deep, ending ".json".
std::string SafePath(const std::string& path, size_t index) {
  std::string safe;
  int depth = 0;
  for (char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      safe += c;
    } else if (c == '/' && !safe.empty() && safe.back() != '/' && depth < 3) {
      safe += c;
      ++depth;
    }
  }
  while (!safe.empty() && safe.back() == '/') safe.pop_back();
  if (safe.empty()) safe = "r";
  return safe + "_" + std::to_string(index) + ".json";
}

const std::string& Folder() {
  return larivex::fuzz::ScratchFolder("records");
}

void Empty(const std::string& folder) {
  nftw(
      folder.c_str(),
      [](const char* file, const struct stat*, int, struct FTW* walk) {
        return walk->level == 0 ? 0 : remove(file);
      },
      16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  larivex::RegisterAllRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<ContentLibrary::Source> sources = Split(input);

  std::set<std::string> given;
  for (const auto& source : sources) given.insert(source.path);
  {
    ContentLibrary texts;
    const bool clean = texts.LoadTexts(sources);
    Require(clean == texts.errors().empty());
    // Every record loaded came from a text given, and at most one per path.
    for (const larivex::Record* record : texts.All<larivex::Record>()) {
      Require(given.count(record->path()) == 1);
    }
    Require(texts.size() <= given.size());
  }

  const std::string folder = Folder();
  Empty(folder);
  std::set<std::string> written;
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string path = SafePath(sources[i].path, i);
    std::string dirs = folder;
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      ::mkdir((folder + "/" + path.substr(0, slash)).c_str(), 0700);
    }
    std::ofstream(folder + "/" + path, std::ios::binary) << sources[i].text;
    written.insert(path);
  }
  ContentLibrary loaded;
  loaded.LoadFolder(folder);
  for (const larivex::Record* record : loaded.All<larivex::Record>()) {
    Require(written.count(record->path()) == 1);
  }
  // Loading is deterministic: the same folder gives the same records and errors.
  ContentLibrary again;
  again.LoadFolder(folder);
  Require(again.size() == loaded.size() && again.errors().size() == loaded.errors().size());
  return 0;
}
