// The boundary's JSON reader and writer must agree with the JSON library on
// what is JSON and on every byte written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "json/json.hpp"

namespace qm {
namespace {

// What the library makes of a text: its compact form, or "refused".
std::string libraryReading(const std::string& text) {
  // With no callback and exceptions off, the library marks a text it refuses as discarded instead
  // of throwing, so every sample, malformed or not, reduces to one comparable string.
  Json value = Json::parse(text, nullptr, false);
  // Compact, with no ASCII escaping, and invalid UTF-8 replaced rather than thrown on: the same
  // settings the write test checks dumpJson against.
  return value.is_discarded() ? "refused" : value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ourReading(const std::string& text) {
  Json value = parseJson(text);
  return value.is_discarded() ? "refused" : dumpJson(value);
}

// The mutation test draws its bases only from the first ten entries (next() % 10), so entries
// added after them are checked as they stand but never mutated.
const std::vector<std::string> SAMPLES = {
    R"({"id":3,"method":"session.dispatch","params":{"action":{"type":"trade","qty":10}}})",
    R"( [ 1 , -2 , 0 , -0 , 3.25 , 1e3 , 1E-2 , -1.5e+300 , 18446744073709551615 , 18446744073709551616 ] )",
    R"([-9223372036854775808, -9223372036854775809, 9007199254740993, 0.1, 123456789.125])",
    R"([0.30000000000000004, 2.675, 1.7976931348623157e308, 5e-324, 4.9e-325, -0.0, 0e999, 1e22, 1e23, 0.000123e-20])",
    R"([123456789012345.6, 1234567890123456.7, 9.999999999999999e22, 100.50, 3.0e-5, 1E+2, 0.1e1])",
    R"({"a":1,"b":2,"a":3})",
    R"("tab\there \"quoted\" back\\slash \/ \b\f\n\r \u0000 \u001f \u00e9 \u20AC \ud83d\ude00")",
    "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
    "\xef\xbb\xbf{\"bom\":true}",
    R"({"nested":{"list":[[],{},[{}],null,true,false]}})",
    "",
    " ",
    "01",
    "1.",
    ".5",
    "-",
    "1e",
    "+1",
    "1e400",
    "-1e400",
    "NaN",
    "[1,]",
    "{\"a\":1,}",
    "{\"a\" 1}",
    "{a:1}",
    "[1 2]",
    "\"unterminated",
    "\"raw\tcontrol\"",
    R"("\x")",
    R"("\u12")",
    R"("\ud800")",
    R"("\ud800\u0041")",
    R"("\udc00")",
    "\"\xc0\xaf\"",
    "\"\xed\xa0\x80\"",
    "\"\xf4\x90\x80\x80\"",
    "\"\xe2\x82\"",
    "\xef\xbb",
    "nul",
    "true false",
    "[\"a\"]]",
    "// comment\n1",
};

TEST(JsonText, ReadsAndWritesExactlyAsTheLibrary) {
  for (const std::string& text : SAMPLES) EXPECT_EQ(ourReading(text), libraryReading(text)) << text;
}

TEST(JsonText, AgreesWithTheLibraryOnMutatedRequests) {
  // Each sample, with bytes changed, dropped and repeated by a fixed sequence.
  std::uint32_t state = 12345;
  // A linear congruential step that wraps modulo 2^32 through unsigned overflow, so every run
  // makes the same edits and a failing text can be reproduced.
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  // Structural characters, digits, the letters of true, false and null, whitespace and a few
  // non-ASCII bytes, so edits yield near-valid tokens and invalid UTF-8 as well as noise.
  const std::string alphabet = "{}[]\",:\\0123456789.eE+-tfnul \t\xc3\xa9\xed\xbf";
  for (int round = 0; round < 20000; ++round) {
    std::string text = SAMPLES[next() % 10];
    // One to three edits, stopping once the text is empty, since the modulo by text.size() below
    // would then divide by zero.
    for (int edits = 1 + next() % 3; edits > 0 && !text.empty(); --edits) {
      std::size_t at = next() % text.size();
      switch (next() % 3) {
        case 0:
          text[at] = alphabet[next() % alphabet.size()];
          break;
        case 1:
          text.erase(at, 1);
          break;
        default:
          text.insert(at, 1, text[next() % text.size()]);
      }
    }
    ASSERT_EQ(ourReading(text), libraryReading(text)) << text;
  }
}

TEST(JsonText, ReadsDecimalsToTheSameDoubleAsTheLibrary) {
  std::uint32_t state = 777;
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 20000; ++round) {
    std::string text = next() % 2 ? "-" : "";
    text += std::to_string(next() % 100000);
    // to_string drops leading zeros, so a fraction draw of 5 writes .5 and a draw of 50 writes
    // .50, which covers trailing zeros too.
    text += "." + std::to_string(next() % 1000000000);
    // The cast makes the draw signed before subtracting, giving exponents from -30 to 29; a draw
    // of 7 appends e-23, where the unsigned value would have wrapped.
    if (next() % 3 == 0) text += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
    ASSERT_EQ(ourReading(text), libraryReading(text)) << text;
  }
}

TEST(JsonText, WritesInvalidTextWithTheReplacementCharacter) {
  Json value = Json::array({std::string("ok \xff bad \xc3"), std::string("\x01\x7f")});
  EXPECT_EQ(dumpJson(value), value.dump(-1, ' ', false, Json::error_handler_t::replace));
  EXPECT_EQ(dumpJson(value), "[\"ok \xef\xbf\xbd bad \xef\xbf\xbd\",\"\\u0001\x7f\"]");
}

TEST(JsonText, RefusesNestingDeeperThanAnyGameWithoutExhaustingTheStack) {
  std::string shallow = std::string(500, '[') + std::string(500, ']');
  EXPECT_FALSE(parseJson(shallow).is_discarded());
  std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  EXPECT_TRUE(parseJson(deep).is_discarded());
  EXPECT_TRUE(parseJson(std::string(1'000'000, '{')).is_discarded());
}

}  // namespace
}  // namespace qm
