#pragma once
// The save's JSON text, kept up to date field by field: after a change only
// the fields that differ from the game before are written again, so saving
// after every action costs a fraction of writing the whole game.
#include <array>
#include <bitset>
#include <string>
#include <string_view>

#include "state/save_format.hpp"

namespace qm {

using FieldSet = std::bitset<STATE_FIELD_COUNT>;

class SaveText {
 public:
  // Brings the text up to `game`. `before` is the game the text describes
  // now; without it (or after forget()) every field is written afresh.
  // Returns the fields whose text changed.
  FieldSet update(const GameState& game, const GameState* before);
  // The next update writes every field: the game changed out of sight.
  void forget() { known_ = false; }
  bool known() const { return known_; }

  // The whole save: {"v":2,...}, exactly as writing the game at once gives.
  const std::string& text() const { return text_; }
  // One field as it stands in the save: "name":value.
  const std::string& part(std::size_t field) const { return parts_[field]; }

 private:
  std::array<std::string, STATE_FIELD_COUNT> parts_;
  std::string text_;
  bool known_ = false;
};

}  // namespace qm
