#pragma once
// An immutable text shared between copies of a game. The news log is copied
// with every action; sharing its texts makes that copy a count increment
// instead of forty string copies.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace qm {

class SharedText {
 public:
  SharedText() : text_(emptyText()) {}
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}

  operator const std::string&() const { return *text_; }
  const std::string& str() const { return *text_; }
  bool empty() const { return text_->empty(); }
  bool starts_with(std::string_view prefix) const { return text_->starts_with(prefix); }
  std::size_t find(std::string_view part) const { return text_->find(part); }

  friend bool operator==(const SharedText& a, const SharedText& b) { return *a.text_ == *b.text_; }
  friend bool operator==(const SharedText& a, const std::string& b) { return *a.text_ == b; }
  friend bool operator==(const SharedText& a, const char* b) { return *a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& t) { return out << *t.text_; }

 private:
  static const std::shared_ptr<const std::string>& emptyText() {
    static const auto EMPTY = std::make_shared<const std::string>();
    return EMPTY;
  }
  std::shared_ptr<const std::string> text_;
};

}  // namespace qm
