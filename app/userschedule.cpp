#include "app/userschedule.h"

#include "calendar/officialdays.h"
#include "forms/formtext.h"
#include "i18n/texttable.h"
#include "platform/regularfile.h"
#include "storage/storagepaths.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStringList>

namespace vostrel {

namespace {

Q_LOGGING_CATEGORY(lcSchedule, "vostrel.calendar")

// The skipped lines the message names; the rest are counted.
constexpr int kLinesNamed = 10;

QString skippedLinesText(const std::vector<int> &lines)
{
    QStringList numbers;
    for (size_t i = 0; i < lines.size() && i < size_t(kLinesNamed); ++i)
        numbers << QString::number(lines[i]);
    QString text = numbers.join(QStringLiteral(", "));
    if (lines.size() > size_t(kLinesNamed))
        text += QStringLiteral(", … (%1)").arg(lines.size());
    return text;
}

} // namespace

QString OfficialScheduleFilePath() { return UserDataDir() + QStringLiteral("holidays.txt"); }

QString OfficialScheduleFileShownPath()
{
    const QString path = OfficialScheduleFilePath();
    const QString home = QDir::homePath();
    if (home.size() > 1 && path.startsWith(home + u'/'))
        return u'~' + path.mid(home.size());
    return path;
}

QString LoadUserOfficialSchedule(const QString &path, int textBase)
{
    const RegularFileRead file = ReadRegularFile(path.toStdString(), kMaxScheduleFileBytes);
    const QString shown = QDir::toNativeSeparators(path);
    switch (file.status) {
    case RegularFileRead::Status::Read:
        break;
    case RegularFileRead::Status::Missing:
        // The usual case: the built-in schedule alone.
        ResetOfficialSchedule();
        return QString();
    case RegularFileRead::Status::TooLarge:
        ResetOfficialSchedule();
        qCWarning(lcSchedule).noquote() << shown << "is larger than" << kMaxScheduleFileBytes << "bytes; not read";
        return UiText(textBase, TextId::FileTooLarge)
            .arg(shown, QString::number(kMaxScheduleFileBytes / (1024 * 1024)));
    case RegularFileRead::Status::NotRegular:
    case RegularFileRead::Status::Failed: {
        ResetOfficialSchedule();
        const QString why = file.error.empty() ? QStringLiteral("not a regular file")
                                               : QString::fromStdString(file.error);
        qCWarning(lcSchedule).noquote() << shown << "not read:" << why;
        return UiText(textBase, TextId::FileUnreadable).arg(shown);
    }
    }

    const ScheduleLoadResult result = LoadOfficialSchedule(file.text);
    for (const std::string &problem : result.problems)
        qCWarning(lcSchedule).noquote() << shown << QString::fromStdString(problem);
    if (result.skippedLines.empty())
        return QString();
    return UiText(textBase, TextId::ScheduleLinesSkipped).arg(shown, skippedLinesText(result.skippedLines));
}

QString OfficialDaysUnknownHint(int year, int textBase)
{
    if (textBase != kTextBaseSimplifiedChinese && textBase != kTextBaseTraditionalChinese)
        return QString();
    if (!OfficialDaysUnknown(year))
        return QString();
    return UiText(textBase, TextId::OfficialDaysUnknown).arg(QString::number(year), OfficialScheduleFileShownPath());
}

} // namespace vostrel
