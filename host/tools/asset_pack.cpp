// korvinel-asset-pack: compiles the page's build folder into the host's asset
// table.
//
//   korvinel-asset-pack --dist <folder> --out <dir> --name <table>
//
// Writes <dir>/<table>_assets.cpp (the table and its slot array, found by
// asset_table lookup), <dir>/<table>_blobs.S (the compressed blobs, linked in
// with .incbin) and one <dir>/blobs/<n>.br file per distinct content. Every
// file is compressed with Brotli at quality 11; files with identical contents
// share one blob. The slot array is a perfect hash: the tool searches for a
// seed under which every key has a slot of its own.
//
// Outputs are only rewritten when their contents change, so an unchanged page
// does not cause a rebuild of the host. A content that the last run's blobs
// already hold keeps its compressed bytes instead of being compressed again
// (quality 11 of the largest chunk takes most of a pack), so a page change
// costs only the compression of the files it changed.

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/asset_hash.h"

namespace fs = std::filesystem;

namespace {

struct EncoderDeleter {
  void operator()(BrotliEncoderState* state) const { BrotliEncoderDestroyInstance(state); }
};
using Encoder = std::unique_ptr<BrotliEncoderState, EncoderDeleter>;

struct Blob {
  std::string content;
  std::string compressed;
  bool failed = false;
};

struct Entry {
  std::string key;
  std::size_t blob;
};

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

bool write_if_changed(const fs::path& path, const std::string& content) {
  if (auto old = read_file(path); old && *old == content) return true;
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

bool compress(Blob& blob) {
  Encoder encoder(BrotliEncoderCreateInstance(nullptr, nullptr, nullptr));
  if (!encoder) return false;
  BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_QUALITY, 11);
  BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_LGWIN, 24);
  BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_SIZE_HINT,
                            static_cast<std::uint32_t>(std::min<std::size_t>(blob.content.size(), 1U << 30)));
  std::size_t available_in = blob.content.size();
  const auto* next_in = reinterpret_cast<const std::uint8_t*>(blob.content.data());
  std::vector<std::uint8_t> chunk(1 << 16);
  for (;;) {
    std::size_t available_out = chunk.size();
    std::uint8_t* next_out = chunk.data();
    if (!BrotliEncoderCompressStream(encoder.get(), BROTLI_OPERATION_FINISH, &available_in, &next_in,
                                     &available_out, &next_out, nullptr)) {
      return false;
    }
    blob.compressed.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
    if (BrotliEncoderIsFinished(encoder.get())) return true;
  }
}

// The contents of the blobs a previous run left in `blob_dir`, each with its
// compressed bytes; a blob that does not decode is left out.
std::map<std::string, std::string> previous_blobs(const fs::path& blob_dir) {
  std::map<std::string, std::string> by_content;
  std::error_code ec;
  for (auto it = fs::directory_iterator(blob_dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() != ".br") continue;
    auto compressed = read_file(it->path());
    if (!compressed) continue;
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!decoder) continue;
    std::string content;
    std::size_t available_in = compressed->size();
    const auto* next_in = reinterpret_cast<const std::uint8_t*>(compressed->data());
    std::vector<std::uint8_t> chunk(1 << 16);
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
      std::size_t available_out = chunk.size();
      std::uint8_t* next_out = chunk.data();
      result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out,
                                             &next_out, nullptr);
      content.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
    }
    if (result == BROTLI_DECODER_RESULT_SUCCESS && available_in == 0) {
      by_content.emplace(std::move(content), std::move(*compressed));
    }
  }
  return by_content;
}

// A C++ string literal; octal escapes cannot swallow the next character.
std::string cpp_literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", c);
      out += buffer;
    }
  }
  return out + "\"";
}

// The smallest power-of-two slot count (at least twice the keys) and a seed
// under which no two keys share a slot.
bool find_perfect_hash(const std::vector<Entry>& entries, std::size_t& slot_count, std::uint32_t& seed) {
  slot_count = 1;
  while (slot_count < entries.size() * 2) slot_count <<= 1;
  for (int growth = 0; growth < 8; ++growth, slot_count <<= 1) {
    std::vector<char> used(slot_count);
    for (std::uint32_t s = 0; s < 200000; ++s) {
      std::fill(used.begin(), used.end(), 0);
      bool clash = false;
      for (const auto& e : entries) {
        auto slot = korvinel::assets::asset_hash(e.key, s) & (slot_count - 1);
        if (used[slot]) {
          clash = true;
          break;
        }
        used[slot] = 1;
      }
      if (!clash) {
        seed = s;
        return true;
      }
    }
  }
  return false;
}

int fail(const std::string& message) {
  std::cerr << "korvinel-asset-pack: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> dist, out;
  std::string name;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--dist")
      dist = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
    else if (flag == "--name")
      name = argv[i + 1];
    else
      return fail("unknown option " + flag);
  }
  if (!dist || !out || name.empty()) return fail("usage: --dist <folder> --out <dir> --name <table>");
  if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") != std::string::npos) {
    return fail("the table name may hold only lower-case letters and underscores");
  }
  std::error_code ec;
  if (!fs::is_regular_file(*dist / "index.html", ec)) {
    return fail(
        "the built page is missing (" + (*dist / "index.html").string() +
        " not found). Build the page first: run `make web` (or `npx vite build`) at the repository root.");
  }

  // Collect files in a stable order.
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(*dist, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  if (ec) return fail("cannot read " + dist->string() + ": " + ec.message());
  std::sort(files.begin(), files.end());

  std::vector<Blob> blobs;
  std::map<std::string, std::size_t> blob_by_content;
  std::vector<Entry> entries;
  for (const auto& file : files) {
    auto content = read_file(file);
    if (!content) return fail("cannot read " + file.string());
    std::string key = "/" + fs::relative(file, *dist).generic_string();
    auto [it, fresh] = blob_by_content.emplace(*content, blobs.size());
    if (fresh) blobs.push_back(Blob{std::move(*content), {}, false});
    entries.push_back(Entry{std::move(key), it->second});
  }

  // Compress the new contents side by side; the largest chunk dominates.
  {
    auto previous = previous_blobs(*out / "blobs");
    std::vector<std::thread> workers;
    for (auto& blob : blobs) {
      if (auto it = previous.find(blob.content); it != previous.end()) {
        blob.compressed = std::move(it->second);
        continue;
      }
      workers.emplace_back([&blob] { blob.failed = !compress(blob); });
    }
    for (auto& w : workers) w.join();
  }
  for (const auto& blob : blobs) {
    if (blob.failed) return fail("Brotli compression failed");
  }

  std::size_t slot_count = 0;
  std::uint32_t seed = 0;
  if (!find_perfect_hash(entries, slot_count, seed)) return fail("no perfect hash found for the asset keys");
  std::vector<std::int32_t> slots(slot_count, -1);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    slots[korvinel::assets::asset_hash(entries[i].key, seed) & (slot_count - 1)] =
        static_cast<std::int32_t>(i);
  }

  fs::create_directories(*out / "blobs", ec);
  if (ec) return fail("cannot create " + (*out / "blobs").string() + ": " + ec.message());
  const std::string symbol_prefix = "korvinel_" + name + "_blob_";

  std::ostringstream asm_out;
  asm_out << "/* Generated by korvinel-asset-pack. */\n";
  asm_out << "  .section .rodata.korvinel_" << name << ",\"a\",@progbits\n";
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    const fs::path blob_path = fs::absolute(*out / "blobs" / (std::to_string(i) + ".br"));
    if (!write_if_changed(blob_path, blobs[i].compressed)) return fail("cannot write " + blob_path.string());
    const std::string path_text = blob_path.string();
    if (path_text.find_first_of("\"\\\n") != std::string::npos) {
      return fail("the build folder's path may not hold quotes, backslashes or line breaks");
    }
    // The digest makes this file change whenever a blob does, so the
    // assembler runs again even when only blob contents changed.
    std::uint64_t digest = 14695981039346656037ULL;
    for (unsigned char c : blobs[i].compressed) digest = (digest ^ c) * 1099511628211ULL;
    asm_out << "/* blob " << i << ": " << blobs[i].compressed.size() << " bytes, digest " << std::hex
            << digest << std::dec << " */\n";
    asm_out << "  .balign 16\n  .globl " << symbol_prefix << i << "\n  .type " << symbol_prefix << i
            << ", @object\n"
            << symbol_prefix << i << ":\n  .incbin \"" << path_text << "\"\n  .size " << symbol_prefix << i
            << ", " << blobs[i].compressed.size() << "\n";
  }
  asm_out << "  .section .note.GNU-stack,\"\",@progbits\n";

  std::ostringstream cpp;
  cpp << "// Generated by korvinel-asset-pack from the page's build folder. Do not edit.\n";
  cpp << "#include <array>\n#include <cstdint>\n\n#include \"config/assets.h\"\n\n";
  cpp << "extern \"C\" {\n";
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    cpp << "extern const std::uint8_t " << symbol_prefix << i << "[];\n";
  }
  cpp << "}\n\nnamespace korvinel::assets {\nnamespace {\n\n";
  cpp << "using namespace std::string_view_literals;\n\n";
  cpp << "const Asset k_" << name << "_entries[] = {\n";
  for (const auto& e : entries) {
    cpp << "    {" << cpp_literal(e.key) << "sv, " << symbol_prefix << e.blob << ", "
        << blobs[e.blob].compressed.size() << ", " << blobs[e.blob].content.size() << "},\n";
  }
  cpp << "};\n\nconstexpr std::int32_t k_" << name << "_slots[] = {";
  for (std::size_t i = 0; i < slots.size(); ++i) cpp << (i % 16 == 0 ? "\n    " : " ") << slots[i] << ",";
  cpp << "\n};\n\n}  // namespace\n\n";
  cpp << "const AssetTable& " << name << "_assets() {\n";
  cpp << "  static const AssetTable table{k_" << name << "_entries, k_" << name << "_slots, " << seed
      << "U};\n";
  cpp << "  return table;\n}\n\n}  // namespace korvinel::assets\n";

  if (!write_if_changed(*out / (name + "_blobs.S"), asm_out.str())) return fail("cannot write the blob file");
  if (!write_if_changed(*out / (name + "_assets.cpp"), cpp.str())) return fail("cannot write the table file");
  std::size_t stored = 0;
  for (const auto& b : blobs) stored += b.compressed.size();
  std::cout << "korvinel-asset-pack: " << entries.size() << " assets, " << blobs.size() << " blobs, "
            << stored << " bytes stored\n";
  return 0;
}
