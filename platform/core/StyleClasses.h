// An object's style classes are one space-separated string; these edit one class in it.
#pragma once

#include <sstream>
#include <string>

namespace larivex {

// styles less every word that is style, then style once more at the end when wanted; the other
// words keep their order.
inline std::string WithStyleClass(const std::string& styles, const std::string& style,
                                  bool wanted) {
  std::istringstream words(styles);
  std::string kept;
  for (std::string word; words >> word;) {
    if (word == style) continue;
    if (!kept.empty()) kept += ' ';
    kept += word;
  }
  if (wanted && !style.empty()) kept += kept.empty() ? style : " " + style;
  return kept;
}

}  // namespace larivex
