#include "platform/savefailures.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QStringList>

namespace vostrel {

namespace {

Q_LOGGING_CATEGORY(lcSaves, "vostrel.files", QtInfoMsg)

// Notes may come from a worker thread (the reminder check's bookkeeping).
struct Notes {
    QMutex mutex;
    QSet<QString> noted; // files whose failure was noted this run
    QStringList pending; // texts not shown yet
};

Notes &notes()
{
    static Notes n;
    return n;
}

} // namespace

void NoteSaveFailure(const QString &path, const QString &text)
{
    qCDebug(lcSaves).noquote() << "save failed:" << text;
    Notes &n = notes();
    const QMutexLocker lock(&n.mutex);
    if (n.noted.contains(path))
        return;
    n.noted.insert(path);
    n.pending << text;
}

QString TakeSaveFailureText()
{
    Notes &n = notes();
    const QMutexLocker lock(&n.mutex);
    const QString text = n.pending.join(QLatin1Char('\n'));
    n.pending.clear();
    return text;
}

} // namespace vostrel
