#include "platform/ui/Typewriter.h"

#include <cmath>
#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/platform.h"
#include "platform/ui/Text.h"

namespace larivex {

namespace {

constexpr char32_t kInvalid = 0xFFFD;  // what a browser shows for a broken byte
constexpr char32_t kZeroWidthJoiner = 0x200D;

// The code point at text[at], and its length in bytes; a broken sequence is one byte long.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t count = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    count = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 4;
    code = lead & 0x07;
  }
  length = 1;
  if (count == 0 || at + count > text.size()) return kInvalid;
  for (std::size_t i = 1; i < count; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return kInvalid;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  length = count;
  return code;
}

bool IsRegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Code points that never stand alone: they change the one before them.
bool JoinsPrevious(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||    // combining accents
         (c >= 0x1AB0 && c <= 0x1AFF) ||    // more combining marks
         (c >= 0x1DC0 && c <= 0x1DFF) ||    //
         (c >= 0x20D0 && c <= 0x20FF) ||    // combining symbols, the keycap among them
         (c >= 0xFE20 && c <= 0xFE2F) ||    // combining half marks
         (c >= 0xFE00 && c <= 0xFE0F) ||    // variation selectors (emoji or text look)
         (c >= 0xE0100 && c <= 0xE01EF) ||  //
         (c >= 0x1F3FB && c <= 0x1F3FF) ||  // skin tones
         (c >= 0xE0020 && c <= 0xE007F) ||  // tags (the flags of England, Scotland, Wales)
         c == kZeroWidthJoiner;
}

bool IsSentenceEnd(std::string_view letter) {
  return letter == "." || letter == "!" || letter == "?";
}

bool IsSpace(std::string_view letter) {
  return letter == " " || letter == "\n" || letter == "\t" || letter == "\r\n";
}

}  // namespace

const ComponentType& Typewriter::StaticType() {
  static const ComponentType type =
      Describe<Typewriter>("Typewriter")
          .Field("charactersPerSecond", &Typewriter::charactersPerSecond)
          .Field("punctuationPause", &Typewriter::punctuationPause)
          .ReadOnly("visibleText", &Typewriter::visibleText, "it follows ShowText and Skip")
          .ReadOnly("revealing", &Typewriter::isRevealing, "call ShowText or Skip")
          .Operation("ShowText", &Typewriter::ShowText)
          .Operation("Skip", &Typewriter::Skip);
  return type;
}

std::vector<std::size_t> Typewriter::LetterEnds(std::string_view text) {
  std::vector<std::size_t> ends;
  int indicators = 0;        // regional indicators in the current letter
  bool afterJoiner = false;  // the last code point was a zero-width joiner
  char32_t previous = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const char32_t code = Decode(text, at, length);
    const bool joins = afterJoiner || JoinsPrevious(code) ||
                       (IsRegionalIndicator(code) && indicators == 1) ||  // a flag's second half
                       (code == '\n' && previous == '\r');
    if (at > 0 && !joins) {
      ends.push_back(at);
      indicators = 0;
    }
    if (IsRegionalIndicator(code)) ++indicators;
    afterJoiner = code == kZeroWidthJoiner;
    previous = code;
    at += length;
  }
  if (!text.empty()) ends.push_back(text.size());
  return ends;
}

float Typewriter::DelayAfter(std::size_t letter) const {
  const float step = 1.0f / charactersPerSecond;
  if (letter == 0 || letter >= boundaries_.size()) return step;
  // letter counts the letters shown; the last of them ends at boundaries_[letter - 1].
  const std::size_t lastStart = letter >= 2 ? boundaries_[letter - 2] : 0;
  const std::string_view view(text_);
  const std::string_view last = view.substr(lastStart, boundaries_[letter - 1] - lastStart);
  const std::string_view next =
      view.substr(boundaries_[letter - 1], boundaries_[letter] - boundaries_[letter - 1]);
  if (IsSentenceEnd(last) && IsSpace(next)) return step + punctuationPause;
  return step;
}

Text* Typewriter::Label() {
  Text* label = object().GetComponent<Text>();
  if (label == nullptr)
    ReportWiringOnce("has no Text on its object, so its text is never seen; add one beside it");
  return label;
}

void Typewriter::ShowText(std::string text) {
  text_ = std::move(text);
  boundaries_ = LetterEnds(text_);
  shown_ = 0;
  waited_ = 0.0f;
  announced_ = false;
  if (Text* label = Label()) label->SetText(text_);
  object().MarkChanged(kChangeWidget);
  // NaN fails the comparison too: shown at once rather than never.
  if (boundaries_.empty() || !(charactersPerSecond > 0.0f) || Platform::ReducedMotion()) Finish();
}

void Typewriter::Skip() {
  Finish();
}

void Typewriter::Finish() {
  shown_ = boundaries_.size();
  waited_ = 0.0f;
  object().MarkChanged(kChangeWidget);
  if (announced_) return;
  announced_ = true;
  OnTextShown.Invoke();
}

void Typewriter::Update(float dt) {
  if (!isRevealing()) return;
  // Asked for while a text was being typed: the rest shows at once.
  if (Platform::ReducedMotion()) {
    Finish();
    return;
  }
  waited_ += dt;
  const std::size_t before = shown_;
  while (shown_ < boundaries_.size()) {
    const float delay = DelayAfter(shown_);
    if (waited_ < delay) break;
    waited_ -= delay;
    ++shown_;
  }
  if (shown_ == before) return;
  object().MarkChanged(kChangeWidget);
  if (!isRevealing()) Finish();
}

int Typewriter::pageVisibleLength() const {
  if (!isRevealing()) return -1;
  const Text* label = object().GetComponent<Text>();
  if (label == nullptr || label->text() != text_) return -1;
  const std::string_view visible = std::string_view(text_).substr(0, VisibleBytes());
  int units = 0;
  for (std::size_t at = 0; at < visible.size();) {
    std::size_t length = 0;
    const char32_t code = Decode(visible, at, length);
    units += code >= 0x10000 ? 2 : 1;
    at += length;
  }
  return units;
}

}  // namespace larivex
