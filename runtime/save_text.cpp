/*
 * Keeps the save text as one cached "name":value part per field, compares old and new game field
 * by field to decide which parts to serialise again, then joins all parts into the whole object.
 * update is the only writer. The known flag (cleared by forget) and whether a previous game is
 * passed decide between a full pass and a partial one.
 */
#include "runtime/save_text.hpp"

namespace qm {

namespace {

using SameField = bool (*)(const GameState&, const GameState&);

template <auto Member>
bool same(const GameState& a, const GameState& b) {
  // Compares one GameState member; instantiated once per field for the table below.
  return a.*Member == b.*Member;
}

// In the save's field order (STATE_FIELDS); "v" is always 2.
constexpr auto SAME_FIELD = std::to_array<SameField>({
    [](const GameState&, const GameState&) { return true; },
    same<&GameState::seed>,
    same<&GameState::mode>,
    same<&GameState::level>,
    same<&GameState::online>,
    same<&GameState::status>,
    same<&GameState::lossReason>,
    same<&GameState::endless>,
    same<&GameState::gold>,
    same<&GameState::favour>,
    same<&GameState::day>,
    same<&GameState::speed>,
    same<&GameState::resume>,
    same<&GameState::home>,
    same<&GameState::view>,
    same<&GameState::shipId>,
    same<&GameState::ships>,
    same<&GameState::kontor>,
    same<&GameState::built>,
    same<&GameState::docks>,
    same<&GameState::houses>,
    same<&GameState::debt>,
    same<&GameState::purse>,
    same<&GameState::depth>,
    same<&GameState::mods>,
    same<&GameState::step>,
    same<&GameState::flags>,
    same<&GameState::decree>,
    same<&GameState::nextDecree>,
    same<&GameState::decreeCount>,
    same<&GameState::history>,
    same<&GameState::contracts>,
    same<&GameState::nextContract>,
    same<&GameState::events>,
    same<&GameState::claims>,
    same<&GameState::scenes>,
    same<&GameState::loans>,
    same<&GameState::rivals>,
    same<&GameState::nextWorld>,
    same<&GameState::debtDays>,
    same<&GameState::activity>,
    same<&GameState::log>,
    same<&GameState::logId>,
    same<&GameState::tut>,
});
// A table shorter or longer than the field list fails to compile; the order must still match
// STATE_FIELDS by hand, as indexes are shared.
static_assert(SAME_FIELD.size() == STATE_FIELD_COUNT, "one comparison for every field of the save, in its order");

}  // namespace

FieldSet SaveText::update(const GameState& game, const GameState* before) {
  FieldSet changed;
  // A full pass when the cached parts do not describe any known game.
  bool fresh = !known_ || !before;
  for (std::size_t i = 0; i < STATE_FIELD_COUNT; ++i) {
    // An equal field keeps its cached part and its bit stays clear.
    if (!fresh && SAME_FIELD[i](game, *before)) continue;
    std::string part;
    part.reserve(parts_[i].size() + 16);
    part += '"';
    part += STATE_FIELDS[i].name;
    part += "\":";
    appendJson(part, STATE_FIELDS[i].write(game));
    // A field that compares unequal but writes the same text is not reported, except on a full
    // pass.
    if (part != parts_[i] || fresh) {
      parts_[i] = std::move(part);
      changed.set(i);
    }
  }
  known_ = true;
  // Reserves two braces plus each part with one comma, one comma more than the text needs.
  std::size_t size = 2;
  for (const std::string& part : parts_) size += part.size() + 1;
  text_.clear();
  text_.reserve(size);
  text_ += '{';
  for (std::size_t i = 0; i < STATE_FIELD_COUNT; ++i) {
    if (i > 0) text_ += ',';
    text_ += parts_[i];
  }
  text_ += '}';
  return changed;
}

}  // namespace qm
