/*
 * Takes parts out of an .xlsx with the external unzip tool and parses them as XML into an
 * XlsxBook. Sheet names come from the workbook part and texts from the shared-string table.
 * styles.xml fills three position-indexed lists of fonts, borders and cell formats. Each cell of
 * the first worksheet then finds its format by index, and through that format a font and a border.
 * A failure reading the workbook, styles or sheet part is kept in book.error and leaves ok false;
 * a missing shared-string part is let pass.
 */
#include "tests/forms/xlsxreader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <vector>

namespace {

// Runs "unzip -p", which writes the named part to standard output. A run that does not finish
// within 10 seconds or exits non-zero sets *error, with unzip's stderr, and yields an empty array.
QByteArray ZipPart(const QString &path, const QString &part, QString *error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) {
        *error = QStringLiteral("unzip %1 failed: %2").arg(part, QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

// One entry per font element, in order; the position is the fontId a cell format refers to.
struct Font {
    QString name;
    double size = 0;
    bool bold = false;
};
// thinSides counts the sides styled "thin", and any is set by a side with any style.
struct Border {
    int thinSides = 0;
    bool any = false;
};
// One format from cellXfs; a cell's s attribute is its position in the list built from these.
struct Xf {
    int font = 0;
    int border = 0;
    QString horizontal;
    int indent = 0;
};

// Each si element becomes one string, with all of its t elements joined, so a text split into runs
// reads as one. A string's position in the list is the index that cells of type "s" carry.
QStringList SharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si")
            current.clear();
        else if (r.isStartElement() && r.name() == u"t")
            current += r.readElementText();
        else if (r.isEndElement() && r.name() == u"si")
            strings.append(current);
    }
    return strings;
}

// Records the current section; elements are taken only while inside fonts, borders or cellXfs.
void ReadStyles(const QByteArray &xml, std::vector<Font> &fonts, std::vector<Border> &borders,
                std::vector<Xf> &xfs)
{
    QXmlStreamReader r(xml);
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        // Clearing on the end tag keeps font, border or xf elements that come after a section from
        // being appended to its list.
        if (r.isEndElement() && (r.name() == u"fonts" || r.name() == u"borders" || r.name() == u"cellXfs"))
            section.clear();
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        const auto name = r.name();
        // cellStyleXfs is entered as a section but matches no branch. Its xf elements therefore
        // stay out of xfs, and the positions in xfs line up with cellXfs alone.
        if (name == u"fonts" || name == u"borders" || name == u"cellXfs" || name == u"cellStyleXfs") {
            section = name.toString();
        } else if (section == u"fonts") {
            // b, sz and name apply to the most recent font, so they rely on a font element having
            // opened first.
            if (name == u"font")
                fonts.emplace_back();
            else if (name == u"b")
                fonts.back().bold = true;
            else if (name == u"sz")
                fonts.back().size = a.value(QLatin1String("val")).toDouble();
            else if (name == u"name")
                fonts.back().name = a.value(QLatin1String("val")).toString();
        } else if (section == u"borders") {
            if (name == u"border") {
                borders.emplace_back();
            } else if ((name == u"left" || name == u"right" || name == u"top" || name == u"bottom")
                       && a.hasAttribute(QLatin1String("style"))) {
                borders.back().any = true;
                if (a.value(QLatin1String("style")) == u"thin")
                    ++borders.back().thinSides;
            }
        } else if (section == u"cellXfs") {
            if (name == u"xf") {
                Xf xf;
                xf.font = a.value(QLatin1String("fontId")).toInt();
                xf.border = a.value(QLatin1String("borderId")).toInt();
                xfs.push_back(xf);
            } else if (name == u"alignment") {
                xfs.back().horizontal = a.value(QLatin1String("horizontal")).toString();
                xfs.back().indent = a.value(QLatin1String("indent")).toInt();
            }
        }
    }
}

} // namespace

XlsxBook ReadXlsx(const QString &path)
{
    XlsxBook book;
    const QByteArray workbook = ZipPart(path, QStringLiteral("xl/workbook.xml"), &book.error);
    // An empty workbook part returns at once, with ok still false.
    if (workbook.isEmpty())
        return book;
    QXmlStreamReader wr(workbook);
    while (!wr.atEnd()) {
        wr.readNext();
        if (wr.isStartElement() && wr.name() == u"sheet")
            book.sheetNames.append(wr.attributes().value(QLatin1String("name")).toString());
    }

    QString ignored;
    // The shared-string error is dropped, so a workbook without that part still reads, with every
    // "s" cell empty.
    const QStringList strings = SharedStrings(ZipPart(path, QStringLiteral("xl/sharedStrings.xml"), &ignored));
    std::vector<Font> fonts;
    std::vector<Border> borders;
    std::vector<Xf> xfs;
    // A styles error is recorded but reading goes on, so cell texts stay available even though ok
    // ends false.
    ReadStyles(ZipPart(path, QStringLiteral("xl/styles.xml"), &book.error), fonts, borders, xfs);

    const QByteArray sheet = ZipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"), &book.error);
    if (sheet.isEmpty())
        return book;
    static const QRegularExpression rowOf(QStringLiteral("(\\d+)$"));
    QXmlStreamReader sr(sheet);
    QString ref;
    QString type;
    while (!sr.atEnd()) {
        sr.readNext();
        if (!sr.isStartElement())
            continue;
        const auto a = sr.attributes();
        // A col element sets one width for every column from min to max, both included.
        if (sr.name() == u"col") {
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                book.columnWidths[c] = a.value(QLatin1String("width")).toDouble();
        } else if (sr.name() == u"c") {
            ref = a.value(QLatin1String("r")).toString();
            type = a.value(QLatin1String("t")).toString();
            XlsxCell cell;
            // A cell without s reads as 0 and takes the first format. An index, fontId or borderId
            // outside its list leaves the defaults.
            const size_t s = a.value(QLatin1String("s")).toUInt();
            if (s < xfs.size()) {
                const Xf &xf = xfs[s];
                if (size_t(xf.font) < fonts.size()) {
                    cell.fontName = fonts[xf.font].name;
                    cell.fontSize = fonts[xf.font].size;
                    cell.bold = fonts[xf.font].bold;
                }
                if (size_t(xf.border) < borders.size()) {
                    cell.allBordersThin = borders[xf.border].thinSides == 4;
                    cell.anyBorder = borders[xf.border].any;
                }
                cell.horizontal = xf.horizontal;
                cell.indent = xf.indent;
            }
            // Every c element is inserted, even one without a value, so formatted empty cells
            // appear in cells.
            book.cells.insert(ref, cell);
            // The trailing digits of the reference give the row: "BZ3" gives 3.
            book.lastRow = std::max(book.lastRow, rowOf.match(ref).captured(1).toInt());
        } else if (sr.name() == u"v" || sr.name() == u"t") {
            const QString value = sr.readElementText();
            XlsxCell &cell = book.cells[ref];
            cell.text = type == u"s" ? strings.value(value.toInt()) : value;
        }
    }
    // ok is true only when no step recorded an error.
    book.ok = book.error.isEmpty();
    return book;
}
