/*
 * Creates record files and checks content folders for the command line. A new record goes through
 * kind lookup, choice of target name and exclusive creation, in that order, so an unknown kind
 * leaves the disk untouched. A check hands the folder to a ContentLibrary of its own, prints the
 * errors and warnings it collected, and lets errors alone decide the exit code.
 */
#include "platform/assets/ContentCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/assets/ContentLibrary.h"
#include "platform/assets/Files.h"
#include "platform/assets/RecordKind.h"
#include "platform/assets/RecordRegistry.h"

namespace larivex {

namespace {

// The name a new record of kind gets: its default name, or the last part of its menu path.
std::string NewFileName(const RecordKind& kind) {
  std::string name = kind.defaultName();
  if (name.empty()) {
    const std::size_t slash = kind.menuPath().rfind('/');
    // A kind with menu path "Larivex/Food" and no default name gets "Food.json"; a menu path
    // without a slash is used whole.
    name = slash == std::string::npos ? kind.menuPath() : kind.menuPath().substr(slash + 1);
  }
  return name + ".json";
}

// Writes text to a file that must not exist yet; errno tells why it failed.
bool WriteNewFile(const std::string& file, const std::string& text) {
  // O_EXCL makes the existence test and the creation one step, so a file that another process
  // creates at the same moment is not overwritten.
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (descriptor < 0) return false;
  std::size_t written = 0;
  // write may take fewer bytes than offered, so each turn goes on from what is already written.
  while (written < text.size()) {
    const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      // close and unlink may set errno themselves, and the caller reads it to choose its message.
      const int saved = errno;
      close(descriptor);
      unlink(file.c_str());  // no half-written record left behind
      errno = saved;
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  return close(descriptor) == 0;
}

}  // namespace

int NewRecordCommand(std::string_view kindName, const std::string& file) {
  const RecordKind* kind = RecordRegistry::Find(kindName);
  if (kind == nullptr) {
    std::fprintf(stderr, "unknown kind '%.*s'; the known kinds are:\n",
                 static_cast<int>(kindName.size()), kindName.data());
    for (const RecordKind* known : RecordRegistry::All()) {
      std::fprintf(stderr, "  %s\n", known->menuPath().c_str());
    }
    return 2;
  }
  std::string target = file;
  if (!target.empty() && (target.back() == '/' || IsFolder(target))) {
    if (target.back() != '/') target += '/';
    target += NewFileName(*kind);
  }
  if (!WriteNewFile(target, WriteDefaults(*kind))) {
    if (errno == EEXIST) {
      std::fprintf(stderr, "%s already exists; not overwritten\n", target.c_str());
    } else {
      std::fprintf(stderr, "cannot write %s: %s\n", target.c_str(), std::strerror(errno));
    }
    return 1;
  }
  std::printf("wrote %s (%s)\n", target.c_str(), kind->menuPath().c_str());
  return 0;
}

int CheckContentCommand(const std::string& dir) {
  ContentLibrary library;
  library.LoadFolder(dir);
  for (const ContentError& error : library.errors()) {
    std::fprintf(stderr, "%s\n", error.ToString().c_str());
  }
  for (const ContentError& warning : library.warnings()) {
    std::fprintf(stderr, "warning: %s\n", warning.ToString().c_str());
  }
  std::printf("%zu records OK\n", library.size());
  return library.errors().empty() ? 0 : 1;
}

}  // namespace larivex
