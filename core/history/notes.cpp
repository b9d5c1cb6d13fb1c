/*
 * Each thread keeps its innermost open RuleNotes. Closing one reopens the one around it, and notes
 * made while none is open are dropped.
 */
#include "history/notes.hpp"

namespace qm {

namespace {
thread_local RuleNotes* open = nullptr;
}  // namespace

RuleNotes::RuleNotes() : outer_(open) { open = this; }
RuleNotes::~RuleNotes() { open = outer_; }

void noteSale(SaleNote note) {
  if (open) open->sales.push_back(std::move(note));
}

void noteLoss(LossNote note) {
  if (open) open->losses.push_back(std::move(note));
}

}  // namespace qm
