// A voyage file (or a kept voyage, or a backup) on arbitrary text. It is
// refused with a reason, or accepted with a game whose save reads back as
// itself; an accepted voyage written out again reads back to the same parts,
// and opening it on an engine answers without harm and leaves a sound game.
#include <cstdint>
#include <string>
#include <string_view>

#include "api/engine.hpp"
#include "runtime/kept_voyage.hpp"
#include "support/save_check.hpp"
#include "support/watch.hpp"

using namespace qm;
using qm::fuzz::fail;
using qm::fuzz::watched;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  VoyageRead read = watched("readKeptVoyage", [&] { return readKeptVoyage(text, "The file"); });
  if (!read.game) {
    if (read.reason.empty() || !read.reason.starts_with("The file ")) fail("a file is refused without a reason");
    return 0;
  }
  fuzz::requireSound(*read.game, "reading the file");
  if (read.hour < 0 || read.hour > 23) fail("an hour that is not one");
  std::string again = keptVoyageText(*read.voyage);
  VoyageRead reread = readKeptVoyage(again, "The file");
  if (!reread.voyage || reread.voyage->parts != read.voyage->parts || reread.voyage->backups != read.voyage->backups)
    fail("a voyage written out again reads back otherwise");

  Engine engine;
  Json request = jsonObject({{"id", 1},
                             {"method", "voyages.openFile"},
                             {"params", jsonObject({{"text", std::string(text)}, {"now", 0}, {"playedAt", 0}})}});
  Json answer = watched("voyages.openFile", [&] { return engine.handle(request); });
  if (!answer.contains("result")) fail("an accepted file is not opened");
  if (engine.session().online) fail("an opened voyage is online");
  fuzz::requireSound(engine.session(), "opening the file");
  return 0;
}
