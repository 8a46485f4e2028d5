#pragma once
// An iCalendar file read by libical: checked as a whole first (a damaged, cut-off or
// binary file is refused before anything is taken from it), then its tasks (VTODO)
// and events (VEVENT) offered as plans in local time.

#include "exchange/importitems.h"

#include <QByteArray>

#include <memory>

struct icalcomponent_impl;

namespace vostrel {

enum class IcsError {
    None,
    Unreadable,  // the file cannot be read (set by whoever reads it)
    Binary,      // NUL bytes: not a text file
    NotCalendar, // does not begin with BEGIN:VCALENDAR
    CutOff,      // ends inside a component
    Damaged,     // BEGIN and END lines do not match, stray lines between calendars, or
                 // components nested deeper than any calendar nests them
    TooLarge,    // more than kMaxIcsBytes
};

// Files beyond this size are refused whole: far more than any calendar holds.
inline constexpr qint64 kMaxIcsBytes = 64 * 1024 * 1024;

class IcsDocument {
public:
    IcsDocument();
    ~IcsDocument();
    IcsDocument(IcsDocument &&other) noexcept;
    IcsDocument &operator=(IcsDocument &&other) noexcept;
    IcsDocument(const IcsDocument &) = delete;
    IcsDocument &operator=(const IcsDocument &) = delete;

    // Reads a whole file's bytes. Line endings may be CRLF, LF or CR; a UTF-8 byte
    // order mark is allowed.
    static IcsDocument Parse(const QByteArray &data);
    // A document holding only an error (a file that could not be read, say).
    static IcsDocument Failed(IcsError error);

    IcsError error() const { return m_error; }
    // Whether some task or event repeats, so that the days to expand it over matter.
    bool hasRepeatingItems() const;
    // Every task and event as plans in the local time zone, repeating ones expanded
    // over the days of `range`; the rest, with the reason, as skipped items.
    IncomingItems items(const OccurrenceRange &range) const;

private:
    IcsError m_error = IcsError::None;
    icalcomponent_impl *m_root = nullptr;
};

// The default days for repeating items: from `today` for twelve months.
OccurrenceRange DefaultOccurrenceRange(DayNumber today);

} // namespace vostrel
