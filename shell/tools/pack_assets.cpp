// Packs the web build's output for the shell: every file compressed with
// Brotli into one blob (embedded by the assembler's .incbin) and a generated
// C++ table of paths, offsets and sizes.
//
//   quaymark_pack_assets <web dir> <blob out> <table.cpp out> <cache dir>
//
// Outputs are rewritten only when their bytes change, so an unchanged web
// build costs no rebuild. Compressed files are cached by content, so a new web
// build only recompresses the files that changed. Without a web build, a small
// page saying how to make one is embedded instead.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlaceholderPage =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Quaymark: Tidewrit</title></head>"
    "<body style=\"background:#5A3519;color:#F3E3C3;font:18px sans-serif;padding:3em\">"
    "<h1>The pages are not built yet</h1><p>Run <code>tools/build.sh wasm web shell</code>, then start the game "
    "again.</p></body></html>\n";

struct Source {
  std::string path;  // "/app/index.js"
  std::string bytes;
};

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_if_changed(const fs::path& file, const std::string& bytes) {
  if (fs::exists(file) && read_file(file) == bytes) return false;
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, file);
  return true;
}

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Text compresses well and is worth the slowest setting; pictures, sounds and
// fonts are already compressed and gain nothing from it.
int quality_for(const std::string& path) {
  for (const char* extension : {".html", ".js", ".mjs", ".css", ".json", ".wasm", ".txt", ".md", ".svg", ".ico"}) {
    const std::string_view ext(extension);
    if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0) return 11;
  }
  return 5;
}

std::string compress(const std::string& bytes, int quality) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli could not compress");
  }
  out.resize(size);
  return out;
}

std::string cached_compress(const fs::path& cache, const std::string& bytes, int quality) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%zu-q%d.br", static_cast<unsigned long long>(fnv1a(bytes)), bytes.size(),
                quality);
  const fs::path file = cache / name;
  if (fs::exists(file)) return read_file(file);
  std::string stored = compress(bytes, quality);
  write_if_changed(file, stored);
  return stored;
}

// A C++ string literal that holds any bytes.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
  return out + "\"";
}

std::vector<Source> collect(const fs::path& root) {
  std::vector<Source> sources;
  if (!fs::is_regular_file(root / "index.html")) {
    std::cerr << "pack_assets: warning: " << root.string()
              << " holds no web build; the shell will show how to make one\n";
    sources.push_back({"/index.html", std::string(kPlaceholderPage)});
    return sources;
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // Links are skipped so nothing outside the web build can slip in.
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    sources.push_back({"/" + relative, read_file(entry.path())});
  }
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  return sources;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: quaymark_pack_assets <web dir> <blob out> <table.cpp out> <cache dir>\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path cache = argv[4];
    fs::create_directories(cache);
    const std::vector<Source> sources = collect(root);

    std::string blob;
    std::map<std::string, std::size_t> offset_of_stored;  // identical files share bytes
    std::ostringstream table;
    table << "// Generated by quaymark_pack_assets from the web build; do not edit.\n"
          << "#include \"asset_table.hpp\"\n\n"
          << "extern \"C\" {\nextern const unsigned char quaymark_asset_blob[];\n"
          << "extern const unsigned char quaymark_asset_blob_end[];\n}\n\n"
          << "namespace quaymark::shell {\nnamespace {\n\n"
          << "constexpr AssetEntry kEntries[] = {\n";
    std::size_t raw_total = 0;
    for (const Source& source : sources) {
      const std::string stored = cached_compress(cache, source.bytes, quality_for(source.path));
      auto [at, fresh] = offset_of_stored.try_emplace(stored, blob.size());
      if (fresh) blob += stored;
      if (blob.size() > UINT32_MAX || source.bytes.size() > UINT32_MAX) throw std::runtime_error("assets too large");
      raw_total += source.bytes.size();
      table << "    {" << literal(source.path) << ", " << at->second << "u, " << stored.size() << "u, "
            << source.bytes.size() << "u},\n";
    }
    table << "};\n\n}  // namespace\n\n"
          << "const AssetTable& embedded_assets() {\n"
          << "  static const AssetTable table(kEntries, {quaymark_asset_blob, static_cast<std::size_t>(\n"
          << "                                                quaymark_asset_blob_end - quaymark_asset_blob)});\n"
          << "  return table;\n}\n\n}  // namespace quaymark::shell\n";

    const bool blob_changed = write_if_changed(argv[2], blob);
    const bool table_changed = write_if_changed(argv[3], table.str());
    if (blob_changed || table_changed) {
      std::cout << "pack_assets: " << sources.size() << " files, " << raw_total << " bytes packed into " << blob.size()
                << "\n";
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "pack_assets: " << error.what() << "\n";
    return 1;
  }
}
