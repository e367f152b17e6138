// A food card's extra facts: the glycemic index graded in the words the lessons teach, and the
// portion and the added sugar shown only when the food names them.
#include "systems/places/FoodCardFacts.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace larivex {
namespace {

TEST(FoodCardFactsTest, TheIndexIsGradedLowUpTo55AndHighFrom70) {
  Engine engine;
  const FoodCardFacts& facts = engine.CreateObject("Card").AddComponent<FoodCardFacts>();
  struct Case {
    float index;
    const char* words;
  } const cases[] = {
      {0.0f, "IG 0 rendah"},   {36.0f, "IG 36 rendah"}, {55.0f, "IG 55 rendah"},
      {55.4f, "IG 55 sedang"}, {59.0f, "IG 59 sedang"}, {69.9f, "IG 70 sedang"},
      {70.0f, "IG 70 tinggi"}, {74.0f, "IG 74 tinggi"}, {100.0f, "IG 100 tinggi"},
  };
  for (const Case& c : cases) EXPECT_EQ(facts.GlycemicWords(c.index), c.words) << c.index;
}

}  // namespace
}  // namespace larivex
