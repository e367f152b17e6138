/*
 * Keeps integer preferences in a sorted map and mirrors them to one JSON file. Construction runs
 * Load, which parses the file completely before values_ takes anything from it; a file that cannot
 * be read or parsed is moved to a dated name by SetAside, and the store starts empty. If that move
 * fails, savesBlocked_ turns Save into a no-op, so the old bytes are not overwritten. Otherwise
 * Save writes the whole map to a temporary file, flushes it, renames it over the real one and
 * flushes the folder. Failures go to the log, not to the caller, and the values in memory stay
 * usable.
 */
#include "platform/store/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/log/Log.h"

namespace larivex {
namespace {

// Far beyond any real preferences file; refusing it keeps a stray huge file from eating memory.
constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
// SetAside tries the plain dated name and then the endings -1 to -10000, so it gives up after
// 10001 taken names.
constexpr int kMaxAsideSuffix = 10000;

// Takes the code as an argument instead of reading errno, because callers build strings or close
// files first and either may change errno.
std::string ErrnoText(int error) {
  return std::strerror(error);
}

// Bytes in the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  // Needs i < text.size(). The cast matters where char is signed: a byte such as 0xC3 would
  // otherwise be negative and pass the ASCII test.
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  std::uint32_t codePoint = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  // Written as a subtraction from the size, which cannot wrap while i is inside the text; a
  // sequence cut off by the end counts as malformed.
  if (length > text.size() - i) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Indexed by length, the smallest code point that needs that many bytes. C0 AF decodes to 0x2F,
  // below the 0x80 for two bytes, so it is refused as overlong.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

// A key that is not UTF-8 cannot be written to a JSON file.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which ReadString ensures before
// calling. 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendCodePoint(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The key as a JSON string. Bytes that are not UTF-8 (only ever in a log line, since such keys
// are never written to the file) show as \xNN so the line itself stays valid text.
std::string Quote(std::string_view key) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < key.size()) {
    const auto byte = static_cast<unsigned char>(key[i]);
    char escape[8];
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          std::snprintf(escape, sizeof escape, "\\u%04x", byte);
          out += escape;
        } else if (byte < 0x80) {
          out += static_cast<char>(byte);
        } else {
          const std::size_t length = Utf8SequenceLength(key, i);
          if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
          } else {
            // A whole character is copied at once and i already stands past it, so continue skips
            // the ++i below; falling through would drop the next byte.
            out.append(key.substr(i, length));
            i += length;
            continue;
          }
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string Where(std::string_view text, std::size_t position) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart + 1);
}

// Reads the one shape this store writes, a flat object {"KEY": integer, ...}. Anything else,
// however close, makes the whole text untrusted: on failure reason says why and where.
class FlatObjectReader {
 public:
  // Keeps a view, so the text must outlive the reader. Nothing resets position_, so one reader
  // serves one Read.
  explicit FlatObjectReader(std::string_view text) : text_(text) {}

  // Fills values as it goes, so after a failure they may hold the entries read so far; Load passes
  // a scratch map for this reason. White space is allowed between tokens, but the object must be
  // the only thing in the text.
  bool Read(std::map<std::string, int, std::less<>>& values, std::string& reason) {
    SkipSpace();
    if (AtEnd()) return Fail(text_.empty() ? "is empty" : "holds only white space", reason);
    if (text_[position_] != '{') {
      return Fail("does not hold a JSON object (" + Where(text_, position_) + ")", reason);
    }
    ++position_;
    SkipSpace();
    // The empty object is handled apart because the loop below demands a key each time round. That
    // also refuses a trailing comma: after {"a": 1, the next token must be a quote.
    if (!AtEnd() && text_[position_] == '}') {
      ++position_;
    } else {
      while (true) {
        SkipSpace();
        const std::size_t keyStart = position_;
        std::string key;
        if (!ReadString(key, reason)) return false;
        SkipSpace();
        if (!Expect(':', reason)) return false;
        SkipSpace();
        int value = 0;
        if (!ReadInteger(key, value, reason)) return false;
        if (values.find(key) != values.end()) {
          return Fail("holds the key " + Quote(key) + " twice (" + Where(text_, keyStart) + ")",
                      reason);
        }
        values.emplace(std::move(key), value);
        SkipSpace();
        if (!AtEnd() && text_[position_] == ',') {
          ++position_;
          continue;
        }
        if (!Expect('}', reason)) return false;
        break;
      }
    }
    SkipSpace();
    if (!AtEnd())
      return Fail("has text after the object (" + Where(text_, position_) + ")", reason);
    return true;
  }

 private:
  bool AtEnd() const { return position_ >= text_.size(); }

  void SkipSpace() {
    while (!AtEnd()) {
      const char c = text_[position_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++position_;
    }
  }

  // Returns false so that callers can set the reason and leave in one statement.
  static bool Fail(const std::string& why, std::string& reason) {
    reason = why;
    return false;
  }

  // Reports the current position_, so callers must leave it on the offending character.
  bool SyntaxError(const std::string& what, std::string& reason) const {
    return Fail("is not valid JSON (" + what + " at " + Where(text_, position_) + ")", reason);
  }

  // Consumes the character only when it matches; otherwise position_ stays put for the error
  // message.
  bool Expect(char wanted, std::string& reason) {
    if (!AtEnd() && text_[position_] == wanted) {
      ++position_;
      return true;
    }
    return SyntaxError(std::string("expected '") + wanted + "'", reason);
  }

  bool ReadHex4(std::uint32_t& unit) {
    if (text_.size() - position_ < 4) return false;
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text_[position_ + k];
      unit <<= 4;
      if (c >= '0' && c <= '9') {
        unit |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        unit |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        unit |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    position_ += 4;
    return true;
  }

  // Appends the decoded string to out and leaves position_ after the closing quote. Escapes are
  // resolved here, so the map holds plain UTF-8 and Quote can write the key back in its own form.
  bool ReadString(std::string& out, std::string& reason) {
    if (!Expect('"', reason)) return false;
    while (true) {
      if (AtEnd()) return SyntaxError("unterminated string", reason);
      const auto byte = static_cast<unsigned char>(text_[position_]);
      if (byte == '"') {
        ++position_;
        return true;
      }
      // JSON wants control characters escaped inside strings; a raw line break in a key therefore
      // refuses the file.
      if (byte < 0x20) return SyntaxError("control character in string", reason);
      if (byte >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text_, position_);
        if (length == 0) {
          return Fail("holds text that is not valid UTF-8 (" + Where(text_, position_) + ")",
                      reason);
        }
        out.append(text_.substr(position_, length));
        position_ += length;
        continue;
      }
      if (byte != '\\') {
        out += static_cast<char>(byte);
        ++position_;
        continue;
      }
      ++position_;
      if (AtEnd()) return SyntaxError("unterminated string", reason);
      const char escape = text_[position_++];
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t unit = 0;
          if (!ReadHex4(unit)) return SyntaxError("bad \\u escape", reason);
          // A low half may only follow a high half, and that pair is consumed together below, so
          // one met here stands alone.
          if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return SyntaxError("unpaired surrogate escape", reason);
          }
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            // substr is fine at the very end of the text, where it gives an empty view; position_
            // never passes the size.
            if (text_.substr(position_, 2) != "\\u") {
              return SyntaxError("unpaired surrogate escape", reason);
            }
            position_ += 2;
            if (!ReadHex4(low)) return SyntaxError("bad \\u escape", reason);
            if (low < 0xDC00 || low > 0xDFFF) {
              return SyntaxError("unpaired surrogate escape", reason);
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendCodePoint(out, unit);
          break;
        }
        default:
          // Steps back onto the character after the backslash, already consumed above, so the
          // message points at it.
          --position_;
          return SyntaxError("unknown escape", reason);
      }
    }
  }

  // JSON number grammar, restricted to integers that fit in 32 bits.
  bool ReadInteger(const std::string& key, int& value, std::string& reason) {
    // Kept so that a value of the wrong kind is reported at its first character, even after digits
    // have been consumed.
    const std::size_t start = position_;
    const auto notAnInteger = [&] {
      return Fail("holds a value that is not a 32-bit integer (key " + Quote(key) + " at " +
                      Where(text_, start) + ")",
                  reason);
    };
    if (AtEnd()) return SyntaxError("expected a value", reason);
    const char first = text_[position_];
    // These characters begin other JSON values (strings, objects, arrays, true, false, null), so
    // the message says the value is not an integer instead of calling the JSON invalid.
    if (first == '"' || first == '{' || first == '[' || first == 't' || first == 'f' ||
        first == 'n') {
      return notAnInteger();
    }
    const bool negative = first == '-';
    if (negative) ++position_;
    if (AtEnd() || text_[position_] < '0' || text_[position_] > '9') {
      return SyntaxError("expected a value", reason);
    }
    // One past int's range either way is enough to know the value does not fit.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 2;
    std::int64_t magnitude = 0;
    if (text_[position_] == '0') {
      ++position_;
      if (!AtEnd() && text_[position_] >= '0' && text_[position_] <= '9') {
        return SyntaxError("leading zero in number", reason);
      }
    } else {
      while (!AtEnd() && text_[position_] >= '0' && text_[position_] <= '9') {
        // Stops growing at 2147483649 or above, which is out of range with either sign, while the
        // loop still consumes the remaining digits. The largest value it can reach is 2147483648 *
        // 10 + 9, far inside 64 bits.
        if (magnitude < kLimit) magnitude = magnitude * 10 + (text_[position_] - '0');
        ++position_;
      }
    }
    // A fraction or exponent is refused even when the number is whole, so 1.0 and 1e3 both fail.
    if (!AtEnd() &&
        (text_[position_] == '.' || text_[position_] == 'e' || text_[position_] == 'E')) {
      return notAnInteger();
    }
    // The sign is applied in 64 bits because the lowest int, -2147483648, has a magnitude that
    // does not fit an int.
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int>::min() ||
        signedValue > std::numeric_limits<int>::max()) {
      return notAnInteger();
    }
    value = static_cast<int>(signedValue);
    return true;
  }

  // Everything before position_ has been consumed; it stays between 0 and the size of the text.
  std::string_view text_;
  std::size_t position_ = 0;
};

// One entry per line in the map's key order, so equal maps give equal text. With {a: 1} the result
// is "{\n  \"a\": 1\n}\n"; an empty map gives "{}\n", which Read accepts.
std::string WriteFlatObject(const std::map<std::string, int, std::less<>>& values) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : values) {
    // Read would refuse the whole file over one such key, so it is left out. first changes only
    // for written keys, which keeps the commas right when the leading keys are skipped.
    if (!IsValidUtf8(key)) continue;
    text += first ? "\n  " : ",\n  ";
    first = false;
    text += Quote(key);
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

// stat follows symbolic links, so a link to a folder counts as one. Any stat error also gives
// false.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p. On failure names the folder that could not be made and leaves errno set.
bool MakeFolders(const std::string& folder, std::string& failedFolder) {
  if (folder.empty() || IsFolder(folder)) return true;
  std::size_t position = 0;
  while (true) {
    // Takes each prefix in turn: "/x/y" gives "/x", then "/x/y". Searching from position + 1 skips
    // a leading slash, which would otherwise yield an empty prefix.
    position = folder.find('/', position + 1);
    const std::string prefix = folder.substr(0, position);
    // Checked first: mkdir on an existing folder of a read-only disk fails with EROFS.
    if (!IsFolder(prefix) && ::mkdir(prefix.c_str(), 0700) != 0) {
      // EEXIST means something took the name after the check. Another process may have made the
      // same folder, which is fine; the second IsFolder tells that from a plain file.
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

// write may accept only part of the data, so the loop goes on from done. A signal's interruption
// is retried; any other error returns false with errno left for the caller.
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

// On false, errno still holds the fsync error; Save relies on that to tell a folder that cannot be
// flushed from a real failure.
bool SyncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Local time down to the second, so two calls within a second give the same text and SetAside
// needs its numbered endings. The zeros remain if the time cannot be converted.
std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "00000000-000000";
  if (::localtime_r(&now, &local) != nullptr) {
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  }
  return text;
}

// NameTaken makes SetAside try another name, while Failed ends the attempt with errno saying why.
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
  // lstat does not follow links, so even a dangling symbolic link at the name counts as taken.
  // Only ENOENT shows the name is free; after another error it is unknown, and rename could
  // replace something.
  if (::lstat(to.c_str(), &info) == 0) return MoveResult::NameTaken;
  if (errno != ENOENT) return MoveResult::Failed;
  return ::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::Moved : MoveResult::Failed;
}

}  // namespace

// A missing or damaged file does not make construction fail: the store is then simply empty.
FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
  Load();
}

// Answers from memory without touching the file; a default that is returned is not stored, so
// HasKey stays false for that key.
int FilePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : defaultValue;
}

// Updates the map first and saves after, so the new value is readable even when the save fails.
// The file is written before the call returns.
void FilePreferenceStore::SetInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Cards write their flag on every toggle; rewriting an unchanged file would only cost an fsync.
    if (it->second == value && !unsaved_) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  // Save still runs after this, writing the other entries and leaving this key out.
  if (!IsValidUtf8(key)) {
    Log::Error("preference key " + Quote(key) +
               " is not valid UTF-8; its value is kept for this session only");
  }
  Save();
}

bool FilePreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

// The file is not removed but rewritten as an empty object.
void FilePreferenceStore::DeleteAll() {
  values_.clear();
  Save();
}

std::string FilePreferenceStore::DefaultPath() {
  // Relative values are invalid by the XDG rules and are ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The leading slash is the test for an absolute path; an unset, empty or relative value falls
  // through to HOME.
  if (dataHome != nullptr && dataHome[0] == '/') {
    return std::string(dataHome) + "/larivex/preferences.json";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/larivex/preferences.json";
  }
  // With neither variable usable the file goes in the working folder, the case where ParentFolder
  // returns "".
  return "larivex-preferences.json";
}

void FilePreferenceStore::Load() {
  // O_NONBLOCK: a FIFO at the path must not hang the game; it is refused below as not a file.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a folder on the way is a plain file, so no preferences file can be there.
    if (errno == ENOENT || errno == ENOTDIR) return;
    // Saved before the message is built, since making strings may change errno.
    const int error = errno;
    SetAside("cannot be read (" + ErrnoText(error) + ")");
    return;
  }
  std::string text;
  std::string failure;
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the one read below even
  // if the path is replaced meanwhile.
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
      // Checked after each block, so the text passes the limit by at most one buffer before
      // reading stops.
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
  // Parsing goes into a separate map, so a file that breaks off halfway leaves values_ empty, not
  // half filled. A file of zero bytes also fails here and is set aside.
  if (!FlatObjectReader(text).Read(loaded, failure)) {
    SetAside(failure);
    return;
  }
  values_ = std::move(loaded);
}

// Moves the file out of the way so that the next Save cannot replace it. Names run from
// path.corrupt-STAMP to path.corrupt-STAMP-1 and on, until one is free.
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
    // Reached only when the name just tried is taken. At suffix 10001 that name ended in -10000,
    // and EEXIST becomes the reported error.
    if (suffix > kMaxAsideSuffix) {
      error = EEXIST;
      break;
    }
    aside = base + "-" + std::to_string(suffix);
  }
  if (error != 0) {
    // The unreadable file is still at path_, and a save would rename over it, so saving stays off
    // for this object.
    savesBlocked_ = true;
    Log::Error("preferences file " + path_ + " " + reason + " and could not be moved to " + aside +
               " (" + ErrnoText(error) + "); preferences will not be saved this session");
    return;
  }
  Log::Error("preferences file " + path_ + " " + reason + "; moved it to " + aside +
             " and started with no preferences");
}

// Writes the complete map each time. The order is what protects the old file: data is flushed
// before the rename, so path_ names either the old contents or the complete new ones.
void FilePreferenceStore::Save() {
  if (savesBlocked_) return;
  // Set before anything can fail and cleared only on the last line. After an early return, SetInt
  // with an unchanged value therefore tries the save again.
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
  // mkstemp replaces the X's inside temp itself, so temp then holds the real name. Being beside
  // path_, the file is on the same file system, which rename needs.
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
  // Closes even after a failed write, but keeps the first error. EINTR is not treated as a failure
  // and close is not repeated, as the descriptor may already be gone.
  if (::close(fd) != 0 && failure.empty() && errno != EINTR) {
    error = errno;
    failure = "cannot close " + temp;
  }
  if (failure.empty() && ::rename(temp.c_str(), path_.c_str()) != 0) {
    error = errno;
    failure = "cannot rename " + temp + " to " + path_;
  }
  // The rename did not happen, so the temporary file is removed and path_ still holds the previous
  // save.
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    fail(failure, error);
    return;
  }

  // The rename is durable only once the folder entry reaches the disk.
  const std::string folderToSync = folder.empty() ? "." : folder;
  const int folderFd = ::open(folderToSync.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here; returning early just leaves unsaved_ set, since the
  // rename may not have reached the disk.
  if (folderFd < 0) {
    const int openError = errno;
    fail("cannot open folder " + folderToSync + " to flush it", openError);
    return;
  }
  // Some file systems cannot flush a folder; the file itself is already complete.
  const bool synced = SyncFile(folderFd) || errno == EINVAL || errno == ENOTSUP;
  // Copied before close, which may overwrite errno.
  error = errno;
  ::close(folderFd);
  if (!synced) {
    fail("cannot flush folder " + folderToSync + " to disk", error);
    return;
  }
  unsaved_ = false;
}

}  // namespace larivex
