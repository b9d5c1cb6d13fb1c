#pragma once
// A value shared between copies of a game until one of them changes it, for
// the large tables most actions only read: copying a game then copies a
// pointer, not the table.
#include <memory>

namespace qm {

template <class T>
class SharedValue {
 public:
  const T& operator*() const { return value_ ? *value_ : empty(); }
  const T* operator->() const { return &**this; }

  // The value for changing: this copy's own, cloned first if another copy
  // still shares it.
  T& edit() {
    if (!value_)
      value_ = std::make_shared<T>();
    else if (value_.use_count() > 1)
      value_ = std::make_shared<T>(*value_);
    return *value_;
  }

  friend bool operator==(const SharedValue& a, const SharedValue& b) { return a.value_ == b.value_ || *a == *b; }

 private:
  static const T& empty() {
    static const T EMPTY{};
    return EMPTY;
  }

  std::shared_ptr<T> value_;
};

}  // namespace qm
