// Runs one fuzz target without libFuzzer, for the test suite: every seed file as it stands, then
// mutations of them drawn from a fixed seed, so a run repeats exactly and needs no second
// compiler. Coverage-guided runs are scripts/fuzz's; this proves in every sanitizer build that
// each target still takes whatever it is given.
//
//   fuzz_smoke_<name> RUNS [SEED-FOLDER ...]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/RandomStream.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr size_t kMaxLength = 16384;
// Bytes that matter to the readers: structure, quotes, escapes, numbers, ends of lines.
constexpr char kTokens[] = "{}[]\":,\\-+.eE0919 \n\t#%/\x00\xff";

std::vector<std::string> Seeds(int argc, char** argv) {
  std::vector<std::string> seeds{""};
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.size() > kMaxLength) bytes.resize(kMaxLength);
      seeds.push_back(std::move(bytes));
    }
  }
  return seeds;
}

// One to four edits: flip a bit, put in a token, drop or repeat a stretch, cut the end.
std::string Mutated(std::string s, engine::RandomStream& random) {
  const int edits = random.RangeInclusive(1, 4);
  for (int e = 0; e < edits; ++e) {
    const size_t at = s.empty() ? 0 : random.Bits() % s.size();
    switch (random.RangeInclusive(0, 5)) {
      case 0:
        if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << random.RangeInclusive(0, 7)));
        break;
      case 1:
        if (!s.empty()) s[at] = kTokens[random.Bits() % (sizeof kTokens - 1)];
        break;
      case 2:
        s.insert(at, 1, kTokens[random.Bits() % (sizeof kTokens - 1)]);
        break;
      case 3:
        s.erase(at, random.Bits() % 16);
        break;
      case 4:
        if (s.size() < kMaxLength) s.insert(at, s.substr(at, random.Bits() % 32));
        break;
      default:
        s.resize(at);
        break;
    }
  }
  if (s.size() > kMaxLength) s.resize(kMaxLength);
  return s;
}

void Run(const std::string& input) { LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RUNS [SEED-FOLDER ...]\n", argv[0]);
    return 2;
  }
  const long runs = std::strtol(argv[1], nullptr, 10);
  LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<std::string> seeds = Seeds(argc, argv);
  for (const std::string& seed : seeds) Run(seed);
  engine::RandomStream random(0xf022u);
  for (long i = 0; i < runs; ++i) Run(Mutated(seeds[random.Bits() % seeds.size()], random));
  std::printf("%zu seeds and %ld mutations, no finding\n", seeds.size(), runs);
  return 0;
}
