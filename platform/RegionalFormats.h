// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/RegionalFormats.h
// The clock's date and time patterns, built from one locale's regional settings.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

class QLocale;

namespace zandor::platform {

// One piece of the short date pattern.
struct DatePiece {
    enum class Kind { Day, Month, Year, Separator, Text };
    Kind kind = Kind::Text;
    // Day and Month: 1 without a leading zero, 2 with one. Year: 2 for the last two digits,
    // 4 for the whole year with at least four digits.
    int digits = 0;
    // Text only: literal text shown as it stands. A Separator shows the date separator.
    QString text;

    friend bool operator==(const DatePiece&, const DatePiece&) = default;
};

// The date and time patterns of the clock, built from one locale's regional settings.
// A default-constructed value holds what the clock uses where a locale gives nothing:
// the short date "m/d/yy" (month and day without leading zeros, two-digit year) with "/",
// a 12-hour clock without a leading zero and the marker after the time, "am" and "pm", ":".
struct ClockFormats {
    // Short date: day, month and year once each, in the locale's order, with the literal
    // text between and around them.
    std::vector<DatePiece> shortDate = {{DatePiece::Kind::Month, 1, {}},
                                        {DatePiece::Kind::Separator, 0, {}},
                                        {DatePiece::Kind::Day, 1, {}},
                                        {DatePiece::Kind::Separator, 0, {}},
                                        {DatePiece::Kind::Year, 2, {}}};
    QString dateSeparator = QStringLiteral("/");

    // Long time: hour, separator, two-digit minutes, separator, two-digit seconds; on a
    // 12-hour clock the marker stands before it (then a blank) or after it (after a blank).
    bool hourLeadingZero = false;
    bool twelveHour = true;
    bool markerFirst = false;
    QString amText = QStringLiteral("am");
    QString pmText = QStringLiteral("pm");
    QString timeSeparator = QStringLiteral(":");

    friend bool operator==(const ClockFormats&, const ClockFormats&) = default;
};

// A locale's formats as Qt writes them (QLocale::dateFormat / timeFormat notation).
struct LocalePatterns {
    QString shortDate;  // e.g. "M/d/yy"
    QString longTime;   // e.g. "h:mm:ss AP t"
    QString shortTime;  // e.g. "h:mm AP"
    QString amText;
    QString pmText;
};

// Builds the clock's formats from a locale's patterns. Each item the patterns do not give
// in a usable form keeps its value from ClockFormats{}:
// - short date and date separator: unless the short date format consists of exactly one
//   numeric day (d, dd), one numeric month (M, MM) and one year (yy, yyyy) with literal text.
//   A textual month or weekday, a missing or repeated field, or any other field gives none.
//   The date separator is the text between the first two fields, when it holds no letter.
// - hour leading zero, 12-hour clock, marker position: from the long time format's first
//   hour field, unless it has none. The clock is a 12-hour one when that field is h or hh and
//   the format has an AM/PM field (Qt's own reading: h without a marker counts 0 to 23).
//   The marker comes first when that field stands before the hour.
// - time separator: the text between the hour and the minutes of the short time format,
//   when there is such text and it holds no letter (a unit such as "h" or a CJK hour sign
//   names one field only and cannot stand between minutes and seconds as well).
// - markers: the locale's strings, each unless it is empty.
ClockFormats clockFormatsFrom(const LocalePatterns& patterns);

// The clock's formats for one locale: its short date format, its long and short time
// formats and its AM/PM strings, read as clockFormatsFrom() describes. Qt's C locale (the
// locale of a process run with LANG=C, C.UTF-8 or no locale at all) writes its short date
// with a textual month, "d MMM yyyy", up to Qt 6.8, so it gives no short date there: "m/d/yy"
// with "/"; Qt 6.11 writes "d MM yyyy", which is read as it stands. Its time formats give a
// 24-hour clock with a leading zero and ":".
ClockFormats clockFormatsFor(const QLocale& locale);

// The time as the long time pattern writes it, e.g. "9:05:07 AM". On a 12-hour clock the
// hour 0 shows as 12 and 13 to 23 as 1 to 11; 0 to 11 take the morning marker, 12 to 23 the
// afternoon one. An invalid time gives an empty string.
QString formatClockTime(const ClockFormats& formats, const QTime& time);

// The date as the short date pattern writes it, e.g. "2/28/05". An invalid date gives an
// empty string.
QString formatClockDate(const ClockFormats& formats, const QDate& date);

}  // namespace zandor::platform
