// A colour as four 32-bit floats red, green, blue, alpha, normally 0..1.
// Channels above 1 are kept as given; a back end clamps them only when it shows them.
#pragma once

namespace larivex {

struct Colour {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(const Colour& x, const Colour& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

}  // namespace larivex
