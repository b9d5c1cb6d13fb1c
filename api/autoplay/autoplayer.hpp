#pragma once
// A scripted merchant that plays whole campaigns through the engine's public
// JSON calls only: it founds a home, trades on simple profitable runs,
// answers every event and decree, builds, insures, borrows and buys ships.
#include <functional>
#include <string>

#include <vector>

#include "actions/action.hpp"
#include "json/json.hpp"

namespace qm {

struct CampaignSummary {
  double seed = 0;
  double day = 0;
  std::string status;
  std::string lossReason;
  double wealth = 0;
  int rank = 0;  // the house's place on the ledger, 1 to 4
  int ships = 0;
  int calls = 0;                // engine calls the campaign took
  std::string checksum;         // of the final game's save text, to compare builds
  std::string historyChecksum;  // of the voyage's chronicle and records at the end
};

using EngineCall = std::function<std::string(const std::string& request)>;
// Told what the merchant does, a line at a time, for following a campaign.
using CampaignTrace = std::function<void(const std::string& line)>;

// Plays one campaign with the given seed to its end (won, lost or ended).
CampaignSummary playCampaign(const EngineCall& call, double seed, const CampaignTrace& trace = {});
// The same on a fresh engine of its own.
CampaignSummary playCampaign(double seed, const CampaignTrace& trace = {});

// Every action the merchant dispatched in one campaign, in order, and the
// same campaign replayed from them straight through the reducer: the rules'
// own share of a campaign, without the call boundary.
std::vector<Action> campaignActions(double seed);
GameState replayCampaign(double seed, const std::vector<Action>& actions);

Json toJson(const CampaignSummary& summary);
std::string summaryLine(const CampaignSummary& summary);

}  // namespace qm
