// The widgets' promises: a change is reported to the back end only when the state really
// changes; a press does nothing on a locked, disabled or hidden button; scene listeners outlive
// code listeners; values stay in range; a character limit never splits a code point; and the
// tools reach every widget's state by property name.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class WidgetsTest : public ::testing::Test {
 protected:
  // Tracking is on before the first widget exists, so TakeChanges has the reports of every widget
  // a test makes.
  WidgetsTest() { engine.TrackChanges(true); }

  // A live widget on a new root object, with the creation already taken by the back end.
  template <class W>
  W& Make() {
    W* widget = nullptr;
    {
      // Inside a batch a new component is not awake yet. The inner braces end the batch, so the
      // widget is awake before its changes are taken and before the caller gets it.
      Engine::Batch batch(engine);
      widget = &engine.CreateObject("Widget").AddComponent<W>();
    }
    // The result is dropped on purpose: what creation reported must not be counted as the work of
    // the first setter a test calls.
    TakeChanges(widget->object());
    return *widget;
  }

  // A name that is not listed falls through to InputField. A test that then casts the result to
  // another widget gets std::bad_cast from the reference cast.
  Component& MakeWidget(std::string_view kind) {
    if (kind == "Text") return Make<Text>();
    if (kind == "Image") return Make<Image>();
    if (kind == "Slider") return Make<Slider>();
    if (kind == "Button") return Make<Button>();
    if (kind == "Scrollbar") return Make<Scrollbar>();
    return Make<InputField>();
  }

  // What the back end would learn about object now. The engine hands out every object's
  // changes at once; the others are kept for their own question.
  std::uint32_t TakeChanges(const Object& object) {
    // Bits are merged with |=, because an object may already have changes waiting from an earlier
    // call that asked about another object.
    for (const Engine::ChangedObject& changed : engine.TakeChangedObjects())
      pending_[changed.object.get()] |= changed.changes;
    // operator[] adds a zero for an object with nothing waiting, so the answer is then 0. Erasing
    // the entry makes the next question start afresh: two calls in a row give the changes, then 0.
    const std::uint32_t changes = pending_[&object];
    pending_.erase(&object);
    return changes;
  }
  void ForgetChanges() {
    // Changes can wait in two places, in the engine and in pending_, and both must be emptied or
    // an old one would show up in a later TakeChanges.
    engine.TakeChangedObjects();
    pending_.clear();
  }

  Engine engine;
  // Objects serve only as keys here and are never read through these pointers.
  std::map<const Object*, std::uint32_t> pending_;
};

// Records each value an event hands its listeners.
template <class T>
struct Recorder {
  std::vector<T> values;
  template <class E>
  void Listen(E& event) {
    // The listener holds this recorder's address, so the recorder must stay where it is, and
    // exist, for as long as the event may be raised.
    event.Subscribe([this](const T& value) { values.push_back(value); });
  }
};

TEST_F(WidgetsTest, SettersReportAChangeOnlyWhenTheStateChanges) {
  struct Case {
    const char* what;
    const char* widget;
    std::function<void(Component&)> set;  // applied twice: the second time changes nothing
  };
  // Each value has to differ from the state of a fresh widget, or the first call would have
  // nothing to report. The slider's 7 is held as 1, so its second call is only quiet if the setter
  // compares after clamping.
  const Case cases[] = {
      {"Text text", "Text", [](Component& c) { dynamic_cast<Text&>(c).SetText("Halo"); }},
      {"Text colour", "Text",
       [](Component& c) {
         dynamic_cast<Text&>(c).SetColour({1.0f, 0.0f, 0.0f, 1.0f});
       }},
      {"Image sprite", "Image",
       [](Component& c) { dynamic_cast<Image&>(c).SetSprite("icons/apel.png"); }},
      {"Image colour", "Image",
       [](Component& c) {
         dynamic_cast<Image&>(c).SetColour({1.0f, 1.0f, 1.0f, 0.5f});
       }},
      {"Slider value", "Slider", [](Component& c) { dynamic_cast<Slider&>(c).SetValue(0.25f); }},
      {"Slider value beyond the end", "Slider",
       [](Component& c) { dynamic_cast<Slider&>(c).SetValue(7.0f); }},
      {"Slider quiet value", "Slider",
       [](Component& c) { dynamic_cast<Slider&>(c).SetValueWithoutNotify(0.5f); }},
      {"Slider interactable", "Slider",
       [](Component& c) { dynamic_cast<Slider&>(c).SetInteractable(false); }},
      {"Button interactable", "Button",
       [](Component& c) { dynamic_cast<Button&>(c).SetInteractable(false); }},
      {"Scrollbar value", "Scrollbar",
       [](Component& c) { dynamic_cast<Scrollbar&>(c).SetValue(0.75f); }},
      {"Scrollbar interactable", "Scrollbar",
       [](Component& c) { dynamic_cast<Scrollbar&>(c).SetInteractable(false); }},
      {"InputField text", "InputField",
       [](Component& c) { dynamic_cast<InputField&>(c).SetText("Budi"); }},
      {"InputField typed text", "InputField",
       [](Component& c) { dynamic_cast<InputField&>(c).UserSetText("Sari"); }},
      {"InputField interactable", "InputField",
       [](Component& c) { dynamic_cast<InputField&>(c).SetInteractable(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Component& widget = MakeWidget(c.widget);
    // Make has already taken the creation's changes, so a nonzero answer here would mean that the
    // count below starts from a false state.
    ASSERT_EQ(TakeChanges(widget.object()), 0u);
    c.set(widget);
    // Equality, not a bit test: a setter that also reported some other kind of change would fail.
    EXPECT_EQ(TakeChanges(widget.object()), kChangeWidget);
    c.set(widget);
    EXPECT_EQ(TakeChanges(widget.object()), 0u) << "the same state again is no change";
  }
}

// A display that writes its numbers every frame builds the words only when they are new, and
// puts its own back over whatever else wrote into the text.
TEST_F(WidgetsTest, NumbersShownBuildsTheWordsOnlyWhenTheyChange) {
  Text& text = dynamic_cast<Text&>(MakeWidget("Text"));
  NumbersShown shown;
  int built = 0;
  // The builder counts its own runs, which is how the steps below tell a rebuilt text from one
  // that was left alone.
  const auto show = [&](std::initializer_list<long long> numbers) {
    shown.Show(text, numbers, [&] {
      ++built;
      std::string words;
      for (const long long n : numbers) words += std::to_string(n) + ";";
      return words;
    });
  };
  // All steps share one NumbersShown and one counter, so built is a running total and the order
  // matters. Going from {7, 6} to {7} must count as new, which means the amount of numbers is
  // compared as well as their values.
  const struct {
    const char* step;
    std::function<void()> apply;
    int built;
    const char* text;
  } steps[] = {
      {"the first frame",
       [&] {
         show({7, 5});
       },
       1, "7;5;"},
      {"the same numbers",
       [&] {
         show({7, 5});
       },
       1, "7;5;"},
      {"the second number moves",
       [&] {
         show({7, 6});
       },
       2, "7;6;"},
      {"one number fewer", [&] { show({7}); }, 3, "7;"},
      {"something else wrote the text",
       [&] {
         // The numbers are still {7}, so only a look at the text itself can show that the words
         // must go back. The builder runs again and the total goes from 3 to 4.
         text.SetText("lain");
         show({7});
       },
       4, "7;"},
      {"the first number moves", [&] { show({8}); }, 5, "8;"},
  };
  for (const auto& step : steps) {
    step.apply();
    EXPECT_EQ(built, step.built) << step.step;
    EXPECT_EQ(text.text(), step.text) << step.step;
  }
}

TEST_F(WidgetsTest, RemoveAllListenersKeepsTheSceneWiring) {
  Button& button = Make<Button>();
  std::vector<std::string> calls;
  button.onClick.AddSceneListener([&] { calls.push_back("scene"); });
  button.onClick.Subscribe([&] { calls.push_back("code 1"); });
  // This form also names an owner, here the button. It still counts as code's listener, so
  // RemoveAllListeners has to drop it along with the plain one.
  button.onClick.Subscribe(button, [&] { calls.push_back("code 2"); });

  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code 1", "code 2"}));

  calls.clear();
  button.RemoveAllListeners();
  // Removal clears the listeners of that moment only; code may subscribe again and is still called
  // after the scene.
  button.onClick.Subscribe([&] { calls.push_back("code 3"); });
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code 3"}));
}

TEST_F(WidgetsTest, ClickDoesNothingUnlessTheButtonCanBePressed) {
  struct Case {
    const char* what;
    // Called with true to set the block and with false to lift it, so each case must undo exactly
    // what it did.
    std::function<void(Button&, bool blocked)> block;
  };
  const Case cases[] = {
      {"not interactable", [](Button& b, bool blocked) { b.SetInteractable(!blocked); }},
      {"disabled", [](Button& b, bool blocked) { b.SetEnabled(!blocked); }},
      {"object hidden", [](Button& b, bool blocked) { b.object().SetActive(!blocked); }},
      {"parent hidden", [](Button& b, bool blocked) { b.object().parent()->SetActive(!blocked); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* button = nullptr;
    {
      Engine::Batch batch(engine);
      // The button gets a parent of its own because the last case hides that parent and leaves the
      // button's own object active.
      button = &engine.CreateObject("Panel").CreateChild("Button").AddComponent<Button>();
    }
    int clicks = 0;
    button->onClick.AddSceneListener([&] { ++clicks; });

    c.block(*button, true);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 0);

    // With the block lifted the same button can be pressed again. The count is 1, not 2, so the
    // refused click was dropped and not kept for later.
    c.block(*button, false);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(WidgetsTest, ClickBeforeTheButtonIsAwakeDoesNothing) {
  // Unlike in Make, the batch stays open to the end of the test, so the button is still not awake
  // when Click is called.
  Engine::Batch batch(engine);
  Button& button = engine.CreateObject("Button").AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddSceneListener([&] { ++clicks; });
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetsTest, SliderValueStaysInItsRangeAndIgnoresNaN) {
  struct Case {
    float minValue;
    float maxValue;
    float input;
    float expected;  // starting from the value 0.5 (or the nearest end)
  };
  // The ends may come in either order: with 1 and 0, an input of 2 gives 1 and -1 gives 0. A NaN
  // maximum leaves only the minimum, so 3 becomes 0. A NaN input keeps the value held, here 0.5.
  const Case cases[] = {
      {0.0f, 1.0f, 0.75f, 0.75f},     {0.0f, 1.0f, -0.5f, 0.0f},      {0.0f, 1.0f, 1.5f, 1.0f},
      {0.0f, 1.0f, kInfinity, 1.0f},  {0.0f, 1.0f, -kInfinity, 0.0f}, {0.0f, 1.0f, kNaN, 0.5f},
      {0.0f, 100.0f, 250.0f, 100.0f}, {-10.0f, -5.0f, 0.0f, -5.0f},   {1.0f, 0.0f, 2.0f, 1.0f},
      {1.0f, 0.0f, -1.0f, 0.0f},      {0.0f, kNaN, 3.0f, 0.0f},       {2.0f, 2.0f, 0.5f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "range " << c.minValue << ".." << c.maxValue << ", input " << c.input);
    Slider& slider = Make<Slider>();
    slider.minValue = c.minValue;
    slider.maxValue = c.maxValue;
    // Set after the range, so the start is already clamped: between -10 and -5 the 0.5 becomes -5.
    // Listening begins only afterwards, which keeps this call out of the record.
    slider.SetValue(0.5f);
    const float before = slider.value();
    Recorder<float> changes;
    changes.Listen(slider.OnValueChanged);

    slider.SetValue(c.input);
    EXPECT_EQ(slider.value(), c.expected);
    // An event is due only if the clamped value moves. In the range -10 to -5 an input of 0 gives
    // -5 again, so nothing may be announced.
    if (c.expected == before) {
      EXPECT_TRUE(changes.values.empty());
    } else {
      EXPECT_EQ(changes.values, std::vector<float>{c.expected});
    }
  }
}

TEST_F(WidgetsTest, SliderValueFollowsARangeChangedLater) {
  Slider& slider = Make<Slider>();
  slider.SetValue(0.8f);
  // The end is assigned directly, after the value was set, so the 0.8 now lies outside the range
  // and has to be read as 0.5.
  slider.maxValue = 0.5f;
  ForgetChanges();
  EXPECT_EQ(slider.value(), 0.5f);
  // The setter must compare with the clamped 0.5 and not with the 0.8 set earlier; otherwise it
  // would report a change nobody can see.
  slider.SetValue(0.5f);
  EXPECT_EQ(TakeChanges(slider.object()), 0u) << "0.5 is what it already shows";
}

TEST_F(WidgetsTest, ScrollbarValueStaysBetweenZeroAndOne) {
  struct Case {
    float input;
    float expected;  // after the cases before it, in order
  };
  const Case cases[] = {
      {0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {-kInfinity, 0.0f}, {kNaN, 0.0f},
  };
  // One scrollbar serves all cases, so each starts from the value the one before it left. The NaN
  // comes after a 0 and has to leave that 0 in place.
  Scrollbar& scrollbar = Make<Scrollbar>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    scrollbar.SetValue(c.input);
    EXPECT_EQ(scrollbar.value(), c.expected);
  }
}

TEST_F(WidgetsTest, CodeAndPlayerChangesAnnounceQuietSettersDoNot) {
  Slider& slider = Make<Slider>();
  Scrollbar& scrollbar = Make<Scrollbar>();
  InputField& field = Make<InputField>();
  Recorder<float> sliderValues;
  Recorder<float> scrollbarValues;
  Recorder<std::string> texts;
  sliderValues.Listen(slider.OnValueChanged);
  scrollbarValues.Listen(scrollbar.OnValueChanged);
  texts.Listen(field.OnValueChanged);

  slider.SetValue(0.25f);
  slider.SetValueWithoutNotify(0.5f);
  // The player's input is clamped too, and the event carries the value kept, not the one asked
  // for: 2 is announced as 1.
  EXPECT_TRUE(slider.UserSetValue(2.0f));
  scrollbar.SetValue(0.25f);
  scrollbar.SetValueWithoutNotify(0.5f);
  EXPECT_TRUE(scrollbar.UserSetValue(0.75f));
  field.SetText("Ani");
  field.SetTextWithoutNotify("Budi");
  EXPECT_TRUE(field.UserSetText("Citra"));
  int submits = 0;
  field.OnSubmit.Subscribe([&] { ++submits; });
  EXPECT_TRUE(field.UserSubmit());

  // The 0.5 of each quiet setter, and "Budi" below, are absent from the records although they were
  // set in between.
  EXPECT_EQ(sliderValues.values, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_EQ(scrollbarValues.values, (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(texts.values, (std::vector<std::string>{"Ani", "Citra"}));
  EXPECT_EQ(submits, 1) << "Enter announces itself, and changes no text";
}

TEST_F(WidgetsTest, PlayerInputOnALockedWidgetIsRefusedAndTheBackEndResets) {
  Slider& slider = Make<Slider>();
  Scrollbar& scrollbar = Make<Scrollbar>();
  InputField& field = Make<InputField>();
  slider.SetValue(0.5f);
  scrollbar.SetValue(0.5f);
  field.SetText("Ani");
  // Two different locks are covered: the slider and scrollbar are not interactable, while the
  // field's whole object is hidden.
  slider.SetInteractable(false);
  scrollbar.SetInteractable(false);
  field.object().SetActive(false);
  // The setup above reported changes of its own. They are forgotten here, so that those found at
  // the end can only come from the refused input.
  ForgetChanges();
  int announced = 0;
  slider.OnValueChanged.Subscribe([&](float) { ++announced; });
  scrollbar.OnValueChanged.Subscribe([&](float) { ++announced; });
  field.OnValueChanged.Subscribe([&](const std::string&) { ++announced; });
  field.OnSubmit.Subscribe([&] { ++announced; });

  EXPECT_FALSE(slider.UserSetValue(0.9f));
  EXPECT_FALSE(scrollbar.UserSetValue(0.9f));
  EXPECT_FALSE(field.UserSetText("Anita"));
  EXPECT_FALSE(field.UserSubmit());

  EXPECT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(scrollbar.value(), 0.5f);
  EXPECT_EQ(field.text(), "Ani");
  EXPECT_EQ(announced, 0);
  // The player's control shows the refused input; the back end must put the held state back.
  EXPECT_EQ(TakeChanges(slider.object()), kChangeWidget);
  // The call for the slider already emptied the engine's list; this answer and the next come out
  // of pending_.
  EXPECT_EQ(TakeChanges(scrollbar.object()), kChangeWidget);
  EXPECT_EQ(TakeChanges(field.object()), kChangeWidget);
}

TEST_F(WidgetsTest, SliderReleaseAlwaysEndsAnAcceptedPress) {
  Slider& slider = Make<Slider>();
  std::vector<std::string> events;
  slider.OnPointerDown.Subscribe([&] { events.push_back("down"); });
  slider.OnPointerUp.Subscribe([&] { events.push_back("up"); });

  EXPECT_FALSE(slider.PointerUp()) << "no press to end";
  EXPECT_TRUE(slider.PointerDown());
  EXPECT_TRUE(slider.pressed());
  slider.SetInteractable(false);
  // A release asks only whether a press is being held, not whether the slider is interactable.
  // Otherwise a listener that began something on "down" would never hear the "up" that ends it.
  EXPECT_TRUE(slider.PointerUp()) << "locked during the drag, still released";
  EXPECT_FALSE(slider.PointerDown()) << "a locked slider takes no new press";
  // The refused press left nothing held, so this release is refused as well and the record stays
  // at one pair.
  EXPECT_FALSE(slider.PointerUp());
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(WidgetsTest, CharacterLimitCountsCodePointsAndNeverSplitsOne) {
  struct Case {
    int limit;
    std::string typed;
    std::string kept;
  };
  // A limit of 0 or less means no limit. With limit 3, a letter followed by sequences of four, two
  // and three bytes keeps 1 + 4 + 2 = 7 bytes: whole code points are counted, so the cut falls
  // between two of them.
  const Case cases[] = {
      {0, "Budi Santoso", "Budi Santoso"},
      {-3, "Budi", "Budi"},
      {4, "Budi Santoso", "Budi"},
      {4, "Budi", "Budi"},
      {2, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {3, "a\xF0\x9F\x8D\x8E\xC3\xA9\xE6\xBC\xA2", "a\xF0\x9F\x8D\x8E\xC3\xA9"},
      {1, "\xC3\xA9t\xC3\xA9", "\xC3\xA9"},
      // Not UTF-8: a cut-off sequence counts byte by byte and is never read past its end.
      {2, "\xF0\x9F", "\xF0\x9F"},
      {1,
       "\xF0\x9F"
       "x",
       "\xF0"},
      {2, "\x80\x80\x80", "\x80\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", typed '" << c.typed << "'");
    InputField& typedInto = Make<InputField>();
    // Typing and setting by code are separate ways in, and the limit has to hold on both, so each
    // gets a field of its own.
    InputField& setByCode = Make<InputField>();
    typedInto.characterLimit = c.limit;
    setByCode.characterLimit = c.limit;
    Recorder<std::string> announced;
    announced.Listen(typedInto.OnValueChanged);

    // Text that is too long is cut and accepted, not refused, so the call returns true even when
    // letters are lost.
    EXPECT_TRUE(typedInto.UserSetText(c.typed));
    setByCode.SetText(c.typed);
    EXPECT_EQ(typedInto.text(), c.kept);
    EXPECT_EQ(setByCode.text(), c.kept);
    // One announcement carrying the cut text; listeners never see the longer one.
    EXPECT_EQ(announced.values, std::vector<std::string>{c.kept});
  }
}

TEST_F(WidgetsTest, TypingPastTheLimitPutsTheKeptTextBack) {
  InputField& field = Make<InputField>();
  field.characterLimit = 4;
  field.UserSetText("Budi");
  ForgetChanges();
  int announced = 0;
  field.OnValueChanged.Subscribe([&](const std::string&) { ++announced; });

  // "Budiman" is cut to "Budi", which is what the field already holds. Comparing held texts alone
  // would end here with no report, so the typed text must also be compared with the kept one.
  field.UserSetText("Budiman");
  EXPECT_EQ(field.text(), "Budi");
  EXPECT_EQ(announced, 0) << "the text did not change";
  EXPECT_EQ(TakeChanges(field.object()), kChangeWidget) << "the box shows 'Budiman'";
}

TEST_F(WidgetsTest, ToolsReachEveryWidgetByPropertyName) {
  struct Case {
    const char* property;
    const char* widget;
    const char* text;
    const char* readBack;
  };
  // The text read back is the state held, not an echo of the input: a colour given without alpha
  // gains a 1, a slider's 3 and a scrollbar's 1.5 come back as 1, and the spaces typed into a
  // field survive.
  const Case cases[] = {
      {"text", "Text", "Hari 1 \xF0\x9F\x8C\x9E", "Hari 1 \xF0\x9F\x8C\x9E"},
      {"colour", "Text", "1, 0.5, 0", "1,0.5,0,1"},
      {"sprite", "Image", "icons/apel.png", "icons/apel.png"},
      {"colour", "Image", "0,0,0,0.25", "0,0,0,0.25"},
      {"value", "Slider", "0.25", "0.25"},
      {"value", "Slider", "3", "1"},
      {"interactable", "Slider", "false", "false"},
      {"interactable", "Button", "false", "false"},
      {"value", "Scrollbar", "1.5", "1"},
      {"text", "InputField", "   ", "   "},
      {"interactable", "InputField", "false", "false"},
  };
  for (const Case& c : cases) {
    Component& widget = MakeWidget(c.widget);
    SCOPED_TRACE(widget.type().name + "." + c.property);
    const FieldInfo* field = widget.type().FindField(c.property);
    ASSERT_NE(field, nullptr);
    std::string error;
    // Setting by name has to end in the widget's own setter, since that is where clamping and the
    // change report happen.
    EXPECT_TRUE(field->set(widget, c.text, error)) << error;
    EXPECT_EQ(field->get(widget), c.readBack);
    EXPECT_EQ(TakeChanges(widget.object()), kChangeWidget) << "set through the setter";
  }
}

TEST_F(WidgetsTest, BadPropertyTextIsRefusedAndChangesNothing) {
  struct Case {
    const char* property;
    const char* widget;
    const char* text;
  };
  // A word where a number is due, a comma where a decimal point is due, a colour with two numbers
  // where three or four are taken, and a word that is neither true nor false.
  const Case cases[] = {
      {"value", "Slider", "half"},
      {"value", "Scrollbar", "0,5"},
      {"colour", "Text", "1,0"},
      {"interactable", "Button", "ya"},
  };
  for (const Case& c : cases) {
    Component& widget = MakeWidget(c.widget);
    SCOPED_TRACE(widget.type().name + "." + c.property + " = " + c.text);
    const FieldInfo* field = widget.type().FindField(c.property);
    ASSERT_NE(field, nullptr);
    // Read before the attempt, so the check below holds whatever value a fresh widget starts with.
    const std::string before = field->get(widget);
    std::string error;
    EXPECT_FALSE(field->set(widget, c.text, error));
    // A refusal must also give a reason, and the widget must neither move nor report a change.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(field->get(widget), before);
    EXPECT_EQ(TakeChanges(widget.object()), 0u);
  }
}

}  // namespace
}  // namespace larivex
