#pragma once
// Reads typed fields out of untrusted JSON, remembering the first problem with
// the path where it was found. Nothing here throws.
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.hpp"
#include "json/json.hpp"

namespace qm {

class JsonReader {
 public:
  // Longest text `text` accepts, in bytes; a longer one is refused.
  std::size_t maxText = static_cast<std::size_t>(-1);
  // Largest magnitude `number` accepts; a larger one is refused.
  double maxMagnitude = 1.7976931348623157e308;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& path, std::string_view problem);

  // Each returns false (and records why) when the field is missing or has the
  // wrong type; `out` is left alone then.
  bool number(const Json& obj, const std::string& path, std::string_view key, double& out);
  bool integer(const Json& obj, const std::string& path, std::string_view key, double& out);
  bool boolean(const Json& obj, const std::string& path, std::string_view key, bool& out);
  bool text(const Json& obj, const std::string& path, std::string_view key, std::string& out);
  bool portId(const Json& obj, const std::string& path, std::string_view key, PortId& out);
  bool goodId(const Json& obj, const std::string& path, std::string_view key, GoodId& out);

  // Optional variants: a missing field is fine and leaves `out` alone.
  bool numberIfPresent(const Json& obj, const std::string& path, std::string_view key, double& out);
  bool boolIfPresent(const Json& obj, const std::string& path, std::string_view key, bool& out);

  static const Json* field(const Json& obj, std::string_view key);

 private:
  std::string error_;
};

// A field's path for a reason text; a key too long to show is cut short.
std::string joinPath(const std::string& path, std::string_view key);
std::string indexPath(const std::string& path, std::size_t index);

}  // namespace qm
