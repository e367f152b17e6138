// A text that appears letter by letter, as if typed, in the Text on its own object. A "letter"
// is what a reader sees as one character: a whole code point, and an emoji made of several
// (a flag, a skin tone, a family joined by zero-width joiners) appears all at once. After a
// sentence's end (. ! ?) it holds a moment before the next word.
//
// The Text keeps the whole text from the start and the typewriter only says how much of it is
// visible, so a page lays the text out once, not once per letter. When the player's system asks
// for less motion (Platform::ReducedMotion) every text shows whole at once, as after a skip.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace larivex {

class Text;

class Typewriter : public Component {
  LARIVEX_COMPONENT(Typewriter)

 public:
  float charactersPerSecond = 40.0f;  // letters per second of game time; 0 or less: all at once
  float punctuationPause = 0.3f;      // seconds held after . ! ? before the next word

  // Raised once per text, when all of it is visible (after the last letter or a skip; at once
  // for an empty text). Scene listeners stay when code removes its own.
  Event<> OnTextShown;

  // Replaces the text and starts revealing it from nothing.
  void ShowText(std::string text);
  // Reveals the rest at once, then raises OnTextShown; nothing when all is already shown.
  void Skip();

  const std::string& fullText() const { return text_; }
  // What a reader sees now.
  std::string visibleText() const { return text_.substr(0, VisibleBytes()); }
  bool isRevealing() const { return shown_ < boundaries_.size(); }
  // How much a page shows, in UTF-16 code units (what a browser's string counts); -1 while
  // nothing is held back or when the Text says something else than this typewriter's text.
  int pageVisibleLength() const;

  // The ends of the text's letters, in bytes, in order (the last is text.size()).
  static std::vector<std::size_t> LetterEnds(std::string_view text);

 protected:
  void Update(float dt) override;

 private:
  std::size_t VisibleBytes() const { return shown_ == 0 ? 0 : boundaries_[shown_ - 1]; }
  // Seconds from the letter just shown to the next one.
  float DelayAfter(std::size_t letter) const;
  void Finish();
  Text* Label();

  std::string text_;
  std::vector<std::size_t> boundaries_;  // LetterEnds(text_)
  std::size_t shown_ = 0;                // letters visible
  float waited_ = 0.0f;                  // seconds since the last letter appeared
  bool announced_ = true;                // OnTextShown raised for this text
};

}  // namespace larivex
