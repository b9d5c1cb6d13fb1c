// "campaign": the scripted merchant plays a whole seeded campaign on an engine
// of its own (the caller's session is left alone) and reports how it ended.
// With `replays` N it then replays the campaign's actions N times straight
// through the reducer, so a host can time the rules apart from the calls.
#include <cmath>

#include "api/autoplay/autoplayer.hpp"
#include "api/engine.hpp"

namespace qm {

void addCampaignCalls(CallTable& t) {
  t["campaign"] = [](Engine&, const Json& json) {
    Params p{json};
    auto seed = p.number("seed");
    if (!seed) return CallResult::fail(p.error);
    double replays = 0;
    if (const Json* r = p.field("replays"); r && !r->is_null()) {
      auto n = p.number("replays");
      if (!n || *n < 0 || *n > 1000 || *n != std::floor(*n))
        return CallResult::fail("The parameter replays must be a whole number from 0 to 1000.");
      replays = *n;
    }
    if (replays == 0) return CallResult::ok(toJson(playCampaign(*seed)));
    std::vector<Action> actions = campaignActions(*seed);
    double day = 0;
    for (double i = 0; i < replays; ++i) day = replayCampaign(*seed, actions).day;
    return CallResult::ok(Json{{"actions", actions.size()}, {"day", jsonNumber(day)}});
  };
}

}  // namespace qm
