// A call to a small, trivially copyable callable (a lambda holding a member pointer or two),
// for the field and operation lists of the descriptions. Unlike std::function it makes one
// function per callable type and nothing else: no copy, destroy or type-query functions and
// no type name, which a description's hundreds of lambdas would otherwise each bring along.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace larivex {

template <class Signature>
class FieldThunk;

template <class R, class... Args>
class FieldThunk<R(Args...)> {
 public:
  // Room for a member function pointer, the largest thing a description's lambda holds.
  static constexpr std::size_t kCaptureBytes = 2 * sizeof(void*);

  FieldThunk() = default;

  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FieldThunk> &&
           std::is_invocable_r_v<R, const std::remove_cvref_t<F>&, Args...>)
      FieldThunk(F&& callable)  // NOLINT: converts like std::function
      : call_(&Call<std::remove_cvref_t<F>>) {
    using Callable = std::remove_cvref_t<F>;
    static_assert(
        std::is_trivially_copyable_v<Callable> && std::is_trivially_destructible_v<Callable>,
        "a field thunk holds only what copies as bytes (member pointers, pointers)");
    static_assert(sizeof(Callable) <= kCaptureBytes && alignof(Callable) <= alignof(void*),
                  "a field thunk's callable holds at most two pointers");
    ::new (static_cast<void*>(capture_)) Callable(std::forward<F>(callable));
  }

  explicit operator bool() const { return call_ != nullptr; }

  R operator()(Args... args) const { return call_(capture_, std::forward<Args>(args)...); }

 private:
  template <class Callable>
  static R Call(const unsigned char* capture, Args... args) {
    return (*std::launder(reinterpret_cast<const Callable*>(capture)))(std::forward<Args>(args)...);
  }

  alignas(void*) unsigned char capture_[kCaptureBytes] = {};
  R (*call_)(const unsigned char*, Args...) = nullptr;
};

}  // namespace larivex
