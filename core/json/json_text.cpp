// JSON text in and out for the engine's boundary. Every call crosses it twice,
// so this reads and writes text in one pass with no token buffers, building
// and walking the library's own values. It accepts exactly the strict JSON the
// library's parser accepts and writes byte for byte what its serialiser
// writes; a string that is not valid UTF-8 is left to the library's own
// replacement rule.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace qm {

namespace {

// Deeper nesting than any game or request has; refusing it keeps a hostile
// text from exhausting the stack.
constexpr int MAX_DEPTH = 512;

// The length of the UTF-8 sequence of two to four bytes at `at`, checked
// against the standard's ranges; 0 when it is not one.
std::size_t utf8Sequence(const char* at, const char* end) {
  auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(at[i]); };
  auto cont = [&](std::ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return at + i < end && byte(i) >= lo && byte(i) <= hi;
  };
  unsigned lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
  if (lead == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (lead == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (lead == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (lead >= 0xF1 && lead <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (lead == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

bool validUtf8(const std::string& s) {
  const char* end = s.data() + s.size();
  for (const char* at = s.data(); at < end;) {
    if (static_cast<unsigned char>(*at) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = utf8Sequence(at, end);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

class TextReader {
 public:
  explicit TextReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool document(Json& out) {
    // A byte-order mark may lead the text, as the library allows.
    if (end_ - at_ >= 1 && static_cast<unsigned char>(*at_) == 0xEF) {
      if (end_ - at_ < 3 || static_cast<unsigned char>(at_[1]) != 0xBB || static_cast<unsigned char>(at_[2]) != 0xBF)
        return false;
      at_ += 3;
    }
    skipSpace();
    if (!value(out, 0)) return false;
    skipSpace();
    return at_ == end_;
  }

 private:
  void skipSpace() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool value(Json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"': {
        std::string text;
        if (!string(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        out = true;
        return literal("true");
      case 'f':
        out = false;
        return literal("false");
      case 'n':
        out = nullptr;
        return literal("null");
      default:
        return number(out);
    }
  }

  bool object(Json& out, int depth) {
    if (depth > MAX_DEPTH) return false;
    ++at_;
    out = Json::object();
    skipSpace();
    if (at_ < end_ && *at_ == '}') return ++at_, true;
    // Room for a request's or a record's few members without regrowing.
    out.get_ref<Json::object_t&>().reserve(4);
    std::string key;
    while (true) {
      if (at_ == end_ || *at_ != '"' || !string(key)) return false;
      skipSpace();
      if (at_ == end_ || *at_ != ':') return false;
      ++at_;
      skipSpace();
      // A repeated key keeps its first place and takes the last value.
      if (!value(out[key], depth)) return false;
      skipSpace();
      if (at_ == end_) return false;
      if (*at_ == '}') return ++at_, true;
      if (*at_ != ',') return false;
      ++at_;
      skipSpace();
    }
  }

  bool array(Json& out, int depth) {
    if (depth > MAX_DEPTH) return false;
    ++at_;
    out = Json::array();
    skipSpace();
    if (at_ < end_ && *at_ == ']') return ++at_, true;
    auto& items = out.get_ref<Json::array_t&>();
    while (true) {
      if (!value(items.emplace_back(), depth)) return false;
      skipSpace();
      if (at_ == end_) return false;
      if (*at_ == ']') return ++at_, true;
      if (*at_ != ',') return false;
      ++at_;
      skipSpace();
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  bool number(Json& out) {
    const char* start = at_;
    bool negative = at_ < end_ && *at_ == '-';
    if (negative) ++at_;
    if (at_ == end_ || !digit(*at_)) return false;
    if (*at_ == '0')
      ++at_;
    else
      while (at_ < end_ && digit(*at_)) ++at_;
    bool whole = true;
    if (at_ < end_ && *at_ == '.') {
      whole = false;
      ++at_;
      if (at_ == end_ || !digit(*at_)) return false;
      while (at_ < end_ && digit(*at_)) ++at_;
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !digit(*at_)) return false;
      while (at_ < end_ && digit(*at_)) ++at_;
    }
    // Whole numbers are kept as integers (unsigned unless negative) while
    // they fit, as the library does; the rest, and overflow, as doubles.
    if (whole) {
      if (negative) {
        std::int64_t v = 0;
        if (std::from_chars(start, at_, v).ec == std::errc()) return out = v, true;
      } else {
        std::uint64_t v = 0;
        if (std::from_chars(start, at_, v).ec == std::errc()) return out = v, true;
      }
    }
    double v = 0;
    if (!exactDecimal(start, at_, v)) {
      std::string token(start, at_);
      v = std::strtod(token.c_str(), nullptr);
    }
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
  }

  // A decimal of at most 15 significant digits times a power of ten up to
  // 22 is one exact division or multiplication of two exact doubles, so it
  // rounds exactly as strtod would; strtod is slow in WebAssembly.
  static bool exactDecimal(const char* at, const char* end, double& out) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    bool negative = *at == '-';
    if (negative) ++at;
    std::uint64_t mantissa = 0;
    int significant = 0, scale = 0;
    bool fraction = false;
    for (; at < end && *at != 'e' && *at != 'E'; ++at) {
      if (*at == '.') {
        fraction = true;
        continue;
      }
      if (significant > 0 || *at != '0') {
        if (++significant > 15) return false;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
      }
      if (fraction) --scale;
    }
    if (at < end) {
      ++at;  // the exponent's 'e'
      bool down = *at == '-';
      if (*at == '+' || *at == '-') ++at;
      int exponent = 0;
      for (; at < end; ++at) {
        if (exponent > 1000) return false;
        exponent = exponent * 10 + (*at - '0');
      }
      scale += down ? -exponent : exponent;
    }
    if (scale < -22 || scale > 22) return false;
    double value = static_cast<double>(mantissa);
    value = scale < 0 ? value / POWERS[-scale] : value * POWERS[scale];
    out = negative ? -value : value;
    return true;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hexadecimal digits after "\u"; -1 when they are not.
  int codeUnit() {
    if (end_ - at_ < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      int d = hexDigit(at_[i]);
      if (d < 0) return -1;
      unit = unit * 16 + d;
    }
    at_ += 4;
    return unit;
  }

  static void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }

  bool escape(std::string& out) {
    if (at_ == end_) return false;
    char c = *at_++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out.push_back(c);
        return true;
      case 'b':
        out.push_back('\b');
        return true;
      case 'f':
        out.push_back('\f');
        return true;
      case 'n':
        out.push_back('\n');
        return true;
      case 'r':
        out.push_back('\r');
        return true;
      case 't':
        out.push_back('\t');
        return true;
      case 'u': {
        int unit = codeUnit();
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        std::uint32_t cp = static_cast<std::uint32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          // A high surrogate must be followed by its low half.
          if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
          at_ += 2;
          int low = codeUnit();
          if (low < 0xDC00 || low > 0xDFFF) return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<std::uint32_t>(low - 0xDC00);
        }
        appendUtf8(out, cp);
        return true;
      }
      default:
        return false;
    }
  }

  bool string(std::string& out) {
    ++at_;  // the opening quote
    out.clear();
    while (true) {
      // Copy the plain run up to the next quote, escape, control or non-ASCII byte.
      const char* run = at_;
      while (at_ < end_) {
        unsigned char c = static_cast<unsigned char>(*at_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++at_;
      }
      out.append(run, static_cast<std::size_t>(at_ - run));
      if (at_ == end_) return false;
      unsigned char c = static_cast<unsigned char>(*at_);
      if (c == '"') return ++at_, true;
      if (c < 0x20) return false;
      if (c == '\\') {
        ++at_;
        if (!escape(out)) return false;
      } else {
        std::size_t length = utf8Sequence(at_, end_);
        if (length == 0) return false;
        out.append(at_, length);
        at_ += length;
      }
    }
  }

  const char* at_;
  const char* end_;
};

class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}

  void value(const Json& v) {
    switch (v.type()) {
      case Json::value_t::object: {
        const auto& members = v.get_ref<const Json::object_t&>();
        out_.push_back('{');
        bool first = true;
        for (const auto& [key, member] : members) {
          if (!first) out_.push_back(',');
          first = false;
          string(key);
          out_.push_back(':');
          value(member);
        }
        out_.push_back('}');
        return;
      }
      case Json::value_t::array: {
        out_.push_back('[');
        bool first = true;
        for (const Json& item : v.get_ref<const Json::array_t&>()) {
          if (!first) out_.push_back(',');
          first = false;
          value(item);
        }
        out_.push_back(']');
        return;
      }
      case Json::value_t::string:
        return string(v.get_ref<const std::string&>());
      case Json::value_t::boolean:
        out_.append(v.get<bool>() ? "true" : "false");
        return;
      case Json::value_t::null:
        out_.append("null");
        return;
      case Json::value_t::number_integer:
        return integer(v.get<std::int64_t>());
      case Json::value_t::number_unsigned:
        return integer(v.get<std::uint64_t>());
      case Json::value_t::number_float:
        return real(v.get<double>());
      default:
        // Binary and discarded values never reach the boundary; the library
        // writes them as it always has.
        out_.append(v.dump(-1, ' ', false, Json::error_handler_t::replace));
        return;
    }
  }

 private:
  template <typename Integer>
  void integer(Integer n) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out_.append(buffer, result.ptr);
  }

  void real(double x) {
    if (!std::isfinite(x)) return void(out_.append("null"));
    // The library's own shortest round-trip form, so saves read back exactly.
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, x);
    out_.append(buffer, end);
  }

  void string(const std::string& s) {
    // Plain ASCII with nothing to escape is by far the common case.
    bool plain = true;
    bool ascii = true;
    for (unsigned char c : s) {
      if (c >= 0x80) ascii = false;
      if (c < 0x20 || c == '"' || c == '\\') plain = false;
    }
    if (!ascii && !validUtf8(s)) return void(out_.append(Json(s).dump(-1, ' ', false, Json::error_handler_t::replace)));
    out_.push_back('"');
    if (plain) {
      out_.append(s);
    } else {
      for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
          case '"':
            out_.append("\\\"");
            break;
          case '\\':
            out_.append("\\\\");
            break;
          case '\b':
            out_.append("\\b");
            break;
          case '\f':
            out_.append("\\f");
            break;
          case '\n':
            out_.append("\\n");
            break;
          case '\r':
            out_.append("\\r");
            break;
          case '\t':
            out_.append("\\t");
            break;
          default:
            if (c < 0x20) {
              static constexpr char HEX[] = "0123456789abcdef";
              out_.append("\\u00");
              out_.push_back(HEX[c >> 4]);
              out_.push_back(HEX[c & 0xF]);
            } else {
              out_.push_back(ch);
            }
        }
      }
    }
    out_.push_back('"');
  }

  std::string& out_;
};

}  // namespace

Json parseJson(std::string_view text) {
  Json out;
  if (!TextReader(text).document(out)) return Json(Json::value_t::discarded);
  return out;
}

std::string dumpJson(const Json& value) {
  std::string out;
  appendJson(out, value);
  return out;
}

void appendJson(std::string& out, const Json& value) { TextWriter(out).value(value); }

}  // namespace qm
