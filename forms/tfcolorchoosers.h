#pragma once
// The common dialogs of the settings window, as plain functions so that a test can
// put its own in their place and no test waits on a modal dialog.

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vostrel {

struct ChosenFont {
    QFont font;
    QColor color;
};

// The colour confirmed, or nothing when cancelled.
using ColorChooser = std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)>;
// A font together with its colour; nothing when cancelled.
using FontChooser = std::function<std::optional<ChosenFont>(const QFont &initial, const QColor &initialColor,
                                                            QWidget *parent)>;
// The path of the file chosen, or the empty text when cancelled. preset names a file to
// start on, or is empty.
using FileChooser = std::function<QString(const QString &preset, QWidget *parent)>;

// The desktop's colour dialog.
std::optional<QColor> ChooseColor(const QColor &initial, QWidget *parent);
// The font database's name of the face a font stands for (such as "Book" or "Bold
// Oblique"), from its style name or its weight and slant; empty when none matches.
QString FaceOf(const QFont &font);
// A font dialog with a colour choice beside it: the window colour is chosen there.
std::optional<ChosenFont> ChooseFontAndColor(const QFont &initial, const QColor &initialColor, QWidget *parent);
// An open-file dialog with no file filter.
QString ChooseFile(const QString &preset, QWidget *parent);

} // namespace vostrel
