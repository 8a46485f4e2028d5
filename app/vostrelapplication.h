#pragma once
// The application object. Errors are shown by the error boundary that every handler
// reaching storage or files runs behind (forms/errorboundary.h); one that escapes a
// handler anyway is logged here and the program runs on, instead of unwinding
// through Qt's event loop.

#include <QApplication>

namespace vostrel {

class VostrelApplication : public QApplication {
public:
    VostrelApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vostrel
