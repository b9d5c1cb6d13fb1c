#pragma once
// What the rules tell the voyage's history as they run: each sale and each
// loss at sea. The rules stay pure functions of the game; while a RuleNotes is
// open (the runtime opens one around an action) they also note here what
// neither the game before nor after shows, such as the gold a sale brought
// when a tick sells for several route ships at once.
#include <string>
#include <vector>

#include "state/records.hpp"

namespace qm {

struct SaleNote {
  std::string shipId;  // empty for the Kontor or a dock
  GoodId good = GoodId::silk;
  PortId port = PortId::lumeth;
  double qty = 0;
  double net = 0;   // gold received
  double cost = 0;  // what those units cost to buy
};

struct LossNote {
  HazardKind kind = HazardKind::storm;
  std::string shipName;
  double units = 0;
  double loss = 0;  // gold: the cargo's cost and any toll or repair
};

// Opened on one thread at a time; the innermost open one takes the notes.
class RuleNotes {
 public:
  RuleNotes();
  ~RuleNotes();
  RuleNotes(const RuleNotes&) = delete;
  RuleNotes& operator=(const RuleNotes&) = delete;

  std::vector<SaleNote> sales;
  std::vector<LossNote> losses;

 private:
  RuleNotes* outer_;
};

void noteSale(SaleNote note);
void noteLoss(LossNote note);

}  // namespace qm
