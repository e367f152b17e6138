// The text form of every field type (what the simulator's set and expect and the dump read
// and write), references set by path, and read-only fields refused with their sentence.
// The JSON forms are shown through records in ContentLibraryTest.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/character/Animator.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/character/TriggerZone.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {
namespace {

// The enumerators have the values 0, 1 and 2, and the table below relies on that: the text "2"
// reads as Hungry. Reordering them, or inserting one before Hungry, changes what the numeric cases
// mean.
enum class Mood { Calm, Tired, Hungry };

// The parameter is only a tag that picks the overload for Mood; its value is not looked at. The
// table is static, so the returned span still points at live storage after the call.
inline std::span<const EnumMember<Mood>> EnumMembers(Mood) {
  static constexpr EnumMember<Mood> kMembers[] = {
      {Mood::Calm, "Calm"}, {Mood::Tired, "Tired"}, {Mood::Hungry, "Hungry"}};
  return kMembers;
}

// The text read back after setting text, or "refused: ERROR"; a refused text must leave the
// value as it was.
template <class T>
std::string Through(std::string_view text) {
  // Value-initialised, so each call starts from the same value and a later mismatch can only come
  // from FromText.
  T value{};
  // The untouched value is remembered as text, so T needs no equality operator. A change that
  // ToText does not show would go unnoticed here.
  const std::string before = FieldCodec<T>::ToText(value);
  std::string error;
  if (!FieldCodec<T>::FromText(text, value, error)) {
    // The change is checked before the error is reported. A codec that writes half a value and
    // then refuses the text therefore fails with this message, even when its error sentence is
    // right.
    if (FieldCodec<T>::ToText(value) != before) return "changed although refused";
    return "refused: " + error;
  }
  return FieldCodec<T>::ToText(value);
}

// Runs every row through Through<T>, chosen by the type's name, so one table can mix types that
// have nothing else in common.
TEST(FieldTextForm, EachTypeReadsItsTextAndWritesItBack) {
  // The instantiations of Through share one signature, taking a view and returning a string, which
  // is what lets them sit in a single map as plain function pointers.
  const std::map<std::string_view, std::string (*)(std::string_view)> types = {
      {"float", &Through<float>},   {"double", &Through<double>},      {"int", &Through<int>},
      {"bool", &Through<bool>},     {"string", &Through<std::string>}, {"enum", &Through<Mood>},
      {"Colour", &Through<Colour>}, {"Vec3", &Through<Vec3>},
  };
  struct Case {
    const char* type;
    const char* text;
    const char* readBack;
  };
  // The rows come in groups around a limit. For float, 3.4e38 still fits below the largest float
  // (about 3.403e38), while 1e39 is refused although a double could hold it. For int, -2147483648
  // is the lowest value and 2147483648 is one past the highest. Spaces are refused before a
  // number, accepted after a colour's commas and kept in a string. An enum takes an exact member
  // name or any number, so "tired" fails while "7" is kept as 7. A colour with three parts gets
  // alpha 1.
  const Case cases[] = {
      {"float", "0.1", "0.1"},
      {"float", "52", "52"},
      {"float", "-1.5e2", "-150"},
      {"float", "+.5", "0.5"},
      {"float", "3.4e38", "3.4E+38"},
      {"float", "1e39", "refused: expected a number, found '1e39'"},
      {"float", "inf", "refused: expected a number, found 'inf'"},
      {"float", "nan", "refused: expected a number, found 'nan'"},
      {"float", "0x10", "refused: expected a number, found '0x10'"},
      {"float", "1,5", "refused: expected a number, found '1,5'"},
      {"float", " 1", "refused: expected a number, found ' 1'"},
      {"float", "", "refused: expected a number, found ''"},
      {"double", "95.4", "95.4"},
      {"double", "1e400", "refused: expected a number, found '1e400'"},
      {"int", "-2147483648", "-2147483648"},
      {"int", "+7", "7"},
      {"int", "2147483648", "refused: expected a whole number, found '2147483648'"},
      {"int", "1.0", "refused: expected a whole number, found '1.0'"},
      {"int", "-", "refused: expected a whole number, found '-'"},
      {"bool", "True", "true"},
      {"bool", "1", "true"},
      {"bool", "0", "false"},
      {"bool", "yes", "refused: expected true or false, found 'yes'"},
      {"string", "  Ana \xF0\x9F\x8C\x9E ", "  Ana \xF0\x9F\x8C\x9E "},
      {"enum", "Tired", "Tired"},
      {"enum", "2", "Hungry"},
      {"enum", "7", "7"},  // the tools may try a value no member has
      {"enum", "tired", "refused: no member 'tired'"},
      {"Colour", "1, 0.5, 0", "1,0.5,0,1"},
      {"Colour", "0,0,0,0.25", "0,0,0,0.25"},
      {"Colour", "1,0", "refused: expected a colour R,G,B[,A], found '1,0'"},
      {"Colour", "1,0,0,1,1", "refused: expected a colour R,G,B[,A], found '1,0,0,1,1'"},
      {"Colour", "1,,0", "refused: expected a colour R,G,B[,A], found '1,,0'"},
      {"Vec3", "1,0,-3", "1,0,-3"},
      {"Vec3", "1,0", "refused: expected a vector X,Y,Z, found '1,0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " '" + c.text + "'");
    // A row whose type is not in the map makes at() throw, which fails the test instead of calling
    // through a null pointer.
    EXPECT_EQ(types.at(c.type)(c.text), c.readBack);
  }
}

// A component with references, a count the tools may only read, and a name.
class Gauge : public Component {
  LARIVEX_COMPONENT(Gauge)
 public:
  // A reference to an object takes any object the path leads to. The one to a component, below,
  // also needs that object to carry a Gauge, which is why setting partner to "Canvas" is refused.
  Ref<Object> target;
  Ref<Gauge> partner;
  std::string label = "Gula darah";
  int count() const { return count_; }
  void Add() { ++count_; }

 private:
  // The tests expect this start value as "3", and "4" after one Add, which is the one way to
  // change it.
  int count_ = 3;
};

// The description is built once, on the first call, and the same object is returned from then on.
// The last argument of ReadOnly becomes the end of the refusal: "call Add" gives "count is
// read-only; call Add". A read-only field may come from a member function or, like shownLabel,
// from a lambda that computes its value.
const ComponentType& Gauge::StaticType() {
  static const ComponentType type =
      Describe<Gauge>("Gauge")
          .Field("target", &Gauge::target)
          .Field("partner", &Gauge::partner)
          .ReadOnly("count", &Gauge::count, "call Add")
          .ReadOnly(
              "shownLabel", [](const Gauge& g) { return g.label; }, "set label instead")
          .Field("label", &Gauge::label)
          .Operation("Add", &Gauge::Add);
  return type;
}

// Builds a small tree for each test: Canvas holds HUD and a Row, and HUD holds the Gauge and
// another Row. The name "Row" alone is thus ambiguous while "Canvas/Row" is not, and "HUD" is
// unique and can be found without its path.
class FieldTest : public ::testing::Test {
 protected:
  FieldTest() {
    Object& canvas = engine.CreateObject("Canvas");
    Object& hud = canvas.CreateChild("HUD");
    // The address is kept while more children are created below, so the component has to stay
    // where it is as the tree grows.
    gauge = &hud.AddComponent<Gauge>();
    canvas.CreateChild("Row");
    hud.CreateChild("Row");
  }
  // What set says: "" when it took the text, its error otherwise.
  std::string Set(std::string_view field, std::string_view text) {
    std::string error;
    const FieldInfo* info = gauge->type().FindField(field);
    if (info == nullptr) return "no field";
    return info->set(*gauge, text, error) ? "" : error;
  }
  // Only for fields that Gauge describes: the result of FindField is used directly, without the
  // null answer that Set gives.
  std::string Get(std::string_view field) { return gauge->type().FindField(field)->get(*gauge); }

  // Declared before gauge, which borrows a component from this engine's objects and does not own
  // it.
  Engine engine;
  Gauge* gauge = nullptr;
};

TEST_F(FieldTest, ReferencesAreSetByPathOrUniqueNameAndReadAsPath) {
  struct Case {
    const char* field;
    const char* text;
    const char* error;     // "" when set takes the text
    const char* readBack;  // the field's text afterwards
  };
  // The rows share one gauge and run in order, so a refused row must read back what the last
  // accepted row left. After "Canvas/Row" is taken, both "Row" and "Nowhere" fail and target still
  // reads "Canvas/Row", until "null" clears it. Moving a row changes what the rows after it
  // expect.
  const Case cases[] = {
      {"target", "HUD", "", "Canvas/HUD"},
      {"target", "Canvas/Row", "", "Canvas/Row"},
      {"target", "Row", "more than one object is named 'Row'", "Canvas/Row"},
      {"target", "Nowhere", "no object 'Nowhere'", "Canvas/Row"},
      {"target", "null", "", "null"},
      {"partner", "Canvas/HUD", "", "Canvas/HUD"},
      {"partner", "Canvas", "'Canvas' has no such component", "Canvas/HUD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
    EXPECT_EQ(Set(c.field, c.text), c.error);
    EXPECT_EQ(Get(c.field), c.readBack);
  }
  // The text only shows the object's path; this checks that the reference leads to the very
  // component on HUD, here the gauge itself.
  EXPECT_EQ(gauge->partner.get(), gauge);
}

TEST_F(FieldTest, ReadOnlyFieldIsReadButEverySetIsRefusedWithItsSentence) {
  const ComponentType& type = gauge->type();
  EXPECT_EQ(Get("count"), "3");
  // "3" is the current value, so even a set that would change nothing is refused. "many" and ""
  // are no whole numbers, yet they get the same sentence, so the refusal does not depend on
  // parsing the text.
  for (const char* text : {"3", "4", "many", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Set("count", text), "count is read-only; call Add");
  }
  EXPECT_EQ(gauge->count(), 3);

  std::string result, error;
  bool hasResult = false, isText = false;
  // Add returns nothing and takes no arguments, hence the empty list. The count then reads "4",
  // which shows that get asks the component each time instead of keeping a copy.
  ASSERT_TRUE(type.FindOperation("Add")->invoke(*gauge, {}, result, hasResult, isText, error));
  EXPECT_EQ(Get("count"), "4");

  EXPECT_EQ(Set("shownLabel", "Kalori"), "shownLabel is read-only; set label instead");
  // Following the advice in the refusal has to work: setting label changes what shownLabel
  // computes.
  EXPECT_EQ(Set("label", "Kalori"), "");
  EXPECT_EQ(Get("shownLabel"), "Kalori");

  EXPECT_TRUE(type.FindField("count")->readOnly);
  EXPECT_FALSE(type.FindField("count")->isText);
  EXPECT_TRUE(type.FindField("shownLabel")->isText);  // the dump quotes it
  EXPECT_FALSE(type.FindField("label")->readOnly);
}

// What the character's components measure; the tools read it, only the movement writes it.
TEST(MeasuredFieldsTest, AreRefusedWithWhatChangesThemInstead) {
  Engine engine;
  Object& player = engine.CreateObject("Player");
  CharacterBody& body = player.AddComponent<CharacterBody>();
  player.AddComponent<CharacterInput>();
  Animator& animator = player.AddComponent<Animator>();
  ThirdPersonController& controller = player.AddComponent<ThirdPersonController>();
  // The zone sits on an object of its own, apart from the player's components.
  TriggerZone& zone = engine.CreateObject("Door").AddComponent<TriggerZone>();
  struct Case {
    Component* component;
    const char* field;
    const char* text;
    const char* error;
  };
  // The texts have the form of a vector, a number or a bool, so it is not bad syntax that gets
  // them refused. Each sentence names what does change the field.
  const Case cases[] = {
      {&body, "velocity", "9,9,9", "velocity is read-only; it is measured from the last move"},
      {&animator, "Speed", "3", "Speed is read-only; the character controller writes it"},
      {&controller, "grounded", "false", "grounded is read-only; it is measured each frame"},
      {&zone, "occupied", "true", "occupied is read-only; move the body into or out of the zone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component->type().name + "." + c.field);
    const FieldInfo* field = c.component->type().FindField(c.field);
    // Stops the whole test when a field is missing, since the next lines go through the pointer.
    ASSERT_NE(field, nullptr);
    const std::string before = field->get(*c.component);
    std::string error;
    EXPECT_FALSE(field->set(*c.component, c.text, error));
    EXPECT_EQ(error, c.error);
    // Comparing with the text read before the attempt avoids fixing each component's start value
    // in this test.
    EXPECT_EQ(field->get(*c.component), before);
  }
}

}  // namespace
}  // namespace larivex
