// "campaign": the scripted merchant plays a whole seeded campaign on an engine
// of its own (the caller's session is left alone) and reports how it ended.
#include "api/autoplay/autoplayer.hpp"
#include "api/engine.hpp"

namespace qm {

void addCampaignCalls(CallTable& t) {
  t["campaign"] = [](Engine&, const Json& json) {
    Params p{json};
    auto seed = p.number("seed");
    if (!seed) return CallResult::fail(p.error);
    return CallResult::ok(toJson(playCampaign(*seed)));
  };
}

}  // namespace qm
