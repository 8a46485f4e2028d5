// Stand-alone driver for fuzz targets when the compiler has no libFuzzer: feeds the
// target seeded random inputs, so that ctest still exercises every target on every
// build. With $VOSTREL_FUZZ_SEEDS naming a folder of seed files it feeds byte-level
// mutations of those instead (flipped bits, changed, inserted and removed bytes,
// cuts), which reach far deeper into a binary format than random text.
// Coverage-guided runs: `make fuzz` (clang).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

std::vector<std::vector<uint8_t>> readSeeds(const char *folder)
{
    std::vector<std::vector<uint8_t>> seeds;
    if (!folder || !*folder)
        return seeds;
    DIR *dir = opendir(folder);
    if (!dir)
        return seeds;
    while (const dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(std::string(folder) + "/" + e->d_name, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!bytes.empty())
            seeds.push_back(std::move(bytes));
    }
    closedir(dir);
    return seeds;
}

void mutate(std::vector<uint8_t> &buf, std::mt19937 &rng)
{
    const int edits = 1 + int(rng() % 4);
    for (int i = 0; i < edits && !buf.empty(); ++i) {
        const size_t at = rng() % buf.size();
        switch (rng() % 6) {
        case 0: buf[at] ^= uint8_t(1u << (rng() % 8)); break;
        case 1: buf[at] = uint8_t(rng()); break;
        case 2: buf.insert(buf.begin() + long(at), uint8_t(rng() % 3 == 0 ? 0xFF : rng())); break;
        case 3: buf.erase(buf.begin() + long(at), buf.begin() + long(std::min(buf.size(), at + 1 + rng() % 16))); break;
        case 4: buf.resize(at); break;
        default: {
            // A byte that reads as a length or a size: its largest values.
            const uint8_t extremes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
            buf[at] = extremes[rng() % sizeof extremes];
        }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    const long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    std::mt19937 rng(12345);
    const std::vector<std::vector<uint8_t>> seeds = readSeeds(std::getenv("VOSTREL_FUZZ_SEEDS"));
    for (const auto &seed : seeds)
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    // Printable-heavy alphabet: the parsers under test read text.
    const char alphabet[] = " ,\"[]~`@!$0x123456789abcdefABCDEF=;\r\n\t\\/.:%'-";
    std::vector<uint8_t> buf;
    for (long i = 0; i < iterations; ++i) {
        if (!seeds.empty()) {
            buf = seeds[rng() % seeds.size()];
            mutate(buf, rng);
        } else {
            const size_t len = rng() % 96;
            buf.resize(len);
            for (auto &b : buf) {
                b = (rng() % 4 == 0) ? static_cast<uint8_t>(rng())
                                     : static_cast<uint8_t>(alphabet[rng() % (sizeof alphabet - 1)]);
            }
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    return 0;
}
