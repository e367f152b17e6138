#include "platform/headless/FilePreferenceStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/assets/Files.h"
#include "platform/log/Log.h"
#include "platform/text/Json.h"

namespace larivex {
namespace {

// Far beyond any real preferences file (a few kilobytes). The whole document is parsed into a
// tree of about a hundred bytes per value, so this cap is what bounds memory for a stray file.
constexpr std::size_t kMaxFileBytes = 1024u * 1024u;
constexpr int kMaxAsideSuffix = 10000;
// A save holds its temporary file for milliseconds; one this old was left by a crash, not by
// another game saving right now.
constexpr std::time_t kStaleTempSeconds = 60;
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;  // mkstemp's XXXXXX

std::string ErrnoText(int error) {
  return std::strerror(error);
}

std::string LineAndColumn(int line, int column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// JsonQuote turns every byte that is not UTF-8 into U+FFFD, so only valid text reads back as
// itself. A key that is not UTF-8 cannot be written to a JSON file.
bool QuotesLosslessly(const std::string& quoted, std::string_view text) {
  JsonValue back;
  JsonError ignored;
  return ParseJson(quoted, back, ignored) && back.AsString() == text;
}

bool IsValidUtf8(std::string_view text) {
  return QuotesLosslessly(JsonQuote(text), text);
}

// Bytes in the UTF-8 sequence starting at text[i], or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  if (static_cast<unsigned char>(text[i]) < 0x80) return 1;
  for (std::size_t length = 2; length <= 4 && length <= text.size() - i; ++length) {
    if (IsValidUtf8(text.substr(i, length))) return length;
  }
  return 0;
}

// The key as a JSON string for a log line. Bytes that are not UTF-8 show as \xNN rather than
// U+FFFD, so the line names the byte at fault and stays valid text.
std::string QuoteForLog(std::string_view key) {
  std::string out = "\"";
  std::size_t runStart = 0;
  const auto appendRun = [&](std::size_t runEnd) {
    const std::string quoted = JsonQuote(key.substr(runStart, runEnd - runStart));
    out.append(quoted, 1, quoted.size() - 2);
  };
  std::size_t i = 0;
  while (i < key.size()) {
    const std::size_t length = Utf8SequenceLength(key, i);
    if (length > 0) {
      i += length;
      continue;
    }
    appendRun(i);
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(key[i]));
    out += escape;
    runStart = ++i;
  }
  appendRun(key.size());
  out += '"';
  return out;
}

// Accepts the one shape this store writes, a flat object {"KEY": integer, ...}. Anything else,
// however close, makes the whole text untrusted: on failure reason says why and where.
bool ReadFlatObject(std::string_view text, std::map<std::string, int, std::less<>>& values,
                    std::string& reason) {
  const std::size_t first = text.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos) {
    reason = text.empty() ? "is empty" : "holds only white space";
    return false;
  }
  // Checked before parsing, which would skip a byte order mark; this store never writes one.
  if (text[first] != '{') {
    const std::string_view before = text.substr(0, first);
    const std::size_t lineStart = before.rfind('\n') + 1;  // 0 when there is no line break
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    reason = "does not hold a JSON object (" +
             LineAndColumn(static_cast<int>(line), static_cast<int>(first - lineStart + 1)) + ")";
    return false;
  }
  JsonValue document;
  JsonError error;
  if (!ParseJson(text, document, error)) {
    reason = "is not valid JSON (" + error.message + " at " +
             LineAndColumn(error.line, error.column) + ")";
    return false;
  }
  for (const auto& [key, value] : document.members()) {
    if (!value.IsInteger() || value.AsInteger() < std::numeric_limits<int>::min() ||
        value.AsInteger() > std::numeric_limits<int>::max()) {
      reason = "holds a value that is not a 32-bit integer (key " + JsonQuote(key) + " at " +
               LineAndColumn(value.line(), value.column()) + ")";
      return false;
    }
    values.emplace(key, static_cast<int>(value.AsInteger()));
  }
  return true;
}

std::string WriteFlatObject(const std::map<std::string, int, std::less<>>& values) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : values) {
    const std::string quoted = JsonQuote(key);
    if (!QuotesLosslessly(quoted, key)) continue;
    text += first ? "\n  " : ",\n  ";
    first = false;
    text += quoted;
    text += ": ";
    text += std::to_string(value);
  }
  text += first ? "}\n" : "\n}\n";
  return text;
}

// "" when the path names a file in the working folder.
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// mkdir -p. On failure names the folder that could not be made and leaves errno set.
bool MakeFolders(const std::string& folder, std::string& failedFolder) {
  if (folder.empty() || IsFolder(folder)) return true;
  std::size_t position = 0;
  while (true) {
    position = folder.find('/', position + 1);
    const std::string prefix = folder.substr(0, position);
    // Checked first: mkdir on an existing folder of a read-only disk fails with EROFS.
    if (!IsFolder(prefix) && ::mkdir(prefix.c_str(), 0700) != 0) {
      if (errno != EEXIST) {
        failedFolder = prefix;
        return false;
      }
      if (!IsFolder(prefix)) {
        failedFolder = prefix;
        errno = ENOTDIR;
        return false;
      }
    }
    if (position == std::string::npos) return true;
  }
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool SyncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "00000000-000000";
  if (::localtime_r(&now, &local) != nullptr) {
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  }
  return text;
}

enum class MoveResult { Moved, NameTaken, Failed };

// Moves from to the new name to, never replacing a file already there: an older set-aside
// file is saved data too. A hard link claims the name atomically; where links are not
// supported (FAT, some phone storage, folders) a checked rename is the fallback.
MoveResult MoveToNewName(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    // Should this fail, the next save's rename replaces the old name; the bytes stay at to.
    ::unlink(from.c_str());
    return MoveResult::Moved;
  }
  if (errno == EEXIST) return MoveResult::NameTaken;
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return MoveResult::NameTaken;
  if (errno != ENOENT) return MoveResult::Failed;
  return ::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::Moved : MoveResult::Failed;
}

// Whether name is one of the temporary names Save() gives: "<file>.tmp-" and six letters or
// digits, as mkstemp fills them.
bool IsOurTempName(std::string_view name, std::string_view file) {
  if (name.size() != file.size() + kTempMarker.size() + kTempRandomChars) return false;
  if (name.substr(0, file.size()) != file) return false;
  if (name.substr(file.size(), kTempMarker.size()) != kTempMarker) return false;
  const std::string_view random = name.substr(file.size() + kTempMarker.size());
  return std::all_of(random.begin(), random.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
  RemoveStaleTemps();
  Load();
}

void FilePreferenceStore::RemoveStaleTemps() {
  const std::string folder = ParentFolder(path_);
  const std::string file = folder.empty() ? path_ : path_.substr(path_.rfind('/') + 1);
  if (file.empty()) return;
  DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
  if (directory == nullptr) return;
  const std::time_t now = std::time(nullptr);
  const std::string prefix = folder.empty() ? "" : (folder == "/" ? "/" : folder + "/");
  int removed = 0;
  while (const dirent* entry = ::readdir(directory)) {
    if (!IsOurTempName(entry->d_name, file)) continue;
    const std::string temp = prefix + entry->d_name;
    struct stat info {};
    // Only plain files: a link or folder of that name is not something a save left.
    if (::lstat(temp.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (now - info.st_mtime < kStaleTempSeconds) continue;
    if (::unlink(temp.c_str()) == 0) ++removed;
  }
  ::closedir(directory);
  if (removed > 0) {
    Log::Info("removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " left beside " + path_ + " by an interrupted save");
  }
}

int FilePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : defaultValue;
}

void FilePreferenceStore::SetInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Cards write their flag on every toggle; rewriting an unchanged file would only cost an fsync.
    if (it->second == value && !unsaved_) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  if (!IsValidUtf8(key)) {
    Log::Error("preference key " + QuoteForLog(key) +
               " is not valid UTF-8; its value is kept for this session only");
  }
  Save();
}

bool FilePreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void FilePreferenceStore::DeleteAll() {
  values_.clear();
  Save();
}

std::string FilePreferenceStore::DefaultPath() {
  // Relative values are invalid by the XDG rules and are ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    return std::string(dataHome) + "/larivex/preferences.json";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/larivex/preferences.json";
  }
  return "larivex-preferences.json";
}

void FilePreferenceStore::Load() {
  // O_NONBLOCK: a FIFO at the path must not hang the game; it is refused below as not a file.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a folder on the way is a plain file, so no preferences file can be there.
    if (errno == ENOENT || errno == ENOTDIR) return;
    const int error = errno;
    SetAside("cannot be read (" + ErrnoText(error) + ")");
    return;
  }
  std::string text;
  std::string failure;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    failure = "cannot be read (" + ErrnoText(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    failure = "is not a regular file";
  } else {
    char buffer[8192];
    while (true) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        failure = "cannot be read (" + ErrnoText(errno) + ")";
        break;
      }
      if (got == 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.size() > kMaxFileBytes) {
        failure = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  if (!failure.empty()) {
    SetAside(failure);
    return;
  }

  std::map<std::string, int, std::less<>> loaded;
  if (!ReadFlatObject(text, loaded, failure)) {
    SetAside(failure);
    return;
  }
  values_ = std::move(loaded);
}

void FilePreferenceStore::SetAside(const std::string& reason) {
  const std::string base = path_ + ".corrupt-" + TimeStamp();
  std::string aside = base;
  int error = 0;
  for (int suffix = 1;; ++suffix) {
    const MoveResult result = MoveToNewName(path_, aside);
    if (result == MoveResult::Moved) break;
    if (result == MoveResult::Failed) {
      error = errno;
      break;
    }
    if (suffix > kMaxAsideSuffix) {
      error = EEXIST;
      break;
    }
    aside = base + "-" + std::to_string(suffix);
  }
  if (error != 0) {
    savesBlocked_ = true;
    Log::Error("preferences file " + path_ + " " + reason + " and could not be moved to " + aside +
               " (" + ErrnoText(error) + "); preferences will not be saved this session");
    return;
  }
  Log::Error("preferences file " + path_ + " " + reason + "; moved it to " + aside +
             " and started with no preferences");
}

void FilePreferenceStore::Save() {
  if (savesBlocked_) return;
  unsaved_ = true;
  const std::string text = WriteFlatObject(values_);

  const auto fail = [this](const std::string& what, int error) {
    Log::Error("could not save preferences to " + path_ + ": " + what + " (" + ErrnoText(error) +
               "); changes are kept for this session");
  };

  const std::string folder = ParentFolder(path_);
  std::string failedFolder;
  if (!MakeFolders(folder, failedFolder)) {
    const int error = errno;
    fail("cannot create folder " + failedFolder, error);
    return;
  }

  // A name of its own per save: two games sharing one file must not write into one temp file.
  std::string temp = path_ + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    const int error = errno;
    fail("cannot create a temporary file " + path_ + ".tmp-*", error);
    return;
  }
  std::string failure;
  int error = 0;
  if (!WriteAll(fd, text)) {
    error = errno;
    failure = "cannot write " + temp;
  } else if (!SyncFile(fd)) {
    error = errno;
    failure = "cannot flush " + temp + " to disk";
  }
  if (::close(fd) != 0 && failure.empty() && errno != EINTR) {
    error = errno;
    failure = "cannot close " + temp;
  }
  if (failure.empty() && ::rename(temp.c_str(), path_.c_str()) != 0) {
    error = errno;
    failure = "cannot rename " + temp + " to " + path_;
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    fail(failure, error);
    return;
  }

  // The rename is durable only once the folder entry reaches the disk.
  const std::string folderToSync = folder.empty() ? "." : folder;
  const int folderFd = ::open(folderToSync.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    const int openError = errno;
    fail("cannot open folder " + folderToSync + " to flush it", openError);
    return;
  }
  // Some file systems cannot flush a folder; the file itself is already complete.
  const bool synced = SyncFile(folderFd) || errno == EINVAL || errno == ENOTSUP;
  error = errno;
  ::close(folderFd);
  if (!synced) {
    fail("cannot flush folder " + folderToSync + " to disk", error);
    return;
  }
  unsaved_ = false;
}

}  // namespace larivex
