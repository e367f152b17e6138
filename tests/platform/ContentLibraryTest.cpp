// Authored records: reading them from JSON with class defaults, the errors an author sees,
// references between records, folders, writing defaults and the content commands.
#include "platform/assets/ContentLibrary.h"

#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/ContentCommands.h"
#include "platform/assets/DescribeRecord.h"
#include "platform/assets/DescribeStruct.h"
#include "platform/assets/RecordKind.h"
#include "platform/assets/RecordRegistry.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/text/EnumNames.h"
#include "platform/text/Json.h"

namespace larivex {
namespace {

// The numeric values matter as well as the names: records may give a taste as a number, so 1 reads
// as Sour, 2 as Salty and 7 is refused. Inserting or reordering members would change what those
// tests expect.
enum class TestTaste { Sweet, Sour, Salty };

// The argument's value is unused; its type picks this overload. The order of the entries is the
// order the error text lists them in, as in "expected one of Sweet, Sour, Salty".
inline std::span<const EnumMember<TestTaste>> EnumMembers(TestTaste) {
  // Static storage is required, because the returned span only points at this array and would
  // dangle if the array were a local.
  static constexpr EnumMember<TestTaste> kMembers[] = {
      {TestTaste::Sweet, "Sweet"}, {TestTaste::Sour, "Sour"}, {TestTaste::Salty, "Salty"}};
  return kMembers;
}

// Described with a menu path and no default file name, so a new note written into a folder is
// called Note.json, from the last part of "Test/Note".
struct TestNote : Record {
  std::string text;

  // The function-local static gives each class one RecordKind at a fixed address. The tests
  // compare kinds by address, so returning a fresh description on each call would break them.
  static const RecordKind& StaticKind() {
    static const RecordKind kind =
        DescribeRecord<TestNote>("Test/Note").Field("text", &TestNote::text);
    return kind;
  }
};

// A plain struct and not a Record: it has no kind or path of its own and is read in place as an
// element of a food's steps. Its fields are described inside TestFood::StaticKind.
struct TestStep {
  std::string text;
  // A nonzero default, so a step that leaves seconds out (30) can be told from one whose value was
  // merely zeroed.
  int seconds = 30;
  TestTaste taste = TestTaste::Sour;
  std::string picture;
  // Authored as the path of a note and bound to the loaded record. Leaving it out keeps null.
  const TestNote* note = nullptr;
};

// A food with one field of every supported type.
struct TestFood : Record {
  std::string foodId;
  std::string foodImage;
  float calories = 52.0f;
  // 0.125 is exact in binary, so comparing it with == after writing and reading back is not upset
  // by rounding.
  double precise = 0.125;
  int count = 3;
  bool fresh = true;
  TestTaste taste = TestTaste::Sweet;
  // Not empty by default, so a list given in the JSON must replace it: with "merah" and "manis"
  // the test expects two tags, not three.
  std::vector<std::string> tags{"buah"};
  std::vector<float> weights;
  // Holds two numbers by default, so that an authored empty list is seen to clear it instead of
  // being taken for a field left out.
  std::vector<int> sizes{1, 2};
  std::vector<std::string> gallery;
  // 0.85f is slightly more than 0.85 once widened to double, about 0.85000002, which makes it a
  // real test of writing floats in their short form.
  Colour tint{0.85f, 0.2f, 0.2f, 1.0f};
  // Refers to the same kind, which lets the tests build chains, two-record loops and a food paired
  // with itself.
  const TestFood* pairing = nullptr;
  const TestNote* note = nullptr;
  std::vector<const TestNote*> notes;
  std::vector<TestStep> steps;
  float glycemicImpact = 0.0f;  // 0..100

  // The order of the calls is the order WriteDefaults emits the fields in. Media marks strings
  // that must name a file in the media folder, while Field takes a string as it is. The second
  // argument, "TestFood", becomes the file name when a new record is written into a folder.
  static const RecordKind& StaticKind() {
    static const RecordKind kind =
        DescribeRecord<TestFood>("Test/Food", "TestFood")
            .Field("foodId", &TestFood::foodId)
            .Media("foodImage", &TestFood::foodImage)
            .Field("calories", &TestFood::calories)
            .Field("precise", &TestFood::precise)
            .Field("count", &TestFood::count)
            .Field("fresh", &TestFood::fresh)
            .Field("taste", &TestFood::taste)
            .Field("tags", &TestFood::tags)
            .Field("weights", &TestFood::weights)
            .Field("sizes", &TestFood::sizes)
            .Media("gallery", &TestFood::gallery)
            .Field("tint", &TestFood::tint)
            .Field("pairing", &TestFood::pairing)
            .Field("note", &TestFood::note)
            .Field("notes", &TestFood::notes)
            .Field("steps", &TestFood::steps,
                   DescribeStruct<TestStep>()
                       .Field("text", &TestStep::text)
                       .Field("seconds", &TestStep::seconds)
                       .Field("taste", &TestStep::taste)
                       .Media("picture", &TestStep::picture)
                       .Field("note", &TestStep::note)
                       .Check([](const TestStep& step, RecordCheck& check) {
                         // The name given to Fail is relative to the step. The reader puts the
                         // element in front of it, so the author sees "steps[0].seconds".
                         if (step.seconds < 0) check.Fail("seconds", "must not be negative");
                       }))
            .Field("glycemicImpact", &TestFood::glycemicImpact)
            .Check([](const TestFood& food, RecordCheck& check) {
              // Both ends are allowed: a record with 100 loads in ReadsEveryFieldType, and one
              // with 101 is refused in the error cases.
              if (food.glycemicImpact < 0.0f || food.glycemicImpact > 100.0f) {
                check.Fail("glycemicImpact", "must be from 0 to 100");
              }
            });
    return kind;
  }
};

// A kind with two unique fields, a number and a text, and a reference to another badge.
struct TestBadge : Record {
  int number = 0;
  // The empty default counts as a value like any other, so two badges that both leave code out
  // clash with each other.
  std::string code;
  // Lets a badge depend on one refused for a repeated value, to show that such a refusal also
  // spreads along references.
  const TestBadge* next = nullptr;

  // Each unique field is judged by itself: a badge is refused when either its number or its code
  // is taken, even if the other one is free.
  static const RecordKind& StaticKind() {
    static const RecordKind kind = DescribeRecord<TestBadge>("Test/Badge")
                                       .UniqueField("number", &TestBadge::number)
                                       .UniqueField("code", &TestBadge::code)
                                       .Field("next", &TestBadge::next);
    return kind;
  }
};

// Another kind with a unique field of the same name.
struct TestMedal : Record {
  // Shares its name with a unique field of TestBadge, to show that values are compared within one
  // kind: a medal and a badge may both hold 1.
  int number = 0;

  static const RecordKind& StaticKind() {
    static const RecordKind kind =
        DescribeRecord<TestMedal>("Test/Medal").UniqueField("number", &TestMedal::number);
    return kind;
  }
};

// A folder made for one test and removed with everything in it.
class TempFolder {
 public:
  // mkdtemp fills in the X's in place, so name must be a writable array and not a pointer to a
  // literal. On failure path_ is left empty, which the tests check before they use the folder.
  TempFolder() {
    char name[] = "/tmp/larivex-content-XXXXXX";
    path_ = mkdtemp(name) != nullptr ? name : "";
  }
  ~TempFolder() {
    // An empty path means no folder was made, so there is nothing to remove.
    if (!path_.empty()) {
      // FTW_DEPTH visits a folder's contents before the folder, since remove fails on one that is
      // not empty. FTW_PHYS keeps the walk from following links, so the looped links made by one
      // test are deleted themselves and not entered. The walk stops at the first removal that
      // fails.
      nftw(
          path_.c_str(),
          [](const char* file, const struct stat*, int, struct FTW*) { return remove(file); }, 16,
          FTW_DEPTH | FTW_PHYS);
    }
  }
  const std::string& path() const { return path_; }

  // Writes text to the file at relative, making its folders.
  void Write(const std::string& relative, const std::string& text) const {
    // Makes one folder for each slash, outermost first, because mkdir does not create parents:
    // "z/deep/er/m.json" makes z, then z/deep, then z/deep/er. A name without a slash skips the
    // loop.
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
      // The result is ignored because the folder often exists from an earlier Write, and mkdir
      // then fails harmlessly.
      mkdir((path_ + "/" + relative.substr(0, slash)).c_str(), 0755);
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the code under test opens it. An existing file is replaced.
    std::ofstream(path_ + "/" + relative, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as "", the same as an empty one.
  // NewRecordCommandWritesDefaultsOnce uses this to show that no file was written.
  std::string Read(const std::string& relative) const {
    std::ifstream file(path_ + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

// A food record whose body starts on line 3.
std::string Food(const std::string& body) {
  return "{\n  \"kind\": \"Test/Food\",\n" + body + "\n}";
}

// Gives each test registered food and note kinds and a media folder of its own. The folder is not
// handed to a library here: tests that want media checked call SetMediaFolder themselves.
class ContentLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The registry outlives a single test, so this registers the same kind again before each one.
    // The assertion relies on a repeat by the same class being accepted, unlike a second class
    // under the same path.
    ASSERT_TRUE(RecordRegistry::Register(TestFood::StaticKind()));
    ASSERT_TRUE(RecordRegistry::Register(TestNote::StaticKind()));
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an empty
    // path and writes at the root of the file system.
    ASSERT_FALSE(media_.path().empty());
    // The contents are not a real image. The media checks in these tests turn on whether the file
    // exists and on the form of its path.
    media_.Write("images/apel.png", "png");
    media_.Write("images/jeruk.png", "png");
  }

  TempFolder media_;
};

TEST_F(ContentLibraryTest, OmittedFieldsKeepTheClassDefaults) {
  ContentLibrary library;
  ASSERT_TRUE(library.LoadText("foods/apel.json", R"({"kind": "Test/Food", "foodId": "apel"})"));
  const TestFood* food = library.Get<TestFood>("foods/apel.json");
  ASSERT_NE(food, nullptr);
  // Comparing with a fresh object instead of literals keeps the test right when a default in
  // TestFood is changed.
  const TestFood defaults;
  EXPECT_EQ(food->foodId, "apel");
  EXPECT_EQ(food->path(), "foods/apel.json");
  EXPECT_EQ(&food->kind(), &TestFood::StaticKind());
  EXPECT_EQ(food->calories, defaults.calories);
  EXPECT_EQ(food->precise, defaults.precise);
  EXPECT_EQ(food->count, defaults.count);
  EXPECT_EQ(food->fresh, defaults.fresh);
  EXPECT_EQ(food->taste, defaults.taste);
  EXPECT_EQ(food->tags, defaults.tags);
  EXPECT_EQ(food->sizes, defaults.sizes);
  EXPECT_EQ(food->tint, defaults.tint);
  EXPECT_EQ(food->pairing, nullptr);
  EXPECT_TRUE(food->steps.empty());
  // A record built outside a library has no file behind it, so it reports the None kind and an
  // empty path. Both are filled in for the loaded one above.
  EXPECT_EQ(&defaults.kind(), &RecordKind::None());
  EXPECT_TRUE(defaults.path().empty());
}

TEST_F(ContentLibraryTest, ReadsEveryFieldType) {
  ContentLibrary library;
  // Must come before the load, so that the image paths in the record are looked up in this folder.
  library.SetMediaFolder(media_.path());
  ASSERT_TRUE(library.LoadText("notes/n.json", R"({"kind": "Test/Note", "text": "Catatan"})"));
  // 3.4e38 lies just under the largest 32-bit float, about 3.4028e38, and the count is the
  // smallest int, so both test the accepted edge of their ranges. The streamed message is
  // evaluated only when the assertion fails, so front() is not called on an empty error list.
  ASSERT_TRUE(library.LoadText("foods/apel.json", Food(R"(
  "foodId": "apel", "foodImage": "images/apel.png", "calories": 3.4e38, "precise": 0.1,
  "count": -2147483648, "fresh": false, "taste": "Salty", "tags": ["merah", "manis"],
  "weights": [1, 2.5], "sizes": [], "gallery": ["images/apel.png", "", "images/jeruk.png"],
  "tint": {"r": 0.1, "g": 0.2, "b": 0.3}, "note": "notes/n.json",
  "notes": ["notes/n.json", null], "pairing": null, "glycemicImpact": 100,
  "steps": [{"text": "Cuci", "seconds": 5, "taste": 1, "note": "notes/n.json"},
            {"picture": "images/jeruk.png"}])")))
      << library.errors().front().ToString();
  const TestFood* food = library.Get<TestFood>("foods/apel.json");
  const TestNote* note = library.Get<TestNote>("notes/n.json");
  ASSERT_NE(food, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(food->foodImage, "images/apel.png");
  EXPECT_EQ(food->calories, 3.4e38f);
  EXPECT_EQ(food->precise, 0.1);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not be an int expression.
  EXPECT_EQ(food->count, -2147483647 - 1);
  EXPECT_FALSE(food->fresh);
  EXPECT_EQ(food->taste, TestTaste::Salty);
  EXPECT_EQ(food->tags, (std::vector<std::string>{"merah", "manis"}));
  EXPECT_EQ(food->weights, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_TRUE(food->sizes.empty());
  // The empty string in the middle is kept as an entry: an empty media path means no file and is
  // not looked up.
  EXPECT_EQ(food->gallery.size(), 3u);
  // The record gives r, g and b, and the missing a becomes 1.
  EXPECT_EQ(food->tint, (Colour{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(food->note, note);
  // A null in a list of references keeps its place, so positions in the list still match those in
  // the file.
  EXPECT_EQ(food->notes, (std::vector<const TestNote*>{note, nullptr}));
  EXPECT_EQ(food->pairing, nullptr);
  ASSERT_EQ(food->steps.size(), 2u);
  EXPECT_EQ(food->steps[0].text, "Cuci");
  EXPECT_EQ(food->steps[0].seconds, 5);
  EXPECT_EQ(food->steps[0].taste, TestTaste::Sour);
  EXPECT_EQ(food->steps[0].note, note);
  // The second step names only a picture. Its other fields come from TestStep's defaults, not from
  // the step before it.
  EXPECT_EQ(food->steps[1].seconds, 30);
  EXPECT_EQ(food->steps[1].picture, "images/jeruk.png");
  EXPECT_EQ(food->steps[1].note, nullptr);
}

TEST_F(ContentLibraryTest, AcceptsEveryFormOfAValue) {
  struct Case {
    const char* body;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    bool (*holds)(const TestFood&);
  };
  const Case cases[] = {
      {R"("count": 2147483647)", [](const TestFood& f) { return f.count == 2147483647; }},
      {R"("count": 52.0)", [](const TestFood& f) { return f.count == 52; }},
      {R"("count": 1e3)", [](const TestFood& f) { return f.count == 1000; }},
      {R"("calories": -3.4e38)", [](const TestFood& f) { return f.calories == -3.4e38f; }},
      {R"("calories": 7)", [](const TestFood& f) { return f.calories == 7.0f; }},
      {R"("precise": 1e300)", [](const TestFood& f) { return f.precise == 1e300; }},
      {R"("taste": 2)", [](const TestFood& f) { return f.taste == TestTaste::Salty; }},
      {R"("tint": [0.5, 0.25, 1])",
       [](const TestFood& f) {
         // Three numbers are r, g and b, with a filled in as 1.
         return f.tint == Colour{0.5f, 0.25f, 1.0f, 1.0f};
       }},
      {R"("tint": [0, 0, 0, 0.5])",
       [](const TestFood& f) {
         // A fourth number is a, here 0.5 instead of the 1 used when it is left out.
         return f.tint == Colour{0.0f, 0.0f, 0.0f, 0.5f};
       }},
      {R"("tint": {"a": 0, "b": 3, "g": 2, "r": 1})",
       [](const TestFood& f) {
         // Channels are matched by name, so a 0, b 3, g 2, r 1 gives {1, 2, 3, 0}. Values above 1
         // are kept as they are and not clamped.
         return f.tint == Colour{1.0f, 2.0f, 3.0f, 0.0f};
       }},
      {R"("foodImage": "")", [](const TestFood& f) { return f.foodImage.empty(); }},
      {R"("note": "")", [](const TestFood& f) { return f.note == nullptr; }},
      {R"("foodId": "Nasi \u00e9 ü")", [](const TestFood& f) { return f.foodId == "Nasi é ü"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A new library for each case, because all of them load the same path and a second record
    // under it would be refused.
    ContentLibrary library;
    ASSERT_TRUE(library.LoadText("foods/a.json", Food(c.body)))
        << library.errors().front().ToString();
    EXPECT_TRUE(c.holds(*library.Get<TestFood>("foods/a.json")));
  }
}

// What a case expects of one ContentError. The error's column is not compared.
struct ExpectedError {
  std::string file;
  std::string field;
  int line;
  std::string message;  // ending in "..." to match only its start
};

// Lets a case leave out the parts of a message that may vary, such as the list of known kinds.
// Dots elsewhere in the text, as in "{\"kind\": ...}, found a list", have no special meaning.
bool MessageMatches(const std::string& actual, const std::string& expected) {
  const std::string dots = "...";
  // The length is tested first because the sizes are unsigned: for an expected text shorter than
  // three characters the subtraction would wrap round.
  if (expected.size() >= dots.size() &&
      expected.compare(expected.size() - dots.size(), dots.size(), dots) == 0) {
    // Compares the text before the dots: "unknown field; ..." is 18 characters, so the first 15
    // must agree. "..." alone compares nothing and matches any message.
    return actual.compare(0, expected.size() - dots.size(), expected, 0,
                          expected.size() - dots.size()) == 0;
  }
  return actual == expected;
}

TEST_F(ContentLibraryTest, ReportsEachErrorWithFileFieldAndLine) {
  struct Case {
    const char* name;
    std::string text;  // loaded as foods/bad.json
    std::vector<ExpectedError> errors;
  };
  const std::string bad = "foods/bad.json";
  const Case cases[] = {
      {"malformed JSON",
       "{\n  \"kind\": \"Test/Food\",\n  \"calories\" 5\n}",
       {{bad, "", 3, "..."}}},
      {"not an object",
       "[1, 2]",
       {{bad, "", 1, "expected an object {\"kind\": ...}, found a list"}}},
      {"missing kind",
       "{\n  \"foodId\": \"x\"\n}",
       {{bad, "kind", 1, "missing; the record's kind is one of ..."}}},
      {"kind not a string",
       "{\"kind\": 5}",
       {{bad, "kind", 1, "expected a string, found a number"}}},
      {"unknown kind",
       "{\n\n  \"kind\": \"Test/Fruit\"}",
       {{bad, "kind", 3, "unknown kind 'Test/Fruit'; the known kinds are ..."}}},
      {"misspelt field",
       Food("  \"foodId\": \"x\",\n  \"calroies\": 5"),
       {{bad, "calroies", 4, "unknown field; did you mean 'calories'?"}}},
      {"unknown field", Food("  \"sweetness\": 5"), {{bad, "sweetness", 3, "unknown field; ..."}}},
      {"number as text",
       Food("  \"calories\": \"lots\""),
       {{bad, "calories", 3, "expected a number, found a string"}}},
      {"null text",
       Food("  \"foodId\": null"),
       {{bad, "foodId", 3, "expected a string, found null"}}},
      {"text as truth value",
       Food("  \"fresh\": \"yes\""),
       {{bad, "fresh", 3, "expected true or false, found a string"}}},
      {"float out of range",
       Food("  \"calories\": 1e39"),
       {{bad, "calories", 3, "expected a number within the range of a 32-bit float, found 1e+39"}}},
      {"int above range",
       Food("  \"count\": 2147483648"),
       {{bad, "count", 3,
         "expected a whole number from -2147483648 to 2147483647, found 2147483648"}}},
      {"int below range",
       Food("  \"count\": -2147483649"),
       {{bad, "count", 3, "expected a whole number from -2147483648 to 2147483647, found ..."}}},
      {"int far out of range",
       Food("  \"count\": 1e300"),
       {{bad, "count", 3, "expected a whole number from -2147483648 to 2147483647, found ..."}}},
      {"int with a fraction",
       Food("  \"count\": 2.5"),
       {{bad, "count", 3, "expected a whole number, found 2.5"}}},
      {"unknown enum name",
       Food("  \"taste\": \"Bitter\""),
       {{bad, "taste", 3, "expected one of Sweet, Sour, Salty, found 'Bitter'"}}},
      {"unlisted enum value",
       Food("  \"taste\": 7"),
       {{bad, "taste", 3, "no member has the value 7; expected one of Sweet, Sour, Salty"}}},
      {"list element",
       Food("  \"tags\": [\n    \"a\",\n    3\n  ]"),
       {{bad, "tags[1]", 5, "expected a string, found a number"}}},
      {"not a list",
       Food("  \"sizes\": 3"),
       {{bad, "sizes", 3, "expected a list, found a number"}}},
      {"colour without b",
       Food("  \"tint\": {\"r\": 1, \"g\": 1}"),
       {{bad, "tint", 3, "a colour needs r, g and b (a is 1 when left out)"}}},
      {"colour of two numbers",
       Food("  \"tint\": [1, 1]"),
       {{bad, "tint", 3, "expected 3 or 4 numbers [r, g, b, a], found 2"}}},
      {"colour channel",
       Food("  \"tint\": {\"r\": 1, \"g\": 1, \"b\": 1, \"x\": 0}"),
       {{bad, "tint.x", 3, "unknown field; a colour has r, g, b and a"}}},
      {"missing media file",
       Food("  \"foodImage\": \"images/none.png\""),
       {{bad, "foodImage", 3, "no media file 'images/none.png' in the content folder"}}},
      {"media outside the folder",
       Food("  \"foodImage\": \"../images/apel.png\""),
       {{bad, "foodImage", 3,
         "media path '../images/apel.png' must be relative to the content folder, with '/' "
         "between folders"}}},
      {"media path a page cannot show",
       Food("  \"foodImage\": \"images/apel(1).png\""),
       {{bad, "foodImage", 3,
         "media path 'images/apel(1).png' may hold only letters, digits, spaces, '.', '_' and "
         "'-' between its '/'"}}},
      {"media folder, not a file",
       Food("  \"foodImage\": \"images\""),
       {{bad, "foodImage", 3, "no media file 'images' in the content folder"}}},
      {"missing media in a list",
       Food("  \"gallery\": [\"images/apel.png\", \"x.png\"]"),
       {{bad, "gallery[1]", 3, "no media file 'x.png' in the content folder"}}},
      {"dangling reference",
       Food("  \"pairing\": \"foods/none.json\""),
       {{bad, "pairing", 3, "no record 'foods/none.json'"}}},
      {"reference without .json",
       Food("  \"note\": \"notes/n\""),
       {{bad, "note", 3, "no record 'notes/n'; did you mean 'notes/n.json'?"}}},
      {"wrong-kind reference",
       Food("  \"pairing\": \"notes/n.json\""),
       {{bad, "pairing", 3, "'notes/n.json' is a Test/Note; this field refers to a Test/Food"}}},
      {"reference as a number",
       Food("  \"note\": 4"),
       {{bad, "note", 3, "expected the path of a record, or null, found a number"}}},
      {"nested field",
       Food("  \"steps\": [\n    {},\n    {\"seconds\": \"lama\"}\n  ]"),
       {{bad, "steps[1].seconds", 5, "expected a whole number, found a string"}}},
      {"nested unknown field",
       Food("  \"steps\": [{\"txt\": \"a\"}]"),
       {{bad, "steps[0].txt", 3, "unknown field; did you mean 'text'?"}}},
      {"nested element not an object",
       Food("  \"steps\": [{}, {}, 5]"),
       {{bad, "steps[2]", 3, "expected an object, found a number"}}},
      {"nested media",
       Food("  \"steps\": [{\"picture\": \"none.png\"}]"),
       {{bad, "steps[0].picture", 3, "no media file 'none.png' in the content folder"}}},
      {"nested reference",
       Food("  \"steps\": [{\"note\": \"notes/none.json\"}]"),
       {{bad, "steps[0].note", 3, "no record 'notes/none.json'"}}},
      {"nested check",
       Food("  \"steps\": [\n    {\"seconds\": -1}\n  ]"),
       {{bad, "steps[0].seconds", 4, "must not be negative"}}},
      {"record check",
       Food("  \"foodId\": \"x\",\n  \"glycemicImpact\": 101"),
       {{bad, "glycemicImpact", 4, "must be from 0 to 100"}}},
      // A check judges only values that were read, never a default left by a bad field.
      {"check after a field error",
       Food("  \"steps\": [{\"seconds\": -1, \"text\": 5}]"),
       {{bad, "steps[0].text", 3, "expected a string, found a number"}}},
      {"every error of a file",
       Food("  \"calories\": true,\n  \"count\": \"x\",\n  \"steps\": [{\"text\": 1}]"),
       {{bad, "calories", 3, "expected a number, found true"},
        {bad, "count", 4, "expected a whole number, found a string"},
        {bad, "steps[0].text", 5, "expected a string, found a number"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors gather in a library from one load to the next, so a new one keeps each case's list to
    // its own errors.
    ContentLibrary library;
    library.SetMediaFolder(media_.path());
    // A valid note must be present for the cases that point at it with the wrong kind or without
    // its extension. It also shows that a bad file leaves earlier records in place.
    ASSERT_TRUE(library.LoadText("notes/n.json", R"({"kind": "Test/Note"})"));
    EXPECT_FALSE(library.LoadText(bad, c.text));
    // One error is enough to keep the whole record out. There is no half-read food to be found.
    EXPECT_EQ(library.Find(bad), nullptr);
    EXPECT_NE(library.Find("notes/n.json"), nullptr);
    // Fatal on purpose: the loop below indexes both lists with the same i.
    ASSERT_EQ(library.errors().size(), c.errors.size());
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
      const ContentError& actual = library.errors()[i];
      const ExpectedError& expected = c.errors[i];
      EXPECT_EQ(actual.file, expected.file);
      EXPECT_EQ(actual.field, expected.field);
      EXPECT_EQ(actual.line, expected.line);
      // Needed because an expected "..." would also match an empty message.
      EXPECT_FALSE(actual.message.empty());
      EXPECT_TRUE(MessageMatches(actual.message, expected.message))
          << actual.message << "\n  expected: " << expected.message;
    }
  }
}

TEST_F(ContentLibraryTest, ErrorTextNamesFileLineAndField) {
  // The fourth value, 17, does not appear in the text: the form is file, line, field, message.
  EXPECT_EQ(
      (ContentError{"foods/apel.json", "calories", 3, 17, "expected a number, found a string"})
          .ToString(),
      "foods/apel.json:3: calories: expected a number, found a string");
  EXPECT_EQ((ContentError{"foods/apel.json", "", 0, 0, "cannot read the file"}).ToString(),
            "foods/apel.json: cannot read the file");
}

TEST_F(ContentLibraryTest, ReferencesResolveAcrossALoadInAnyOrder) {
  ContentLibrary library;
  // b refers to a before a has been read, the two refer to each other, and the note comes last, so
  // no order of reading could bind them one at a time.
  std::vector<ContentLibrary::Source> sources = {
      {"foods/b.json", R"({"kind": "Test/Food", "pairing": "foods/a.json"})"},
      {"foods/a.json", R"({"kind": "Test/Food", "pairing": "foods/b.json", "note": "z.json"})"},
      {"z.json", R"({"kind": "Test/Note"})"},
  };
  ASSERT_TRUE(library.LoadTexts(std::move(sources)));
  const TestFood* a = library.Get<TestFood>("foods/a.json");
  const TestFood* b = library.Get<TestFood>("foods/b.json");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->pairing, b);
  EXPECT_EQ(b->pairing, a);
  EXPECT_EQ(a->note, library.Get<TestNote>("z.json"));

  // A later load refers to records already loaded.
  ASSERT_TRUE(
      library.LoadText("foods/c.json", R"({"kind": "Test/Food", "pairing": "foods/a.json"})"));
  // a was fetched before this later load, so the comparison also shows that loading more records
  // does not move those already handed out.
  EXPECT_EQ(library.Get<TestFood>("foods/c.json")->pairing, a);
}

TEST_F(ContentLibraryTest, RecordsReferringToALeftOutRecordAreLeftOutToo) {
  // a -> b -> c -> (missing): a and b only learn that they fail after c does.
  ContentLibrary library;
  // d and e form a loop in which e has an error of its own, so d falls with it. ok refers to
  // itself, which is a valid loop and must not be taken for a missing record.
  std::vector<ContentLibrary::Source> sources = {
      {"a.json", R"({"kind": "Test/Food", "pairing": "b.json"})"},
      {"b.json", R"({"kind": "Test/Food", "pairing": "c.json"})"},
      {"c.json", R"({"kind": "Test/Food", "note": "gone.json"})"},
      {"d.json", R"({"kind": "Test/Food", "pairing": "e.json"})"},
      {"e.json", R"({"kind": "Test/Food", "pairing": "d.json", "count": "x"})"},
      {"ok.json", R"({"kind": "Test/Food", "pairing": "ok.json"})"},
  };
  EXPECT_FALSE(library.LoadTexts(std::move(sources)));
  // The foods whose own fields are fine, a, b and d, are gone too. A kept record therefore does
  // not point at one that was left out.
  EXPECT_EQ(library.All<Record>(), (std::vector<const Record*>{library.Find("ok.json")}));
  std::vector<std::string> lines;
  // Each record reports its cause once: e lists its bad count and says nothing of d, which failed
  // because of e.
  for (const ContentError& error : library.errors()) lines.push_back(error.ToString());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "a.json:1: pairing: 'b.json' has errors and was not loaded",
                       "b.json:1: pairing: 'c.json' has errors and was not loaded",
                       "c.json:1: note: no record 'gone.json'",
                       "d.json:1: pairing: 'e.json' has errors and was not loaded",
                       "e.json:1: count: expected a whole number, found a string",
                   }));
}

TEST_F(ContentLibraryTest, AUniqueValueHeldTwiceRefusesTheLaterRecordNamingTheFirst) {
  // Registered here and not in SetUp, because this is the one test that uses badges and medals.
  ASSERT_TRUE(RecordRegistry::Register(TestBadge::StaticKind()));
  ASSERT_TRUE(RecordRegistry::Register(TestMedal::StaticKind()));
  // Each record on two lines, so a field's line differs from the record's.
  const auto badge = [](const std::string& fields) {
    return "{\"kind\": \"Test/Badge\",\n" + fields + "}";
  };
  ContentLibrary library;
  // a takes number 1 and code x. b repeats the 1 and c the x, so both are refused. d's "X" differs
  // from "x" by case and is free, but d refers to b and falls with it. e may hold y because b was
  // refused, and h repeats the empty code of g.
  std::vector<ContentLibrary::Source> sources = {
      {"b/e.json", badge(R"("number": 5, "code": "y")")},
      {"b/a.json", badge(R"("number": 1, "code": "x")")},
      // Refused for its number; its code is then held by no one.
      {"b/b.json", badge(R"("number": 1, "code": "y")")},
      {"b/c.json", badge(R"("number": 2, "code": "x")")},
      {"b/d.json", badge(R"("number": 3, "code": "X", "next": "b/b.json")")},
      {"b/f.json", badge(R"("number": 6, "code": "w", "next": "b/a.json")")},
      // Both left out: the default code "" is the value they share.
      {"b/g.json", badge(R"("number": 7)")},
      {"b/h.json", badge(R"("number": 8)")},
      // Another kind may hold the same values, in a unique field of the same name too.
      {"b/note.json", R"({"kind": "Test/Note", "text": "x"})"},
      {"b/medal.json", R"({"kind": "Test/Medal", "number": 1})"},
  };
  EXPECT_FALSE(library.LoadTexts(std::move(sources)));
  std::vector<std::string> lines;
  for (const ContentError& error : library.errors()) lines.push_back(error.ToString());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "b/b.json:2: number: 1 is also the number of b/a.json:2; no two Test/Badge "
                       "records may share it",
                       "b/c.json:2: code: \"x\" is also the code of b/a.json:2; no two Test/Badge "
                       "records may share it",
                       "b/d.json:2: next: 'b/b.json' has errors and was not loaded",
                       "b/h.json:1: code: \"\" is also the code of b/g.json:1; no two Test/Badge "
                       "records may share it",
                   }));
  std::vector<std::string> loaded;
  for (const Record* record : library.All<Record>()) loaded.push_back(record->path());
  EXPECT_EQ(loaded, (std::vector<std::string>{"b/a.json", "b/e.json", "b/f.json", "b/g.json",
                                              "b/medal.json", "b/note.json"}));

  // A later load is held to the values loaded before; a refused or left-out record holds none.
  EXPECT_FALSE(library.LoadText("b/z.json", badge(R"("number": 6, "code": "v")")));
  // The errors of the first load are still in the list, so the new one is looked for at its end.
  EXPECT_EQ(library.errors().back().ToString(),
            "b/z.json:2: number: 6 is also the number of b/f.json:2; no two Test/Badge records "
            "may share it");
  // Number 2 belonged to the refused c and code "X" to the left-out d, so both are free again.
  EXPECT_TRUE(library.LoadText("b/y.json", badge(R"("number": 2, "code": "X")")));
  EXPECT_EQ(library.Find("b/z.json"), nullptr);
}

TEST_F(ContentLibraryTest, SamePathTwiceKeepsTheFirst) {
  ContentLibrary library;
  ASSERT_TRUE(library.LoadText("a.json", R"({"kind": "Test/Food", "foodId": "first"})"));
  EXPECT_FALSE(library.LoadText("a.json", R"({"kind": "Test/Food", "foodId": "second"})"));
  // The refused second load must not alter the record kept under the path.
  EXPECT_EQ(library.Get<TestFood>("a.json")->foodId, "first");
  ASSERT_EQ(library.errors().size(), 1u);
  EXPECT_EQ(library.errors()[0].ToString(), "a.json: another record has the same path");
}

// Each record's path, then each error, as the tools show them.
std::vector<std::string> Loaded(const ContentLibrary& library) {
  std::vector<std::string> lines;
  for (const Record* record : library.All<Record>()) lines.push_back(record->path());
  for (const ContentError& error : library.errors()) lines.push_back(error.ToString());
  return lines;
}

// a refers to c, read after it; b has an error; c refers to a note read last.
std::vector<ContentLibrary::Source> FourRecords() {
  // Builds a new list for each call, so a load at once and a load between frames can each be given
  // the same records to take over.
  return {
      {"c.json", R"({"kind": "Test/Food", "note": "n.json"})"},
      {"a.json", R"({"kind": "Test/Food", "pairing": "c.json"})"},
      {"n.json", R"({"kind": "Test/Note", "text": "catatan"})"},
      {"b.json", R"({"kind": "Test/Food", "count": "x"})"},
  };
}

TEST_F(ContentLibraryTest, ALoadBetweenFramesReadsWhileTimeIsLeftAndEndsAsOneLoad) {
  ContentLibrary atOnce;
  // The result is not checked, since it is false because of b. This library only serves as the
  // reference for the one loaded in frames.
  atOnce.LoadTexts(FourRecords());

  ContentLibrary library;
  library.LoadTextsLater(FourRecords());
  EXPECT_TRUE(library.loading());
  // A frame with no time left reads nothing.
  EXPECT_FALSE(library.ContinueLoading([] { return true; }));
  // Then one file a frame: the last one's frame binds them all.
  int left = 0;
  // With left at 1 the first call compares 1, answers no and leaves 0, so one file is read. The
  // second call compares 0 and answers that time is up. left must be set again before each frame.
  const auto oneFile = [&left] { return left-- <= 0; };
  std::vector<bool> done;
  // The limit of five keeps a load that never ends from hanging the test. Four files need four
  // frames.
  for (int frame = 0; frame < 5 && library.loading(); ++frame) {
    left = 1;
    done.push_back(library.ContinueLoading(oneFile));
  }
  // The fourth frame both reads the last file and binds the references, so no further frame is
  // needed to finish.
  EXPECT_EQ(done, (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(library.loading());
  // With nothing waiting the answer is true even though the time is used up.
  EXPECT_TRUE(library.ContinueLoading(oneFile));

  // Reading in steps must give the same records and errors, in the same order, as reading all at
  // once.
  EXPECT_EQ(Loaded(library), Loaded(atOnce));
  EXPECT_EQ(Loaded(library),
            (std::vector<std::string>{"a.json", "c.json", "n.json",
                                      "b.json:1: count: expected a whole number, found a string"}));
  EXPECT_EQ(library.Get<TestFood>("a.json")->pairing, library.Get<TestFood>("c.json"));
  EXPECT_EQ(library.Get<TestFood>("c.json")->note, library.Get<TestNote>("n.json"));
}

TEST_F(ContentLibraryTest, WhileALoadWaitsTheLibraryReadsAsIfItWereDone) {
  struct Case {
    const char* name;
    std::function<void(ContentLibrary&)> read;
    bool stillLoading;  // after the read
  };
  // A read ends the waiting load whenever its answer could depend on it. A record kept before is
  // found without that, while an unknown path might still turn up in the load, so the load has to
  // finish first.
  const Case cases[] = {
      {"a record kept before",
       [](ContentLibrary& library) { EXPECT_NE(library.Get<TestNote>("before.json"), nullptr); },
       true},
      {"a record of the load",
       [](ContentLibrary& library) { EXPECT_NE(library.Get<TestFood>("a.json"), nullptr); }, false},
      {"a path no load has",
       [](ContentLibrary& library) { EXPECT_EQ(library.Find("none.json"), nullptr); }, false},
      {"every record", [](ContentLibrary& library) { EXPECT_EQ(library.All<Record>().size(), 4u); },
       false},
      {"how many", [](ContentLibrary& library) { EXPECT_EQ(library.size(), 4u); }, false},
      {"the errors", [](ContentLibrary& library) { EXPECT_EQ(library.errors().size(), 1u); },
       false},
      {"the warnings", [](ContentLibrary& library) { EXPECT_TRUE(library.warnings().empty()); },
       false},
      // Loads keep their order: the one waiting holds the path first.
      {"a load at once",
       [](ContentLibrary& library) {
         // The waiting load already lists a.json, so this one is refused as a repeat and the count
         // stays at the class default 3, not 9.
         EXPECT_FALSE(library.LoadText("a.json", R"({"kind": "Test/Food", "count": 9})"));
         EXPECT_EQ(library.Get<TestFood>("a.json")->count, 3);
       },
       false},
      {"another load between frames",
       [](ContentLibrary& library) {
         // The first load's a.json can be read while the second load stays waiting, so the count
         // is 3 and loading() is still true.
         library.LoadTextsLater({{"a.json", R"({"kind": "Test/Food", "count": 9})"}});
         EXPECT_TRUE(library.loading());
         EXPECT_EQ(library.Get<TestFood>("a.json")->count, 3);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentLibrary library;
    ASSERT_TRUE(library.LoadText("before.json", R"({"kind": "Test/Note"})"));
    library.LoadTextsLater(FourRecords());
    c.read(library);
    // Checked before Loaded is called, because that call would end the load and hide the
    // difference between the cases.
    EXPECT_EQ(library.loading(), c.stillLoading);
    const std::vector<std::string> lines = Loaded(library);
    EXPECT_FALSE(library.loading());
    // Guards begin() + 5 below, which would be invalid for a shorter list.
    ASSERT_GE(lines.size(), 5u);
    // Four records and then b's error make five lines. The two cases that load a.json again add an
    // error after these, so only the first five are compared.
    EXPECT_EQ(
        std::vector<std::string>(lines.begin(), lines.begin() + 5),
        (std::vector<std::string>{"a.json", "before.json", "c.json", "n.json",
                                  "b.json:1: count: expected a whole number, found a string"}));
  }
}

TEST_F(ContentLibraryTest, GetAndAllFilterByClass) {
  ContentLibrary library;
  std::vector<ContentLibrary::Source> sources = {
      {"z/food.json", R"({"kind": "Test/Food"})"},
      {"b.json", R"({"kind": "Test/Note"})"},
      {"a/food.json", R"({"kind": "Test/Food"})"},
  };
  ASSERT_TRUE(library.LoadTexts(std::move(sources)));
  // The path exists but holds a note, and asking for it as a food gives null instead of a wrongly
  // typed pointer.
  EXPECT_EQ(library.Get<TestFood>("b.json"), nullptr);
  EXPECT_NE(library.Get<TestNote>("b.json"), nullptr);
  EXPECT_EQ(library.Get<TestFood>("nothing.json"), nullptr);
  std::vector<std::string> foods;
  for (const TestFood* food : library.All<TestFood>()) foods.push_back(food->path());
  EXPECT_EQ(foods, (std::vector<std::string>{"a/food.json", "z/food.json"}));
  // Record is the base of both classes, so asking for it applies no filter.
  EXPECT_EQ(library.All<Record>().size(), 3u);
  EXPECT_EQ(library.size(), 3u);
}

TEST_F(ContentLibraryTest, LoadsAFolderSkippingHiddenAndBadFiles) {
  TempFolder content;
  ASSERT_FALSE(content.path().empty());
  // The images lie in the content folder itself. No media folder is set in this test: LoadFolder
  // looks media up in the folder it loads.
  content.Write("images/apel.png", "png");
  content.Write("foods/apel.json",
                R"({"kind": "Test/Food", "foodImage": "images/apel.png", "note": "z/n.json"})");
  content.Write("foods/bad.json", "{\"kind\": \"Test/Food\",\n\"foodImage\": \"images/x.png\"}");
  // Neither this file nor the one in .hidden is valid JSON, so reading either would add an error
  // and fail the count of one below.
  content.Write("foods/.draft.json", "not even JSON");
  content.Write(".hidden/x.json", "not even JSON");
  content.Write("foods/readme.txt", "not a record");
  content.Write("z/n.json", R"({"kind": "Test/Note"})");
  content.Write("z/deep/er/m.json", R"({"kind": "Test/Note"})");

  ContentLibrary library;
  // The trailing slash must not reach the record paths, which start directly at "foods/" or "z/".
  // The result is false because of bad.json, though the good records are kept.
  EXPECT_FALSE(library.LoadFolder(content.path() + "/"));
  std::vector<std::string> paths;
  for (const Record* record : library.All<Record>()) paths.push_back(record->path());
  EXPECT_EQ(paths, (std::vector<std::string>{"foods/apel.json", "z/deep/er/m.json", "z/n.json"}));
  ASSERT_EQ(library.errors().size(), 1u);
  EXPECT_EQ(library.errors()[0].ToString(),
            "foods/bad.json:2: foodImage: no media file 'images/x.png' in the content folder");
  // The food is bound to a note in another folder, so a folder is loaded as one set and not file
  // by file.
  EXPECT_EQ(library.Get<TestFood>("foods/apel.json")->note, library.Get<TestNote>("z/n.json"));
}

// A folder link in a loop, or a second link to one folder, would show every record (and every
// error) once per level; each is read once and the link is named in a warning.
TEST_F(ContentLibraryTest, AFolderReachedAgainThroughALinkIsReadOnce) {
  TempFolder content;
  ASSERT_FALSE(content.path().empty());
  content.Write("z/n.json", R"({"kind": "Test/Note"})");
  content.Write("z/bad.json", "{\"kind\": \"Test/Note\",\n\"text\": 5}");
  // From inside z, ".." is the content folder itself, so following this link would never end.
  ASSERT_EQ(symlink("..", (content.path() + "/z/loop").c_str()), 0);
  ASSERT_EQ(symlink("z", (content.path() + "/again").c_str()), 0);

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The error in z/bad.json gives the exit code 1.
  EXPECT_EQ(CheckContentCommand(content.path()), 1);
  // "again" sorts before "z", yet it is the link that is warned about and the real folder whose
  // path the records keep. The loop adds no second copy of the error.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "z/bad.json:2: text: expected a string, found a number\n"
            "warning: again: links to a folder that is read already; its records load once\n"
            "warning: z/loop: links to a folder that is read already; its records load once\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1 records OK\n");
}

TEST_F(ContentLibraryTest, AMissingFolderIsAnError) {
  ContentLibrary library;
  EXPECT_FALSE(library.LoadFolder(media_.path() + "/none"));
  ASSERT_EQ(library.errors().size(), 1u);
  // The folder itself is at fault, so the message alone is compared and no record or field is
  // involved.
  EXPECT_EQ(library.errors()[0].message, "cannot open the content folder");
  EXPECT_EQ(library.size(), 0u);
}

TEST_F(ContentLibraryTest, DefaultsAreWrittenInDescribedOrderAndLoadBack) {
  // The text is checked in two ways: parsed as JSON to see its keys, then loaded as a record to
  // see that the values survive the trip.
  const std::string text = WriteDefaults(TestFood::StaticKind());
  JsonValue json;
  JsonError error;
  ASSERT_TRUE(ParseJson(text, json, error)) << error.message;
  std::vector<std::string> keys;
  // Members come back in the order of the text, which is what makes comparing the order of the
  // keys possible.
  for (const JsonValue::Member& member : json.members()) keys.push_back(member.first);
  std::vector<std::string> expected = {"kind"};
  // The expected names are taken from the description and not written out, so a field added to
  // TestFood is covered without changing this test.
  for (const FieldList::Field& field : TestFood::StaticKind().fields().fields()) {
    expected.push_back(field.name);
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(json.Find("kind")->AsString(), "Test/Food");
  // Floats are written as authors would type them.
  EXPECT_NE(text.find("\"r\": 0.85,"), std::string::npos) << text;
  // A whole float keeps its ".0", which shows an author that fractions are allowed here.
  EXPECT_NE(text.find("\"calories\": 52.0,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"taste\": \"Sweet\","), std::string::npos) << text;

  // No media folder is set. The default foodImage and gallery are empty, so the text names no file
  // to look for.
  ContentLibrary library;
  ASSERT_TRUE(library.LoadText("foods/new.json", text)) << library.errors().front().ToString();
  const TestFood* food = library.Get<TestFood>("foods/new.json");
  ASSERT_NE(food, nullptr);
  const TestFood defaults;
  EXPECT_EQ(food->calories, defaults.calories);
  EXPECT_EQ(food->precise, defaults.precise);
  EXPECT_EQ(food->count, defaults.count);
  EXPECT_EQ(food->fresh, defaults.fresh);
  EXPECT_EQ(food->taste, defaults.taste);
  EXPECT_EQ(food->tags, defaults.tags);
  EXPECT_EQ(food->sizes, defaults.sizes);
  EXPECT_EQ(food->tint, defaults.tint);
  EXPECT_EQ(food->pairing, nullptr);

  // Compared in full, to fix the indent of two spaces and the newline at the end.
  EXPECT_EQ(WriteDefaults(TestNote::StaticKind()),
            "{\n  \"kind\": \"Test/Note\",\n  \"text\": \"\"\n}\n");
}

TEST_F(ContentLibraryTest, RegistryFindsKindsByMenuPathAndClass) {
  EXPECT_EQ(RecordRegistry::Find("Test/Food"), &TestFood::StaticKind());
  EXPECT_EQ(RecordRegistry::Find("Test/Fruit"), nullptr);
  EXPECT_EQ(RecordRegistry::FindByType(typeid(TestNote)), &TestNote::StaticKind());
  const std::vector<const RecordKind*> all = RecordRegistry::All();
  // Starts at 1 so that i - 1 is valid. Each path must be strictly less than the next, which
  // proves both the order and that no path appears twice.
  for (std::size_t i = 1; i < all.size(); ++i) {
    EXPECT_LT(all[i - 1]->menuPath(), all[i]->menuPath());
  }

  // A static, as the kinds from StaticKind are, since the registry hands out pointers to the kinds
  // it is given and not copies. It claims the food's path for the note class.
  static const RecordKind impostor = DescribeRecord<TestNote>("Test/Food");
  // Must exist before Register is called in order to catch the message.
  CaptureLogSink log;
  EXPECT_FALSE(RecordRegistry::Register(impostor));
  // The refused kind must not have displaced the first one.
  EXPECT_EQ(RecordRegistry::Find("Test/Food"), &TestFood::StaticKind());
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "record kind 'Test/Food' is registered twice by different classes; "
                             "the second is ignored"}));
}

TEST_F(ContentLibraryTest, NewRecordCommandWritesDefaultsOnce) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string file = folder.path() + "/apel.json";

  // Output is captured and thrown away, to keep the command's own messages out of the test log.
  testing::internal::CaptureStdout();
  EXPECT_EQ(NewRecordCommand("Test/Food", file), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(folder.Read("apel.json"), WriteDefaults(TestFood::StaticKind()));

  // Different contents than the command would write, so an overwrite could not go unnoticed.
  folder.Write("apel.json", "mine");
  testing::internal::CaptureStderr();
  EXPECT_EQ(NewRecordCommand("Test/Food", file), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), file + " already exists; not overwritten\n");
  EXPECT_EQ(folder.Read("apel.json"), "mine");

  // Into a folder, under the kind's default name or the last part of its menu path.
  testing::internal::CaptureStdout();
  // A path that is a folder gets a file name added: TestFood.json from the default name given in
  // TestFood's description, and below it Note.json, where no name was given.
  EXPECT_EQ(NewRecordCommand("Test/Food", folder.path()), 0);
  EXPECT_EQ(NewRecordCommand("Test/Note", folder.path() + "/"), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(folder.Read("TestFood.json"), WriteDefaults(TestFood::StaticKind()));
  EXPECT_EQ(folder.Read("Note.json"), WriteDefaults(TestNote::StaticKind()));

  testing::internal::CaptureStderr();
  // Exit code 2 is for an unknown kind, apart from the 1 given when the file already exists.
  EXPECT_EQ(NewRecordCommand("Test/Fruit", folder.path() + "/fruit.json"), 2);
  const std::string listing = testing::internal::GetCapturedStderr();
  // rfind with position 0 can match only at the start, so this tests that the listing begins with
  // the text.
  EXPECT_EQ(listing.rfind("unknown kind 'Test/Fruit'; the known kinds are:\n", 0), 0u) << listing;
  // The line breaks on both sides make sure a whole line is matched. The full list is not
  // compared, because it holds whatever other tests have registered as well.
  EXPECT_NE(listing.find("\n  Test/Food\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\n  Test/Note\n"), std::string::npos) << listing;
  EXPECT_EQ(folder.Read("fruit.json"), "");
}

TEST_F(ContentLibraryTest, CheckContentCommandListsErrors) {
  TempFolder content;
  ASSERT_FALSE(content.path().empty());
  content.Write("a.json", R"({"kind": "Test/Food"})");
  content.Write("b.json", R"({"kind": "Test/Note"})");

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckContentCommand(content.path()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "2 records OK\n");

  content.Write("c.json", "{\"kind\": \"Test/Food\",\n\"count\": 1.5,\n\"fresh\": 0}");
  content.Write("d.json", "{");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckContentCommand(content.path()), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  // Still two: the count covers the records that loaded, a and b, whatever else failed.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "2 records OK\n");
  // Only the start is compared, since the wording of the JSON parser's message for d.json is not
  // fixed here.
  EXPECT_EQ(errors.rfind("c.json:2: count: expected a whole number, found 1.5\n"
                         "c.json:3: fresh: expected true or false, found a number\n"
                         "d.json:1: ",
                         0),
            0u)
      << errors;
}

// A component holding a record, as a scene's component holds a food.
class TestPlate : public Component {
  LARIVEX_COMPONENT(TestPlate)
 public:
  // Not owned: the record belongs to the library, which must outlive any component that points at
  // it.
  const TestFood* food = nullptr;
};

// One description for the class, built on the first call. The food field needs nothing special
// here, because its pointer type already has a text form.
const ComponentType& TestPlate::StaticType() {
  static const ComponentType type =
      Describe<TestPlate>("TestPlate").Field("food", &TestPlate::food);
  return type;
}

TEST_F(ContentLibraryTest, RecordFieldsOfComponentsReadAsTheirPathInTheTools) {
  ContentLibrary library;
  std::vector<ContentLibrary::Source> sources = {
      {"foods/apel.json", R"({"kind": "Test/Food"})"},
      {"notes/n.json", R"({"kind": "Test/Note"})"},
  };
  ASSERT_TRUE(library.LoadTexts(std::move(sources)));
  // Declared after the library and so destroyed before it, which keeps the records alive for as
  // long as the plate can point at them.
  Engine engine;
  TestPlate& plate = engine.CreateObject("Plate").AddComponent<TestPlate>();
  // The tools reach a field through this description, setting and getting it as text. The test
  // does the same instead of assigning to plate.food.
  const FieldInfo& food = *plate.type().FindField("food");
  std::string error;

  // A path can be turned into a record only through the engine's content, so before SetContent
  // even a valid path is refused with an error.
  EXPECT_FALSE(food.set(plate, "foods/apel.json", error));
  EXPECT_EQ(error, "no content is loaded");

  engine.SetContent(&library);
  ASSERT_TRUE(food.set(plate, "foods/apel.json", error));
  EXPECT_EQ(plate.food, library.Get<TestFood>("foods/apel.json"));
  EXPECT_EQ(food.get(plate), "foods/apel.json");
  // The record exists but is a note. The field must refuse it rather than store a pointer of the
  // wrong class.
  EXPECT_FALSE(food.set(plate, "notes/n.json", error));
  EXPECT_EQ(error, "'notes/n.json' is a Test/Note, which this field cannot hold");
  EXPECT_FALSE(food.set(plate, "foods/none.json", error));
  EXPECT_EQ(error, "no record 'foods/none.json'");
  // Neither refused path has disturbed the value set before.
  EXPECT_EQ(plate.food, library.Get<TestFood>("foods/apel.json"));
  // The text "null" clears the field, and an empty field reads back as the same text, so what get
  // returns can be given to set again.
  ASSERT_TRUE(food.set(plate, "null", error));
  EXPECT_EQ(plate.food, nullptr);
  EXPECT_EQ(food.get(plate), "null");
  // Checked while compiling: a pointer to a record must be usable both as tool text and as JSON.
  static_assert(HasTextForm<const TestFood*> && HasJsonForm<const TestFood*>);
}

}  // namespace
}  // namespace larivex
