#pragma once
// Desk calls: what one screen shows, in one answer. Each screen's desk gathers
// the quotes, checks and names the rules give, so that the pages compute none.
#include <string>

#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"

namespace qm {

void addBankDeskCalls(CallTable& table);
void addInsurerDeskCalls(CallTable& table);
void addDecreeDeskCalls(CallTable& table);
void addLedgerDeskCalls(CallTable& table);

// {id, name} of a port, as every desk names one.
inline Json portJson(PortId at) { return Json{{"id", std::string(port(at).id)}, {"name", std::string(port(at).name)}}; }

}  // namespace qm
