// The play server's reading of a request on any bytes: the head parser, the decoding of the
// target (also one written as a whole address) to a path below the folder, and the Range field
// against files of several sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/larivex/HttpRequest.h"
#include "fuzz/FuzzSupport.h"

namespace {

using larivex::fuzz::Require;

void CheckPath(std::string_view target) {
  std::string raw, decoded;
  if (!larivex::http::DecodeTargetPath(target, raw, decoded)) return;
  // A decoded path stays below the folder and names no dotfile.
  Require(!decoded.empty() && decoded[0] == '/');
  Require(decoded.find('\0') == std::string::npos);
  Require(decoded.find('\\') == std::string::npos);
  Require(decoded.find("//") == std::string::npos);
  Require(!larivex::http::HasDotSegment(decoded));
  Require(raw.find('?') == std::string::npos);
}

// A target written as a whole address names its path, which meets the same checks.
void CheckTarget(std::string_view target) {
  std::string authority, originForm;
  if (larivex::http::SplitAbsoluteForm(target, authority, originForm) ==
      larivex::http::AbsoluteForm::kSplit) {
    Require(!authority.empty() && authority.find('@') == std::string::npos);
    Require(!originForm.empty() && originForm[0] == '/');
    CheckPath(originForm);
  }
  CheckPath(target);
}

void CheckRange(std::string_view field) {
  for (uint64_t size : {uint64_t{0}, uint64_t{1}, uint64_t{256}, uint64_t{1} << 40}) {
    uint64_t first = 0, count = 0;
    if (larivex::http::ParseRange(field, size, first, count) == larivex::http::RangeAnswer::kPart) {
      Require(count > 0 && first < size && count <= size - first);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  larivex::http::RequestHead head;
  size_t length = 0;
  const larivex::http::HeadStatus status = larivex::http::ParseHead(bytes, head, length, 4096);
  if (status == larivex::http::HeadStatus::kComplete) {
    Require(length <= bytes.size() && length <= 4096);
    Require(!head.method.empty() && !head.target.empty());
    CheckTarget(head.target);
    if (const std::string* range = head.Find("Range")) CheckRange(*range);
  }
  // The same bytes as a target and as a Range field on their own.
  CheckTarget(bytes);
  CheckRange(bytes);
  return 0;
}
