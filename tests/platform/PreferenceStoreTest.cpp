/*
 * Checks integer preferences kept under text keys, in memory and in a JSON file. A shared set of
 * checks runs against both stores; the rest concerns the file: what it accepts, how an unusable
 * file is moved aside, and what happens when a save fails or the process is killed in the middle
 * of one. Each test works in its own temporary folder and judges the result by three things: a
 * second store opened on the same path, the names and bytes left in the folder, and the errors
 * caught by a CaptureLogSink, which has to exist before the store is opened.
 */
#include "platform/store/PreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/FilePreferenceStore.h"
#include "platform/log/Log.h"
#include "platform/platform.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace larivex {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards with everything the store left in it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X's in place, so it needs a string it can write to. If it fails, path_
    // stays empty.
    std::string pattern = testing::TempDir() + "preference-store-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The overload with an error code does not throw on file system errors, which matters in a
    // destructor.
    fs::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // No value means that the file cannot be opened, which keeps a missing file apart from an empty
  // one.
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream closes on return, so the bytes have been written out before a store opens the path.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception. Directory order is unspecified, hence the sort before names are compared.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> NamesContaining(const std::string& folder, const std::string& part) {
  std::vector<std::string> found;
  for (const auto& name : Names(folder)) {
    if (name.find(part) != std::string::npos) found.push_back(name);
  }
  return found;
}

std::vector<std::string> Errors(const CaptureLogSink& log) {
  std::vector<std::string> errors;
  for (const auto& entry : log.entries()) {
    if (entry.level == LogLevel::Error) errors.push_back(entry.line);
  }
  return errors;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Rebuilds the local time part of a set-aside name, such as 20260101-000000, so that a test can
// occupy names ahead of the store.
std::string AsideStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// ---- the contract every store keeps ----

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const TempFolder&)> make;
};

// The test framework finds this overload by argument type and prints the name instead of the
// object's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
  *out << kind.name;
}

class PreferenceStoreContractTest : public testing::TestWithParam<StoreKind> {
 protected:
  TempFolder folder_;
};

TEST_P(PreferenceStoreContractTest, ReadsWritesAndDeletes) {
  const auto store = GetParam().make(folder_);
  EXPECT_FALSE(store->HasKey("FOOD_SELECTED_nasi"));
  EXPECT_EQ(store->GetInt("FOOD_SELECTED_nasi", 7), 7);

  store->SetInt("FOOD_SELECTED_nasi", 1);
  // Stores 0 over 1, so the read below must return 0 and not its fallback 7: a stored zero is not
  // the same as a missing key.
  store->SetInt("FOOD_SELECTED_nasi", 0);
  store->SetInt("FOOD_SELECTED_", -5);
  EXPECT_TRUE(store->HasKey("FOOD_SELECTED_nasi"));
  EXPECT_EQ(store->GetInt("FOOD_SELECTED_nasi", 7), 0);
  EXPECT_EQ(store->GetInt("FOOD_SELECTED_", 7), -5);
  // A view into a longer text must find the key by its own characters only.
  const std::string longer = "FOOD_SELECTED_nasi_goreng";
  // The first 16 characters are FOOD_SELECTED_na, which was not stored; the first 18 are
  // FOOD_SELECTED_nasi, which was. Neither view ends in a NUL, so a store that treats it as a C
  // string would look up the longer text.
  EXPECT_FALSE(store->HasKey(std::string_view(longer).substr(0, 16)));
  EXPECT_EQ(store->GetInt(std::string_view(longer).substr(0, 18), 7), 0);

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("FOOD_SELECTED_nasi"));
  EXPECT_FALSE(store->HasKey("FOOD_SELECTED_"));
  EXPECT_EQ(store->GetInt("FOOD_SELECTED_", 3), 3);
  // The store has to stay usable after DeleteAll, down to the smallest int.
  store->SetInt("after", INT_MIN);
  EXPECT_EQ(store->GetInt("after", 0), INT_MIN);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContractTest,
    testing::Values(StoreKind{"Memory",
                              [](const TempFolder&) -> std::unique_ptr<PreferenceStore> {
                                return std::make_unique<MemoryPreferenceStore>();
                              }},
                    StoreKind{"File",
                              [](const TempFolder& folder) -> std::unique_ptr<PreferenceStore> {
                                return std::make_unique<FilePreferenceStore>(folder / "prefs.json");
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST(PreferenceStoreCurrentTest, InstalledStoreIsUsedUntilItsPlatformGoes) {
  MemoryPreferenceStore installed;
  {
    Platform services;
    services.preferences = &installed;
    ScopedPlatform platform(services);
    PreferenceStore::Current().SetInt("k", 4);
    EXPECT_EQ(installed.GetInt("k", 0), 4);
  }
  // Without an installed store, Current() still returns one that works, just not this one.
  EXPECT_NE(&PreferenceStore::Current(), &installed);
  PreferenceStore::Current().SetInt("k", 9);
  EXPECT_EQ(installed.GetInt("k", 0), 4);
  EXPECT_EQ(PreferenceStore::Current().GetInt("k", 0), 9);
  // Current() may return the same store to later tests, so the key written above is removed again.
  PreferenceStore::Current().DeleteAll();
}

// ---- the native file ----

class FilePreferenceStoreTest : public testing::Test {
 protected:
  // With no folder, path_ would become "/prefs.json" in the file system's root; a fatal failure
  // here keeps the test body from running.
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

  // Has to be declared before path_, whose initializer uses it.
  TempFolder folder_;
  std::string path_ = folder_ / "prefs.json";
};

TEST_F(FilePreferenceStoreTest, ValuesOutliveTheInstanceAndMissingFoldersAreMade) {
  const std::string path = folder_ / "a/b/prefs.json";
  // Keys that need care in JSON or C++: empty, quotes, control characters, multi-byte UTF-8 and an
  // embedded NUL. The length 10 keeps the text behind the NUL, and the literal is split after \x07
  // because the d and e of "del" would be read as more hex digits.
  const std::vector<std::pair<std::string, int>> values = {
      {"FOOD_SELECTED_nasi", 1},
      {"", 2},
      {"quote \" and backslash \\", INT_MAX},
      {"/slash/", INT_MIN},
      {"tab\tnewline\ncarriage\rbell\x07"
       "del\x7f",
       -1},
      {std::string("nul\0inside", 10), 0},
      {"Makanan \xF0\x9F\x8D\x9A sehat \xC3\xA9", 42},
      {"\xE2\x80\xA8line separator", 3},
  };
  {
    CaptureLogSink log;
    FilePreferenceStore writer(path);
    for (const auto& [key, value] : values) writer.SetInt(key, value);
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
  }
  // The missing folders a and b were made, and no temporary file is left beside the result.
  EXPECT_EQ(Names(folder_ / "a/b"), std::vector<std::string>{"prefs.json"});

  CaptureLogSink log;
  FilePreferenceStore reader(path);
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(reader.HasKey(key)) << key;
    EXPECT_EQ(reader.GetInt(key, 12345), value) << key;
  }
  // A key cut at its NUL, on writing or on reading, would show up here as "nul".
  EXPECT_FALSE(reader.HasKey("nul"));
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

TEST_F(FilePreferenceStoreTest, MissingFileIsAnEmptyStoreAndIsNotCreatedByReading) {
  CaptureLogSink log;
  FilePreferenceStore store(path_);
  EXPECT_FALSE(store.HasKey("x"));
  EXPECT_EQ(store.GetInt("x", 5), 5);
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{});
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// A crash between creating a save's temporary file and renaming it leaves the file behind;
// opening the store removes those of its own naming once they are old, and nothing else.
TEST_F(FilePreferenceStoreTest, StaleTemporaryFilesOfOurOwnNamingAreRemovedOnOpen) {
  WriteBytes(path_, "{\"kept\": 7}\n");
  const auto age = [](const std::string& path, int seconds) {
    // Sets access and modification time back by the given seconds. AT_SYMLINK_NOFOLLOW changes a
    // link itself and not the file it points to.
    const timespec times[2] = {{std::time(nullptr) - seconds, 0},
                               {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
  };
  const std::vector<std::string> stale = {"prefs.json.tmp-AbC123", "prefs.json.tmp-000000",
                                          "prefs.json.tmp-zzzzzz"};
  for (const std::string& name : stale) {
    WriteBytes(folder_ / name, "{\"half\": 1");
    // At 61 seconds these files already count as old, while the file written moments before the
    // store opens does not.
    age(folder_ / name, 61);
  }
  // Old but not ours, or ours but possibly another game's save under way.
  const std::vector<std::string> others = {
      "prefs.json.tmp-Xyz78",  "prefs.json.tmp-Xyz7890", "prefs.json.tmp-ab-12!",
      "other.json.tmp-AbC123", "prefs.jsonx.tmp-AbC123", "prefs.json.corrupt-20260101-000000",
      "prefs.json.tmp-Fresh1", "prefs.json.tmp-Folder",  "prefs.json.tmp-Linked"};
  // Each name misses one condition: six characters after the dash, letters and digits only, the
  // exact file name in front, the temporary marker, sufficient age, or being a regular file.
  for (const std::string& name : others) {
    if (name == "prefs.json.tmp-Folder") {
      fs::create_directory(folder_ / name);
    } else if (name == "prefs.json.tmp-Linked") {
      // The link leads to the real preferences file, so following it could cost the saved values.
      fs::create_symlink(path_, folder_ / name);
    } else {
      WriteBytes(folder_ / name, "x");
    }
    if (name != "prefs.json.tmp-Fresh1") age(folder_ / name, 3600);
  }
  age(path_, 3600);

  CaptureLogSink log;
  FilePreferenceStore store(path_);
  EXPECT_EQ(store.GetInt("kept", 0), 7);
  // The full listing is compared, so a stale file left behind fails the test just as a wrongly
  // removed one does.
  std::vector<std::string> expected = others;
  expected.push_back("prefs.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(folder_.path()), expected);
  EXPECT_EQ(ReadBytes(path_), std::optional<std::string>("{\"kept\": 7}\n"));
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// One input file and the pairs it must yield; the name also becomes part of the test's name.
struct ValidFile {
  const char* name;
  std::string text;
  std::vector<std::pair<std::string, int>> values;
};

// Files any JSON writer could produce for the flat object.
const ValidFile kValidFiles[] = {
    {"EmptyObject", " \r\n\t{ \n } \n", {}},
    {"Compact", "{\"a\":1,\"b\":-2}", {{"a", 1}, {"b", -2}}},
    {"Int32Limits",
     "{\"min\": -2147483648, \"max\": 2147483647}",
     {{"min", INT_MIN}, {"max", INT_MAX}}},
    {"NegativeZero", "{\"z\": -0}", {{"z", 0}}},
    {"Escapes", "{\"\\u00e9\\/\\\"\\\\\\b\\f\\n\\r\\t\": 5}", {{"\xC3\xA9/\"\\\b\f\n\r\t", 5}}},
    {"SurrogatePair", "{\"\\ud83c\\udf5A\": 6}", {{"\xF0\x9F\x8D\x9A", 6}}},
    {"EscapedNul", "{\"a\\u0000b\": 7}", {{std::string("a\0b", 3), 7}}},
    {"RawUtf8", "{\"\xE6\xBC\xA2\xF0\x9F\x8D\x9A\": 8}", {{"\xE6\xBC\xA2\xF0\x9F\x8D\x9A", 8}}},
    {"CrLfLines", "{\r\n  \"a\": 1,\r\n  \"b\": 2\r\n}\r\n", {{"a", 1}, {"b", 2}}},
};

void PrintTo(const ValidFile& file, std::ostream* out) {
  *out << file.name;
}

// The base is already a complete fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class ValidFileTest : public FilePreferenceStoreTest,
                      public testing::WithParamInterface<ValidFile> {};

TEST_P(ValidFileTest, IsReadAsWrittenAndLeftAlone) {
  const ValidFile& file = GetParam();
  WriteBytes(path_, file.text);
  CaptureLogSink log;
  FilePreferenceStore store(path_);
  // For the empty object this loop does nothing, and the checks after it carry the case.
  for (const auto& [key, value] : file.values) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(key, 12345), value) << key;
  }
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  // Opening must not rewrite a file in the store's own layout, even if spacing or escapes differ
  // from what it would write.
  EXPECT_EQ(ReadBytes(path_), file.text);
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"prefs.json"});
}

INSTANTIATE_TEST_SUITE_P(Files, ValidFileTest, testing::ValuesIn(kValidFiles),
                         [](const testing::TestParamInfo<ValidFile>& info) {
                           return std::string(info.param.name);
                         });

struct CorruptFile {
  const char* name;
  // A std::string with an explicit length where needed: the Garbage entry holds NUL bytes, and a
  // plain char pointer would end at the first one.
  std::string bytes;
  const char* reason;  // part of the logged line
};

const CorruptFile kCorruptFiles[] = {
    {"Garbage", std::string("\x89PNG\r\n\x1a\n\x00\x00garbage", 17), "does not hold a JSON object"},
    {"TruncatedJson", "{\n  \"FOOD_SELECTED_nasi\": 1,\n  \"FOOD_SELECTED_te", "not valid JSON"},
    {"TruncatedAfterValue", "{\"a\": 1", "not valid JSON"},
    {"Array", "[1, 2, 3]", "does not hold a JSON object"},
    {"BareNumber", "1", "does not hold a JSON object"},
    {"StringValue", "{\"a\": \"1\"}", "not a 32-bit integer"},
    {"FloatValue", "{\"a\": 1.0}", "not a 32-bit integer"},
    {"ExponentValue", "{\"a\": 1e2}", "not a 32-bit integer"},
    {"TwoToThe31", "{\"a\": 2147483648}", "not a 32-bit integer"},
    {"BelowInt32", "{\"a\": -2147483649}", "not a 32-bit integer"},
    {"HugeNumber", "{\"a\": 99999999999999999999999999}", "not a 32-bit integer"},
    {"BoolValue", "{\"a\": true}", "not a 32-bit integer"},
    {"NullValue", "{\"a\": null}", "not a 32-bit integer"},
    {"NestedObject", "{\"a\": {\"b\": 1}}", "not a 32-bit integer"},
    {"DuplicateKey", "{\"a\": 1, \"b\": 2, \"a\": 3}", "duplicate key \"a\""},
    {"DuplicateAfterEscape", "{\"a\": 1, \"\\u0061\": 1}", "duplicate key \"a\""},
    {"EmptyFile", "", "is empty"},
    {"OnlySpace", " \n ", "white space"},
    {"InvalidUtf8", "{\"caf\xC3\": 1}", "invalid UTF-8"},
    {"OverlongUtf8", "{\"\xC0\xAF\": 1}", "invalid UTF-8"},
    {"EncodedSurrogate", "{\"\xED\xA0\x80\": 1}", "invalid UTF-8"},
    {"LoneSurrogateEscape", "{\"\\ud800\": 1}", "not valid JSON"},
    {"RawControlCharacter", "{\"a\nb\": 1}", "not valid JSON"},
    {"LeadingZero", "{\"a\": 01}", "not valid JSON"},
    {"PlusSign", "{\"a\": +1}", "not valid JSON"},
    {"TrailingComma", "{\"a\": 1,}", "not valid JSON"},
    {"MissingComma", "{\"a\": 1 \"b\": 2}", "not valid JSON"},
    {"SingleQuotes", "{'a': 1}", "not valid JSON"},
    {"TextAfterObject", "{\"a\": 1} {\"b\": 2}", "trailing text after the value"},
    {"Utf8Bom", "\xEF\xBB\xBF{\"a\": 1}", "does not hold a JSON object"},
};

void PrintTo(const CorruptFile& file, std::ostream* out) {
  *out << file.name;
}

class CorruptFileTest : public FilePreferenceStoreTest,
                        public testing::WithParamInterface<CorruptFile> {};

TEST_P(CorruptFileTest, IsSetAsideWholeAndPlayStartsEmpty) {
  const CorruptFile& file = GetParam();
  WriteBytes(path_, file.bytes);
  CaptureLogSink log;
  FilePreferenceStore store(path_);

  // Nothing is salvaged: in the DuplicateKey case the pair "a": 1 comes before the fault and must
  // still be absent.
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("FOOD_SELECTED_nasi"));
  const auto aside = NamesContaining(folder_.path(), ".corrupt-");
  // Fatal, because the lines below index aside[0].
  ASSERT_EQ(aside.size(), 1u);
  // prefs.json.corrupt-YYYYMMDD-HHMMSS
  EXPECT_EQ(aside[0].size(), std::string("prefs.json.corrupt-20250101-120000").size()) << aside[0];
  // The file is moved with its bytes intact, and the original name is free afterwards. No value,
  // as opposed to an empty string, matters for the EmptyFile case.
  EXPECT_EQ(ReadBytes(folder_ / aside[0]), file.bytes);
  EXPECT_EQ(ReadBytes(path_), std::nullopt);

  const auto errors = Errors(log);
  // A single line has to carry the original path, the new path and the reason.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Contains(errors[0], path_)) << errors[0];
  EXPECT_TRUE(Contains(errors[0], folder_ / aside[0])) << errors[0];
  EXPECT_TRUE(Contains(errors[0], file.reason)) << errors[0];

  // Saving works again at the freed name, and the reopened store must find only this value.
  store.SetInt("FOOD_SELECTED_nasi", 1);
  // Drops the expected error, so the check after reopening sees new ones only.
  log.Clear();
  FilePreferenceStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("FOOD_SELECTED_nasi", 0), 1);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(folder_ / aside[0]), file.bytes);
  // The same list as before: the second opening set nothing aside.
  EXPECT_EQ(NamesContaining(folder_.path(), ".corrupt-"), aside);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptFileTest, testing::ValuesIn(kCorruptFiles),
                         [](const testing::TestParamInfo<CorruptFile>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FilePreferenceStoreTest, FolderInPlaceOfTheFileIsSetAside) {
  ASSERT_EQ(::mkdir(path_.c_str(), 0700), 0);
  // The folder is not empty, so the test can see that it was moved with its contents and not
  // deleted.
  WriteBytes(path_ + "/inside", "kept");
  CaptureLogSink log;
  FilePreferenceStore store(path_);
  const auto aside = NamesContaining(folder_.path(), ".corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  // The slash operator binds tighter than the plus, so this is the set-aside path followed by
  // "/inside".
  EXPECT_EQ(ReadBytes(folder_ / aside[0] + "/inside"), "kept");
  ASSERT_EQ(Errors(log).size(), 1u);
  EXPECT_TRUE(Contains(Errors(log)[0], "not a regular file")) << Errors(log)[0];
  store.SetInt("a", 1);
  // A second, temporary store reads from disk, which proves that the value was saved and not just
  // remembered.
  EXPECT_EQ(FilePreferenceStore(path_).GetInt("a", 0), 1);
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsSetAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads files without read permission";
  WriteBytes(path_, "{\"a\": 1}");
  // Mode 0 blocks reading but not moving: a rename needs write permission on the folder, not on
  // the file.
  ASSERT_EQ(::chmod(path_.c_str(), 0), 0);
  CaptureLogSink log;
  FilePreferenceStore store(path_);
  EXPECT_FALSE(store.HasKey("a"));
  const auto aside = NamesContaining(folder_.path(), ".corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  ASSERT_EQ(Errors(log).size(), 1u);
  EXPECT_TRUE(Contains(Errors(log)[0], "cannot be read")) << Errors(log)[0];
  // The mode travels with the file, so read permission has to be restored before its bytes can be
  // compared.
  ASSERT_EQ(::chmod((folder_ / aside[0]).c_str(), 0600), 0);
  EXPECT_EQ(ReadBytes(folder_ / aside[0]), "{\"a\": 1}");
}

TEST_F(FilePreferenceStoreTest, TakenAsideNamesAreNeverReplaced) {
  // Every name the store could pick in the next few seconds is taken already.
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> taken;
  // Covers the current second and the next two, so the store meets a taken name even if the clock
  // ticks before it opens.
  for (std::time_t second = now; second < now + 3; ++second) {
    taken.push_back("prefs.json.corrupt-" + AsideStamp(second));
    // Each file contains its own name, so a replaced or swapped one is noticed.
    WriteBytes(folder_ / taken.back(), "older " + taken.back());
  }
  WriteBytes(path_, "newest garbage");
  CaptureLogSink log;
  FilePreferenceStore store(path_);

  for (const auto& name : taken) EXPECT_EQ(ReadBytes(folder_ / name), "older " + name);
  const auto aside = NamesContaining(folder_.path(), ".corrupt-");
  ASSERT_EQ(aside.size(), taken.size() + 1);
  const auto added = std::find_if(aside.begin(), aside.end(), [&](const std::string& name) {
    return std::find(taken.begin(), taken.end(), name) == taken.end();
  });
  ASSERT_NE(added, aside.end());
  // With the time stamp taken, the store adds a counter to the name, beginning with -1.
  EXPECT_EQ(added->substr(added->size() - 2), "-1");
  EXPECT_EQ(ReadBytes(folder_ / *added), "newest garbage");
  ASSERT_EQ(Errors(log).size(), 1u);
  EXPECT_TRUE(Contains(Errors(log)[0], folder_ / *added)) << Errors(log)[0];
}

TEST_F(FilePreferenceStoreTest, FileThatCannotBeMovedAsideIsNeverOverwritten) {
  // The name leaves room for the temporary file but not for the set-aside name, so only
  // setting aside fails while a save would succeed.
  const std::string path = folder_ / (std::string(240, 'p'));
  const std::string bytes = "{\"a\": 1.5}";
  // With the usual limit of 255 bytes for a name, 240 + 24 for ".corrupt-" and its stamp is too
  // long at 264, while 240 + 11 for ".tmp-" and six characters fits at 251.
  WriteBytes(path, bytes);
  CaptureLogSink log;
  FilePreferenceStore store(path);
  // Each of these calls would normally write the file. They must act on memory only, or the user's
  // unreadable data would be lost.
  store.SetInt("a", 2);
  store.SetInt("b", 3);
  store.DeleteAll();
  store.SetInt("c", 4);

  EXPECT_EQ(store.GetInt("c", 0), 4);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{std::string(240, 'p')});
  const auto errors = Errors(log);
  // One error at opening covers the whole session; the four changes add none of their own.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Contains(errors[0], path)) << errors[0];
  EXPECT_TRUE(Contains(errors[0], "not a 32-bit integer")) << errors[0];
  EXPECT_TRUE(Contains(errors[0], "will not be saved")) << errors[0];
}

TEST_F(FilePreferenceStoreTest, DeleteAllEmptiesTheFile) {
  {
    FilePreferenceStore store(path_);
    store.SetInt("FOOD_SELECTED_nasi", 1);
    store.SetInt("volume", 80);
    // The last call before the store closes, so only DeleteAll itself can have emptied the file.
    store.DeleteAll();
  }
  CaptureLogSink log;
  FilePreferenceStore reopened(path_);
  EXPECT_FALSE(reopened.HasKey("FOOD_SELECTED_nasi"));
  EXPECT_FALSE(reopened.HasKey("volume"));
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  // The file remains as an empty store; it is neither removed nor set aside.
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilePreferenceStoreTest, KeyThatIsNotUtf8StaysInMemoryAndKeepsTheFileValid) {
  const std::string badKey =
      "bad\xFF"
      "key";
  CaptureLogSink log;
  {
    FilePreferenceStore store(path_);
    store.SetInt("good", 1);
    store.SetInt(badKey, 2);
    EXPECT_EQ(store.GetInt(badKey, 0), 2);
    // Saved after the bad key is already in memory, so that key must not block later saves of
    // other keys.
    store.SetInt("later", 3);
    const auto errors = Errors(log);
    // Only the presence of an error is required, since the number of lines logged for the bad key
    // is not fixed here.
    ASSERT_FALSE(errors.empty());
    // The invalid byte is logged as the escape \xff, which keeps the log line itself readable.
    EXPECT_TRUE(Contains(errors[0], "\"bad\\xffkey\"")) << errors[0];
    EXPECT_TRUE(Contains(errors[0], "not valid UTF-8")) << errors[0];
  }
  log.Clear();
  FilePreferenceStore reopened(path_);
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  EXPECT_EQ(reopened.GetInt("good", 0), 1);
  EXPECT_EQ(reopened.GetInt("later", 0), 3);
  EXPECT_FALSE(reopened.HasKey(badKey));
  EXPECT_EQ(NamesContaining(folder_.path(), ".corrupt-"), std::vector<std::string>{});
}

struct SaveObstacle {
  const char* name;
  std::string relativePath;                      // of the preferences file
  std::function<void(const TempFolder&)> block;  // after the store has loaded
  std::function<void(const TempFolder&)> unblock;
};

void PrintTo(const SaveObstacle& obstacle, std::ostream* out) {
  *out << obstacle.name;
}

class FailedSaveTest : public testing::TestWithParam<SaveObstacle> {
 protected:
  TempFolder folder_;
};

TEST_P(FailedSaveTest, IsLoggedAndTheValueStaysInMemory) {
  const SaveObstacle& obstacle = GetParam();
  // Only this obstacle rests on permissions, which do not bind the superuser; the others work for
  // any user.
  if (std::string(obstacle.name) == "ReadOnlyFolder" && ::geteuid() == 0) {
    GTEST_SKIP() << "the superuser writes into read-only folders";
  }
  const std::string path = folder_ / obstacle.relativePath;
  CaptureLogSink log;
  FilePreferenceStore store(path);
  // Placed after the store has opened, so that the saves meet the obstacle and not the loading.
  obstacle.block(folder_);
  store.SetInt("FOOD_SELECTED_nasi", 1);
  store.SetInt("volume", 80);

  EXPECT_EQ(store.GetInt("FOOD_SELECTED_nasi", 0), 1);
  EXPECT_EQ(store.GetInt("volume", 0), 80);
  const auto errors = Errors(log);
  // One error for each SetInt: a failed save is reported each time, and the store goes on trying.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(Contains(errors[0], "could not save preferences to " + path)) << errors[0];
  // A failed save has to remove its own temporary file.
  EXPECT_EQ(NamesContaining(folder_.path(), ".tmp-"), std::vector<std::string>{});

  // Writing an unchanged value again must retry the save that failed.
  obstacle.unblock(folder_);
  log.Clear();
  store.SetInt("volume", 80);
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  FilePreferenceStore reopened(path);
  // This key was not written again after the obstacle went away, so the retried save must have
  // stored all values and not just the one being set.
  EXPECT_EQ(reopened.GetInt("FOOD_SELECTED_nasi", 0), 1);
  EXPECT_EQ(reopened.GetInt("volume", 0), 80);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, FailedSaveTest,
    testing::Values(
        SaveObstacle{"FileInPlaceOfFolder", "blocker/sub/prefs.json",
                     [](const TempFolder& folder) { WriteBytes(folder / "blocker", "x"); },
                     [](const TempFolder& folder) { ::unlink((folder / "blocker").c_str()); }},
        SaveObstacle{"FolderInPlaceOfFile", "prefs.json",
                     [](const TempFolder& folder) {
                       ::mkdir((folder / "prefs.json").c_str(), 0700);
                       WriteBytes(folder / "prefs.json/inside", "x");
                     },
                     [](const TempFolder& folder) {
                       // The folder may hold a file, so it is removed with its contents; plain
                       // rmdir would fail.
                       std::error_code ignored;
                       fs::remove_all(folder / "prefs.json", ignored);
                     }},
        SaveObstacle{"ReadOnlyFolder", "prefs.json",
                     [](const TempFolder& folder) { ::chmod(folder.path().c_str(), 0500); },
                     [](const TempFolder& folder) { ::chmod(folder.path().c_str(), 0700); }}),
    [](const testing::TestParamInfo<SaveObstacle>& info) { return std::string(info.param.name); });

// What the writing child tells the parent through shared memory: the last index it began
// to save and the last whose save returned.
struct WriterProgress {
  // Atomic because two processes use them at the same time: the child writes while the parent
  // polls.
  std::atomic<int> attempting{0};
  std::atomic<int> confirmed{0};
};

TEST_F(FilePreferenceStoreTest, KilledWriterLeavesAValidFileWithAValueItWrote) {
  // Shared and anonymous, so parent and child see the same memory after fork; an ordinary variable
  // would be copied, and the child's progress would be lost with it.
  void* shared = ::mmap(nullptr, sizeof(WriterProgress), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  // Built in place inside the mapping, so it is not deleted: the end of the test calls the
  // destructor by hand and then unmaps the memory.
  auto* progress = new (shared) WriterProgress;
  // The seed differs on each run and is added to failure messages, so the delays of a failed run
  // can be drawn again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 8000);

  int previous = -1;  // the value in the file before this round; -1 for no file
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Reset before fork, while no child is running; a count left from the round before would end
    // the wait for the first save too early.
    progress->attempting = 0;
    progress->confirmed = 0;
    // Round 0 writes from 1000001 and round 1 from 2000001. As i stays below 1000000 the ranges do
    // not overlap, so a value tells which round wrote it; the largest, 20999999, fits an int.
    const int base = (round + 1) * 1000000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
#ifdef __linux__
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
      FilePreferenceStore store(path_);
      for (int i = 1; i < 1000000; ++i) {
        // The order matters: attempting is raised before the save and confirmed after it, so at
        // any kill the value on disk lies between the two.
        progress->attempting = i;
        store.SetInt("counter", base + i);
        progress->confirmed = i;
      }
      ::_exit(0);
    }
    // Kill only once the child is writing, else most rounds would test nothing.
    while (progress->attempting == 0 && ::waitpid(child, nullptr, WNOHANG) == 0) ::usleep(50);
    ::usleep(static_cast<useconds_t>(killAfterMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting also ensures that the child is gone before its counters and its file are read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Fails if the child ended in another way, such as a crash or a normal exit, because then no
    // save was interrupted by the kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    const int attempting = progress->attempting;
    const int confirmed = progress->confirmed;
    CaptureLogSink log;
    FilePreferenceStore reader(path_);
    // Opening without an error means that the kill left no half-written file under the real name.
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
    const int value = reader.GetInt("counter", -1);
    // The old value may remain only if no save had returned yet; in the first round that means -1,
    // no file.
    const bool unchanged = confirmed == 0 && value == previous;
    // With base 1000000, confirmed 41 and attempting 42, only 1000041 and 1000042 pass: a finished
    // save must not be lost. If none was confirmed, max gives 1, the lowest index the child
    // writes.
    const bool written = value >= base + std::max(confirmed, 1) && value <= base + attempting;
    EXPECT_TRUE(unchanged || written) << "file holds " << value << "; child began " << attempting
                                      << " and finished " << confirmed << " saves";
    previous = value;
  }
  EXPECT_EQ(NamesContaining(folder_.path(), ".corrupt-"), std::vector<std::string>{});
  progress->~WriterProgress();
  ::munmap(shared, sizeof(WriterProgress));
}

}  // namespace
}  // namespace larivex
