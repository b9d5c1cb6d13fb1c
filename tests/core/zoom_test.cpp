// Interface zoom: the ladder of steps, the stored setting, the keys that
// change it wherever the focus is, and the calls a page makes.
#include <gtest/gtest.h>

#include "api/engine.hpp"
#include "runtime/zoom_rules.hpp"
#include "runtime_host.hpp"

namespace qm {
namespace {

using test::FakePage;

// The ladder is 80, 90, 100, 110, 125, 150, 175, 200. A step of 0 resets to 100. A value between
// steps moves to its neighbour in the chosen direction: 95 goes up to 100 and down to 90. A value
// outside the ladder goes to the nearest end whichever way it is stepped: 300 goes to 200 and 10
// goes to 80.
TEST(Zoom, StepsClimbTheLadderAndHoldAtItsEnds) {
  struct Case {
    double from;
    int by;
    double to;
  };
  for (const Case& c : {
           Case{100, 1, 110},
           Case{110, 1, 125},
           Case{175, 1, 200},
           Case{200, 1, 200},
           Case{100, -1, 90},
           Case{90, -1, 80},
           Case{80, -1, 80},
           Case{200, 0, 100},
           Case{80, 0, 100},
           Case{95, 1, 100},
           Case{95, -1, 90},  // between steps: to the neighbour
           Case{300, 1, 200},
           Case{300, -1, 200},
           Case{10, -1, 80},
           Case{10, 1, 80},
       })
    EXPECT_EQ(zoomStep(c.from, c.by), c.to) << c.from << " by " << c.by;
}

// A stored value is taken only when it is a JSON object whose numeric percent is exactly on the
// ladder; 80.0 counts as 80 and extra fields are ignored. Anything else, including a missing or
// empty text, reads as 100.
TEST(Zoom, OnlyAStoredStepIsRead) {
  struct Case {
    std::optional<std::string_view> stored;
    double percent;
  };
  for (const Case& c : {
           Case{std::nullopt, 100},
           Case{"", 100},
           Case{"not json", 100},
           Case{"[125]", 100},
           Case{"{}", 100},
           Case{R"({"percent":"125"})", 100},
           Case{R"({"percent":130})", 100},
           Case{R"({"percent":1e400})", 100},
           Case{R"({"percent":-80})", 100},
           Case{R"({"percent":125})", 125},
           Case{R"({"percent":80.0})", 80},
           Case{R"({"percent":200,"other":1})", 200},
       })
    EXPECT_EQ(readZoom(c.stored), c.percent) << c.stored.value_or("(nothing)");
  EXPECT_EQ(zoomText(150), R"({"percent":150})");
  EXPECT_EQ(readZoom(zoomText(175)), 175);
}

// The keys = and + zoom in, - and _ zoom out, and 0 resets, with Ctrl or Cmd, whatever element has
// the focus, even a number input. Adding Alt, giving no modifier, or pressing another digit is not
// a zoom.
TEST(Zoom, KeysWithCtrlOrCmdWorkWhateverHasTheFocus) {
  struct Case {
    KeyPress press;
    std::optional<int> by;  // nothing: not a zoom key
  };
  for (const Case& c : {
           Case{{.key = "=", .ctrl = true}, 1},
           Case{{.key = "+", .ctrl = true, .focus = "INPUT", .focusType = "number"}, 1},
           Case{{.key = "-", .ctrl = true, .focus = "BUTTON"}, -1},
           Case{{.key = "_", .ctrl = true}, -1},
           Case{{.key = "0", .meta = true, .focus = "TEXTAREA"}, 0},
           Case{{.key = "="}, std::nullopt},
           Case{{.key = "-", .focus = "BODY"}, std::nullopt},
           Case{{.key = "0", .ctrl = true, .alt = true}, std::nullopt},
           Case{{.key = "9", .ctrl = true}, std::nullopt},
       }) {
    KeyCommand command = keyCommand(c.press);
    EXPECT_EQ(command.kind == KeyCommand::Kind::zoom, c.by.has_value()) << c.press.key;
    if (c.by) {
      EXPECT_EQ(command.zoomBy, *c.by) << c.press.key;
      EXPECT_TRUE(command.preventDefault) << "the browser must not zoom as well";
    }
  }
}

// Only the first reading applies; the second records 175 again rather than 80. After start, the
// second = at 200 is still recorded and stored even though it holds at the top step.
TEST(Zoom, ReadOnceFromStorageThenChangedByKeysAndStored) {
  FakePage page;
  page.storage[std::string(ZOOM_KEY)] = R"({"percent":175})";
  page.perform(page.runtime.readZoom(page.stored(ZOOM_KEY)));
  page.perform(page.runtime.readZoom(R"({"percent":80})"));  // a second reading keeps what is in force
  EXPECT_EQ(page.zooms, (std::vector<double>{175, 175}));

  page.start();
  page.press("=", "INPUT", true);
  page.press("=", "BUTTON", true);
  EXPECT_EQ(page.zooms.back(), 200);
  EXPECT_EQ(page.stored(ZOOM_KEY), R"({"percent":200})");
  page.press("0", "BODY", true);
  EXPECT_EQ(page.zooms, (std::vector<double>{175, 175, 200, 200, 100}));
  EXPECT_EQ(page.stored(ZOOM_KEY), R"({"percent":100})");
  page.press("-", "BODY");  // without Ctrl it is no zoom key
  EXPECT_EQ(page.zooms.size(), 5U);
}

// zoom.start applies the stored step without saving, while zoom.set saves before applying. Steps
// that are off the ladder or not whole, wrongly typed values, and empty params all give an error.
TEST(Zoom, CallsSetAStepAndRefuseAnythingElse) {
  Engine engine;
  auto call = [&engine](std::string_view method, std::string_view params) {
    return engine.handleText(R"({"id":1,"method":")" + std::string(method) + R"(","params":)" + std::string(params) +
                             "}");
  };
  EXPECT_EQ(call("zoom.start", R"({"stored":"{\"percent\":90}"})"),
            R"({"id":1,"result":{"effects":[{"type":"zoom","percent":90}]}})");
  EXPECT_EQ(call("zoom.set", R"({"by":1})"),
            R"({"id":1,"result":{"effects":[{"type":"save","key":"quaymark.zoom.v1","value":"{\"percent\":100}"},)"
            R"({"type":"zoom","percent":100}]}})");
  EXPECT_EQ(call("zoom.set", R"({"percent":150})"),
            R"({"id":1,"result":{"effects":[{"type":"save","key":"quaymark.zoom.v1","value":"{\"percent\":150}"},)"
            R"({"type":"zoom","percent":150}]}})");
  for (std::string_view bad : {R"({"percent":130})", R"({"percent":"150"})", R"({"by":2})", R"({})", R"({"by":0.5})"})
    EXPECT_NE(call("zoom.set", bad).find(R"("error")"), std::string::npos) << bad;
  // The reported percent is the last one set, 150.
  EXPECT_EQ(call("zoom.settings", "{}"),
            R"({"id":1,"result":{"percent":150,"steps":[80,90,100,110,125,150,175,200],"actual":100}})");
  EXPECT_NE(call("runtime.storageKeys", "{}").find(R"("zoom":"quaymark.zoom.v1")"), std::string::npos);
}

}  // namespace
}  // namespace qm
