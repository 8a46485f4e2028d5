#pragma once
// Where the main window starts: the stored top and left, restored only when enough
// of the window would stay on the primary screen.

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace vostrel {

// The designed size of the main window; the stored size is applied only later.
inline constexpr QSize DesignedFormSize{736, 580};

// topText and leftText are the stored texts ("" counts as "0"). A top that is no
// integer makes both 0; a left that is no integer makes only the left 0. The
// position is returned when top > -height/2, left > -width/2, top < screen height - 30
// and left < screen width - 30 (halves as real numbers); otherwise none.
std::optional<QPoint> StartupPosition(const QString &topText, const QString &leftText,
                                      const QSize &primaryScreen,
                                      const QSize &formSize = DesignedFormSize);

} // namespace vostrel
