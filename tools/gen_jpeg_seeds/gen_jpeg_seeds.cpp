// Writes the seed pictures of the JPEG fuzz target into the given folder
// (tests/settings/fuzz_jpeg_seeds/): small pictures that between them use every
// coding the decoder meets in practice, so that mutations start inside the scan
// data instead of having to find a valid header first.
//
//   c++ -std=c++17 -O2 -o gen_jpeg_seeds tools/gen_jpeg_seeds/gen_jpeg_seeds.cpp -ljpeg
//   ./gen_jpeg_seeds tests/settings/fuzz_jpeg_seeds

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 24;

struct Seed {
    const char *name;
    J_COLOR_SPACE space; // of the pixels handed in
    int components;
    bool progressive;
    bool optimize;
    bool arithmetic;
    int restartRows;
    int quality;
    bool fullChroma; // 4:4:4 instead of 4:2:0
};

// clang-format off
const Seed kSeeds[] = {
    {"baseline-420.jpg",   JCS_RGB,       3, false, false, false, 0, 75, false},
    {"baseline-444.jpg",   JCS_RGB,       3, false, true,  false, 0, 95, true},
    {"progressive.jpg",    JCS_RGB,       3, true,  true,  false, 0, 80, false},
    {"grey.jpg",           JCS_GRAYSCALE, 1, false, false, false, 0, 60, false},
    {"grey-progressive.jpg", JCS_GRAYSCALE, 1, true, true, false, 0, 60, false},
    {"cmyk.jpg",           JCS_CMYK,      4, false, false, false, 0, 80, true},
    {"restart.jpg",        JCS_RGB,       3, false, false, false, 1, 70, false},
    {"arithmetic.jpg",     JCS_RGB,       3, false, false, true,  0, 70, false},
    {"low-quality.jpg",    JCS_RGB,       3, false, false, false, 0, 5,  false},
};
// clang-format on

// Gradients with a diagonal edge and a few sharp dots: both smooth and busy blocks.
std::vector<JSAMPLE> pixels(const Seed &s)
{
    std::vector<JSAMPLE> p(size_t(kWidth) * kHeight * s.components);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            JSAMPLE *px = &p[(size_t(y) * kWidth + x) * s.components];
            const bool edge = x + y > kWidth / 2;
            const bool dot = (x * 7 + y * 13) % 29 == 0;
            const int base[4] = {x * 6, y * 10, edge ? 200 : 40, dot ? 255 : 30};
            for (int c = 0; c < s.components; ++c)
                px[c] = JSAMPLE((dot ? 255 - base[c] : base[c]) & 0xFF);
        }
    }
    return p;
}

bool write(const std::string &path, const Seed &s)
{
    FILE *out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = s.components;
    cinfo.in_color_space = s.space;
    jpeg_set_defaults(&cinfo);
    if (s.space == JCS_CMYK)
        jpeg_set_colorspace(&cinfo, JCS_YCCK); // with the Adobe marker, as Photoshop writes
    jpeg_set_quality(&cinfo, s.quality, TRUE);
    if (s.fullChroma) {
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.optimize_coding = s.optimize ? TRUE : FALSE;
    cinfo.arith_code = s.arithmetic ? TRUE : FALSE;
    cinfo.restart_in_rows = s.restartRows;
    if (s.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> p = pixels(s);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &p[size_t(cinfo.next_scanline) * kWidth * s.components];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (const Seed &s : kSeeds) {
        const std::string path = std::string(argv[1]) + "/" + s.name;
        if (!write(path, s)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
