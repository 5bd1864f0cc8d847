// One move-only owner for every kind of handle. A traits type names the
// handle type, its "nothing owned" value and how to release it:
//
//   struct Traits {
//     using Type = ...;
//     static Type Invalid() noexcept;
//     static void Close(Type value) noexcept;
//   };
#pragma once

#include <utility>

namespace korvane {

template <class Traits>
class UniqueResource {
 public:
  using Type = typename Traits::Type;

  UniqueResource() noexcept : value_(Traits::Invalid()) {}
  explicit UniqueResource(Type value) noexcept : value_(value) {}
  UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  ~UniqueResource() { reset(); }

  Type get() const noexcept { return value_; }
  explicit operator bool() const noexcept { return value_ != Traits::Invalid(); }

  // Gives up ownership without releasing.
  Type release() noexcept { return std::exchange(value_, Traits::Invalid()); }

  // Releases what is owned and takes `value` instead.
  void reset(Type value = Traits::Invalid()) noexcept {
    const Type old = std::exchange(value_, value);
    if (old != Traits::Invalid()) Traits::Close(old);
  }

  // Releases what is owned and lends the slot to a function that returns a
  // new handle through an out-parameter.
  Type* put() noexcept {
    reset();
    return &value_;
  }

 private:
  Type value_;
};

}  // namespace korvane
