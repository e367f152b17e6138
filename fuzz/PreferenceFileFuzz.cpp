// The preference store opening a file of any bytes: it never crashes, and never loses what the
// file held: a file it trusts is left as it was, one it does not is moved aside whole. A value
// set afterwards is saved and read back with the rest.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/headless/FilePreferenceStore.h"

namespace {

using larivex::fuzz::Require;

const std::string& Folder() {
  return larivex::fuzz::ScratchFolder("prefs");
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  DIR* directory = ::opendir(folder.c_str());
  Require(directory != nullptr);
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(directory);
  return names;
}

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = Folder();
  for (const std::string& name : Names(folder)) ::unlink((folder + "/" + name).c_str());
  const std::string path = folder + "/prefs.json";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary) << bytes;

  bool trusted = false;
  {
    larivex::FilePreferenceStore store(path);
    const std::vector<std::string> names = Names(folder);
    if (names.size() == 1 && names[0] == "prefs.json") {
      trusted = true;
      Require(Read(path) == bytes);
    } else {
      Require(names.size() == 1 && names[0].rfind("prefs.json.corrupt-", 0) == 0);
      Require(Read(folder + "/" + names[0]) == bytes);
      Require(!store.HasKey("fuzz-key"));
    }
    store.SetInt("fuzz-key", 12345);
  }
  larivex::FilePreferenceStore reopened(path);
  Require(reopened.GetInt("fuzz-key", 0) == 12345);
  (void)trusted;
  return 0;
}
