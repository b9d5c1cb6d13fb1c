// The boundary's JSON text reader and writer. Text input must be read exactly
// as the library reads it (accepted or refused alike, the same value), written
// back byte for byte as the library writes it, and read again to the same
// text. A leading byte of 0xFF turns the rest into a built value instead
// (numbers of every bit pattern, strings of any bytes), whose written text
// must read back to the same numbers and strings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "support/watch.hpp"

using qm::Json;
using qm::fuzz::fail;
using qm::fuzz::watched;

namespace {

std::size_t depthOf(const Json& v) {
  std::size_t deepest = 0;
  if (v.is_structured())
    for (const Json& item : v) deepest = std::max(deepest, depthOf(item));
  return v.is_structured() ? deepest + 1 : 0;
}

std::string libraryText(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

void checkText(std::string_view text) {
  Json ours = watched("parseJson", [&] { return qm::parseJson(text); });
  // The library's reader stops at a NUL byte as at the end of the text; a NUL
  // is never JSON, so the boundary refuses it wherever it stands.
  if (text.find('\0') != std::string_view::npos) {
    if (!ours.is_discarded()) fail("parseJson reads text with a NUL byte");
    return;
  }
  Json theirs = Json::parse(text.begin(), text.end(), nullptr, false);
  if (ours.is_discarded()) {
    // Only nesting deeper than any game is refused where the library reads on.
    if (!theirs.is_discarded() && depthOf(theirs) <= 512) fail("parseJson refuses text the library reads");
    return;
  }
  if (theirs.is_discarded()) fail("parseJson reads text the library refuses");
  if (ours != theirs) fail("parseJson reads a different value from the library's");
  std::string written = watched("dumpJson", [&] { return qm::dumpJson(ours); });
  if (written != libraryText(theirs)) fail("dumpJson writes other bytes than the library:\n" + written);
  Json again = qm::parseJson(written);
  if (again.is_discarded() || qm::dumpJson(again) != written) fail("written text does not read back as itself");
}

// A small stack machine over the input bytes builds a value the text reader
// could never make: any double, any string bytes, numbers as the save writes them.
class Builder {
 public:
  Builder(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  Json value(int depth) {
    switch (depth > 8 ? 0 : byte() % 6) {
      case 0:
        return Json(real());
      case 1:
        return qm::jsonNumber(real());
      case 2:
        return Json(text());
      case 3: {
        Json list = Json::array();
        for (int n = byte() % 5; n > 0 && at_ < end_; --n) list.push_back(value(depth + 1));
        return list;
      }
      case 4: {
        Json record = Json::object();
        for (int n = byte() % 5; n > 0 && at_ < end_; --n) record[key()] = value(depth + 1);
        return record;
      }
      default:
        return Json(static_cast<std::int64_t>(bits()));
    }
  }

 private:
  std::uint8_t byte() { return at_ < end_ ? *at_++ : 0; }

  std::uint64_t bits() {
    std::uint64_t out = 0;
    for (int i = 0; i < 8; ++i) out = out << 8 | byte();
    return out;
  }

  double real() {
    std::uint64_t pattern = bits();
    double d;
    std::memcpy(&d, &pattern, sizeof d);
    return d;
  }

  std::string text() {
    std::string s;
    for (int n = byte() % 12; n > 0; --n) s.push_back(static_cast<char>(byte()));
    return s;
  }

  // Keys stay ASCII: two keys the writer's UTF-8 repair made equal would
  // rightly read back as one.
  std::string key() {
    std::string s = text();
    for (char& c : s) c = static_cast<char>(c & 0x7F);
    return s;
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

// The library's strict writer throws on exactly the strings that are not UTF-8.
bool validUtf8(const std::string& s) {
  try {
    (void)Json(s).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// Numbers and clean strings of the built value must come back as they were.
void compare(const Json& built, const Json& read) {
  switch (built.type()) {
    case Json::value_t::number_float: {
      double d = built.get<double>();
      if (!std::isfinite(d)) {
        if (!read.is_null()) fail("a number that is not finite is not written as null");
      } else if (!read.is_number_float() || std::memcmp(&d, &read.get_ref<const double&>(), sizeof d) != 0) {
        fail("a double does not read back bit for bit: " + qm::dumpJson(built));
      }
      return;
    }
    case Json::value_t::string:
      if (validUtf8(built.get_ref<const std::string&>()) && built != read) fail("a string does not read back");
      return;
    case Json::value_t::array:
    case Json::value_t::object: {
      if (read.type() != built.type() || read.size() != built.size()) fail("a list or record changes shape");
      auto b = built.begin();
      auto r = read.begin();
      for (; b != built.end(); ++b, ++r) compare(*b, *r);
      return;
    }
    default:
      if (built != read) fail("a value does not read back: " + qm::dumpJson(built));
  }
}

void checkBuilt(const std::uint8_t* data, std::size_t size) {
  Json built = Builder(data, size).value(0);
  std::string written = watched("dumpJson", [&] { return qm::dumpJson(built); });
  if (written != libraryText(built)) fail("dumpJson writes other bytes than the library:\n" + written);
  Json read = qm::parseJson(written);
  if (read.is_discarded()) fail("dumpJson writes text that does not read:\n" + written);
  if (qm::dumpJson(read) != written) fail("written text does not read back as itself");
  compare(built, read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 0xFF)
    checkBuilt(data + 1, size - 1);
  else
    checkText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
