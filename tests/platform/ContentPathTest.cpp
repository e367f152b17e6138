// The content-path rule that the checker and the browser share: plain relative paths pass,
// anything that leaves the folder or could be read as URL or markup syntax is refused, and the
// refusal says which part of the rule was broken.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/ContentPath.h"

namespace larivex {
namespace {

enum class Verdict { Plain, NotRelative, NotPlainText };

TEST(ContentPath, PlainRelativePathsOnly) {
  struct Case {
    std::string path;
    Verdict verdict;
  };
  const Case cases[] = {
      {"images/foods/apel.png", Verdict::Plain},
      {"images/nasi goreng.png", Verdict::Plain},
      {"images/kue_ulang-tahun.webp", Verdict::Plain},
      {"gambar/\xC3\xA9"
       "clair.png",
       Verdict::Plain},
      {"a..b.png", Verdict::Plain},
      {"", Verdict::NotRelative},
      {"/etc/passwd", Verdict::NotRelative},
      {"../secret.png", Verdict::NotRelative},
      {"images/../../x.png", Verdict::NotRelative},
      {"./images/a.png", Verdict::NotRelative},
      {"images//a.png", Verdict::NotRelative},
      {"images/", Verdict::NotRelative},
      {"images\\a.png", Verdict::NotRelative},
      {"https://example.invalid/a.png", Verdict::NotRelative},
      {"https:/example.invalid/a.png", Verdict::NotPlainText},
      {"a.png\") ; background: url(\"x", Verdict::NotPlainText},
      {"a'.png", Verdict::NotPlainText},
      {"a(1).png", Verdict::NotPlainText},
      {"a\nb.png", Verdict::NotPlainText},
      {"a.png?x=1", Verdict::NotPlainText},
      {"a.png#x", Verdict::NotPlainText},
      {"a%2e%2e.png", Verdict::NotPlainText},
      {std::string("a\0b.png", 7), Verdict::NotPlainText},
  };
  for (const Case& c : cases) {
    const std::string problem(ContentPathProblem(c.path));
    switch (c.verdict) {
      case Verdict::Plain:
        EXPECT_EQ(problem, "") << c.path;
        EXPECT_TRUE(IsContentPath(c.path)) << c.path;
        break;
      case Verdict::NotRelative:
        EXPECT_EQ(problem, "must be relative to the content folder, with '/' between folders")
            << c.path;
        EXPECT_FALSE(IsContentPath(c.path)) << c.path;
        break;
      case Verdict::NotPlainText:
        EXPECT_EQ(problem,
                  "may hold only letters, digits, spaces, '.', '_' and '-' between its '/'")
            << c.path;
        EXPECT_FALSE(IsContentPath(c.path)) << c.path;
        break;
    }
  }
}

}  // namespace
}  // namespace larivex
