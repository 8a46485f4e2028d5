// Writes the program's chime: a two-tone bell ("ding-dong"), PCM WAV, 2 channels,
// 22050 Hz, 16 bits, 0.92 s. The output is resources/ding.wav.
//
//   c++ -std=c++17 -O2 -o gen_chime tools/gen_chime/gen_chime.cpp
//   ./gen_chime resources/ding.wav
//
// Each strike is a bell voice: a fundamental and three inharmonic partials (ratios of a
// struck bar-like bell, 2.0, 2.76 and 5.40), each decaying exponentially, the higher
// ones faster, after a 4 ms attack that keeps the start free of clicks.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kChannels = 2;
constexpr int kBits = 16;
constexpr double kSeconds = 0.92;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double ratio;  // of the strike's fundamental
    double level;  // relative amplitude
    double decay;  // time constant, seconds
};

// clang-format off
constexpr Partial kPartials[] = {
    {1.00, 1.00, 0.30},
    {2.00, 0.45, 0.16},
    {2.76, 0.25, 0.09},
    {5.40, 0.10, 0.04},
};
// clang-format on

struct Strike {
    double start;      // seconds
    double frequency;  // Hz, fundamental
    double left;       // channel gains: the two tones sit slightly apart
    double right;
};

// E6 then C6, a major third down: the common "ding-dong".
constexpr Strike kStrikes[] = {
    {0.00, 1318.51, 0.95, 0.75},
    {0.22, 1046.50, 0.75, 0.95},
};

double voice(const Strike &s, double t)
{
    if (t < s.start)
        return 0.0;
    const double u = t - s.start;
    const double attack = u < 0.004 ? u / 0.004 : 1.0;
    double sum = 0.0;
    for (const Partial &p : kPartials)
        sum += p.level * std::exp(-u / p.decay) * std::sin(2.0 * kPi * s.frequency * p.ratio * u);
    return attack * sum;
}

void put16(std::vector<unsigned char> &out, int v)
{
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void put32(std::vector<unsigned char> &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<unsigned char> &out, const char *tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(tag[i]));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.wav>\n", argv[0]);
        return 2;
    }
    const int frames = static_cast<int>(std::lround(kSeconds * kRate));
    const int fadeFrames = kRate / 50;  // 20 ms to silence, so the end does not click
    const double gain = 0.42 * 32767.0;

    std::vector<unsigned char> data;
    data.reserve(static_cast<size_t>(frames) * kChannels * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double l = 0.0, r = 0.0;
        for (const Strike &s : kStrikes) {
            const double v = voice(s, t);
            l += s.left * v;
            r += s.right * v;
        }
        const double fade = i >= frames - fadeFrames ? static_cast<double>(frames - 1 - i) / fadeFrames : 1.0;
        for (double x : {l, r}) {
            long sample = std::lround(x * fade * gain);
            sample = sample > 32767 ? 32767 : (sample < -32768 ? -32768 : sample);
            put16(data, static_cast<int>(sample));
        }
    }

    std::vector<unsigned char> file;
    putTag(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(36 + data.size()));
    putTag(file, "WAVE");
    putTag(file, "fmt ");
    put32(file, 16);
    put16(file, 1);  // PCM
    put16(file, kChannels);
    put32(file, kRate);
    put32(file, kRate * kChannels * kBits / 8);
    put16(file, kChannels * kBits / 8);
    put16(file, kBits);
    putTag(file, "data");
    put32(file, static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());

    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::fclose(f);
    return 0;
}
