// Stand-alone driver for fuzz targets when the compiler has no libFuzzer: feeds the
// target seeded random inputs and byte-level mutations of them, so that ctest still
// exercises every target on every build. Coverage-guided runs: `make fuzz` (clang).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    const long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    std::mt19937 rng(12345);
    // Printable-heavy alphabet: the parsers under test read text.
    const char alphabet[] = " ,\"[]~`@!$0x123456789abcdefABCDEF=;\r\n\t\\/.:%'-";
    std::vector<uint8_t> buf;
    for (long i = 0; i < iterations; ++i) {
        const size_t len = rng() % 96;
        buf.resize(len);
        for (auto &b : buf) {
            b = (rng() % 4 == 0) ? static_cast<uint8_t>(rng())
                                 : static_cast<uint8_t>(alphabet[rng() % (sizeof alphabet - 1)]);
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    return 0;
}
