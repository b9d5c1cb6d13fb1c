#pragma once
// A list shared between copies of a game until one of them changes it. The
// news log is read on every action but written only a few times a day, so
// copying a game shares the log instead of copying forty entries.
#include <memory>
#include <vector>

namespace qm {

template <class T>
class SharedList {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;  // read-only outside edit()

  SharedList() = default;
  SharedList(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}

  const_iterator begin() const { return view().begin(); }
  const_iterator end() const { return view().end(); }
  std::size_t size() const { return view().size(); }
  bool empty() const { return view().empty(); }
  const T& operator[](std::size_t i) const { return view()[i]; }
  const T& front() const { return view().front(); }
  const T& back() const { return view().back(); }

  void push_back(T item) { edit().push_back(std::move(item)); }

  // The list for changing: this copy's own, cloned first if another copy
  // still shares it.
  std::vector<T>& edit() {
    if (!items_)
      items_ = std::make_shared<std::vector<T>>();
    else if (items_.use_count() > 1)
      items_ = std::make_shared<std::vector<T>>(*items_);
    return *items_;
  }

  friend bool operator==(const SharedList& a, const SharedList& b) {
    return a.items_ == b.items_ || a.view() == b.view();
  }

 private:
  const std::vector<T>& view() const {
    static const std::vector<T> EMPTY;
    return items_ ? *items_ : EMPTY;
  }

  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace qm
