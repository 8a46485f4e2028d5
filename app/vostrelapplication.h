#pragma once
// The application object: an error that leaves an event handler is shown in the
// standard error box and the program runs on.

#include <QApplication>

namespace vostrel {

class VostrelApplication : public QApplication {
public:
    VostrelApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vostrel
