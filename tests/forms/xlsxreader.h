#pragma once
// Reads back what a test needs of a written .xlsx: sheet names, cell texts, the
// font, border and alignment of each cell, and the column widths. The parts are
// taken out of the zip with the unzip tool and parsed as XML.

#include <QHash>
#include <QString>
#include <QStringList>

struct XlsxCell {
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool allBordersThin = false; // left, right, top and bottom "thin"
    bool anyBorder = false;
    QString horizontal;          // alignment "horizontal" attribute, empty when none
    int indent = 0;
};

struct XlsxBook {
    bool ok = false;
    QString error;
    QStringList sheetNames;
    QHash<QString, XlsxCell> cells;  // of the first sheet, by reference "B1"
    QHash<int, double> columnWidths; // 1-based column -> width, where set
    int lastRow = 0;                 // highest row that holds a cell
};

XlsxBook ReadXlsx(const QString &path);
