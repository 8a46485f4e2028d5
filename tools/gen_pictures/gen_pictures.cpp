// Writes the program's own pictures into the given folder (resources/):
//   girl.JPG     the default background, 736 x 580: an abstract dusk landscape of
//                gradients, a soft sun, layered hills and light discs;
//   vostrel.svg  the program icon, a calendar page;
//   vostrel.png  the same icon rendered at 64 x 64.
// The icon is drawn from one list of shapes, so the SVG and the PNG cannot drift apart.
//
//   c++ -std=c++17 -O2 -fPIC -o gen_pictures tools/gen_pictures/gen_pictures.cpp
//       $(pkg-config --cflags --libs Qt6Gui) -ljpeg   (one line)
//   QT_QPA_PLATFORM=offscreen ./gen_pictures resources

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 736;
constexpr int kHeight = 580;
constexpr double kPi = 3.14159265358979323846;

// A band of hills: a sum of two sines over the width, filled down to the bottom.
QPainterPath hills(double base, double amp1, double len1, double phase1, double amp2,
                   double len2, double phase2)
{
    QPainterPath path(QPointF(0, kHeight));
    for (int x = 0; x <= kWidth; x += 4) {
        const double y = base + amp1 * std::sin(2 * kPi * x / len1 + phase1)
            + amp2 * std::sin(2 * kPi * x / len2 + phase2);
        path.lineTo(x, y);
    }
    path.lineTo(kWidth, kHeight);
    path.closeSubpath();
    return path;
}

QImage background()
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(28, 34, 84));
    sky.setColorAt(0.45, QColor(118, 72, 140));
    sky.setColorAt(0.75, QColor(236, 132, 110));
    sky.setColorAt(1.0, QColor(252, 196, 128));
    p.fillRect(img.rect(), sky);

    QRadialGradient glow(QPointF(500, 330), 260);
    glow.setColorAt(0.0, QColor(255, 236, 180, 230));
    glow.setColorAt(0.18, QColor(255, 214, 150, 200));
    glow.setColorAt(0.2, QColor(255, 190, 130, 90));
    glow.setColorAt(1.0, QColor(255, 160, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(500, 330), 260, 260);

    // Light discs drifting across the sky, from a fixed seed so the picture is stable.
    std::mt19937 rng(20240305);
    std::uniform_real_distribution<double> ux(0, kWidth), uy(0, kHeight * 0.6), ur(6, 38),
        ua(18, 70);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(ux(rng), uy(rng));
        const double r = ur(rng);
        QRadialGradient disc(c, r);
        disc.setColorAt(0.0, QColor(255, 255, 255, static_cast<int>(ua(rng))));
        disc.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(disc);
        p.drawEllipse(c, r, r);
    }

    struct Band {
        double base, a1, l1, f1, a2, l2, f2;
        QColor top, bottom;
    };
    const Band bands[] = {
        {380, 28, 520, 0.4, 12, 190, 1.3, QColor(122, 70, 124), QColor(96, 58, 110)},
        {430, 34, 640, 2.1, 10, 230, 0.2, QColor(84, 50, 104), QColor(60, 40, 92)},
        {490, 26, 480, 4.0, 14, 170, 2.6, QColor(46, 34, 78), QColor(30, 24, 60)},
        {545, 18, 700, 1.0, 8, 150, 3.9, QColor(22, 20, 48), QColor(14, 12, 34)},
    };
    for (const Band &b : bands) {
        QLinearGradient fill(0, b.base - b.a1 - b.a2, 0, kHeight);
        fill.setColorAt(0.0, b.top);
        fill.setColorAt(1.0, b.bottom);
        p.setBrush(fill);
        p.drawPath(hills(b.base, b.a1, b.l1, b.f1, b.a2, b.l2, b.f2));
    }
    return img;
}

bool writeJpeg(const QImage &image, const QString &path, int quality)
{
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto *px = reinterpret_cast<const QRgb *>(image.constScanLine(static_cast<int>(cinfo.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            row[x * 3] = static_cast<JSAMPLE>(qRed(px[x]));
            row[x * 3 + 1] = static_cast<JSAMPLE>(qGreen(px[x]));
            row[x * 3 + 2] = static_cast<JSAMPLE>(qBlue(px[x]));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

// The icon on a 64-unit canvas.
struct Shape {
    enum Kind { RoundRect, Circle } kind;
    double x, y, w, h, r; // circle: centre x, y and radius r
    const char *fill;
};

// clang-format off
const Shape iconShapes[] = {
    {Shape::RoundRect, 6, 8, 52, 50, 7, "#f4f1ea"},   // page
    {Shape::RoundRect, 6, 8, 52, 15, 7, "#0080ff"},   // header band, the window's own blue
    {Shape::RoundRect, 6, 16, 52, 7, 0, "#0080ff"},   // squares off the band's lower corners
    {Shape::RoundRect, 17, 4, 5, 11, 2.5, "#5a5a66"}, // binding rings
    {Shape::RoundRect, 42, 4, 5, 11, 2.5, "#5a5a66"},
    // days: four columns, three rows, today in red
    {Shape::RoundRect, 11, 28, 8, 7, 1.5, "#c9c3b6"}, {Shape::RoundRect, 22, 28, 8, 7, 1.5, "#c9c3b6"},
    {Shape::RoundRect, 33, 28, 8, 7, 1.5, "#c9c3b6"}, {Shape::RoundRect, 44, 28, 8, 7, 1.5, "#c9c3b6"},
    {Shape::RoundRect, 11, 38, 8, 7, 1.5, "#c9c3b6"}, {Shape::RoundRect, 22, 38, 8, 7, 1.5, "#e23b2e"},
    {Shape::RoundRect, 33, 38, 8, 7, 1.5, "#c9c3b6"}, {Shape::RoundRect, 44, 38, 8, 7, 1.5, "#c9c3b6"},
    {Shape::RoundRect, 11, 48, 8, 6, 1.5, "#c9c3b6"}, {Shape::RoundRect, 22, 48, 8, 6, 1.5, "#c9c3b6"},
    {Shape::RoundRect, 33, 48, 8, 6, 1.5, "#c9c3b6"},
    {Shape::Circle, 48, 51, 0, 0, 4, "#0080ff"},      // a plan marker
};
// clang-format on

QString iconSvg()
{
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Written by tools/gen_pictures. -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n");
    for (const Shape &s : iconShapes) {
        if (s.kind == Shape::Circle)
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(s.x).arg(s.y).arg(s.r).arg(QLatin1String(s.fill));
        else
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                       .arg(s.x).arg(s.y).arg(s.w).arg(s.h).arg(s.r).arg(QLatin1String(s.fill));
    }
    return svg + QStringLiteral("</svg>\n");
}

QImage iconImage(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    for (const Shape &s : iconShapes) {
        p.setBrush(QColor(QLatin1String(s.fill)));
        if (s.kind == Shape::Circle)
            p.drawEllipse(QPointF(s.x, s.y), s.r, s.r);
        else
            p.drawRoundedRect(QRectF(s.x, s.y, s.w, s.h), s.r, s.r);
    }
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    if (!writeJpeg(background(), dir + QStringLiteral("/girl.JPG"), 88)) {
        std::fprintf(stderr, "cannot write girl.JPG\n");
        return 1;
    }
    QFile svg(dir + QStringLiteral("/vostrel.svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(iconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write vostrel.svg\n");
        return 1;
    }
    if (!iconImage(64).save(dir + QStringLiteral("/vostrel.png"), "PNG")) {
        std::fprintf(stderr, "cannot write vostrel.png\n");
        return 1;
    }
    return 0;
}
