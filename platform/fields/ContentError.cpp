/*
 * Joins file, line, field and message into one text, leaving out absent parts.
 */
#include "platform/fields/ContentError.h"

namespace larivex {

std::string ContentError::ToString() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  text += ": ";
  if (!field.empty()) text += field + ": ";
  text += message;
  return text;
}

}  // namespace larivex
