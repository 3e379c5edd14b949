// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// tests/platform/test_regional_formats.cpp
// The clock's date and time patterns read from locales, and dates and times written with them.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <utility>

#include "platform/RegionalFormats.h"

using zandor::platform::ClockFormats;
using zandor::platform::clockFormatsFor;
using zandor::platform::clockFormatsFrom;
using zandor::platform::DatePiece;
using zandor::platform::formatClockDate;
using zandor::platform::formatClockTime;
using zandor::platform::LocalePatterns;

namespace {

using Kind = DatePiece::Kind;

// Month-first, four-digit year, 12-hour clock without a leading zero, marker after, "AM".
ClockFormats monthFirstTwelveHour() {
    // Hour style, marker position and both separators keep their defaults, and the rows expecting
    // "2/28/2005" and "9:05:07 AM" rely on that.
    ClockFormats f;
    // The number is the count of digits: 1 writes February as "2", 2 as "02", and 4 gives the
    // whole year. Separator pieces carry no text of their own; dateSeparator is written in their
    // place.
    f.shortDate = {{Kind::Month, 1, {}},
                   {Kind::Separator, 0, {}},
                   {Kind::Day, 1, {}},
                   {Kind::Separator, 0, {}},
                   {Kind::Year, 4, {}}};
    // Set by hand because the default markers are the lower-case "am" and "pm".
    f.amText = QStringLiteral("AM");
    f.pmText = QStringLiteral("PM");
    return f;
}

// Day-first, four-digit year, 24-hour clock with a leading zero.
ClockFormats dayFirstTwentyFourHour() {
    ClockFormats f;
    f.shortDate = {{Kind::Day, 2, {}},
                   {Kind::Separator, 0, {}},
                   {Kind::Month, 2, {}},
                   {Kind::Separator, 0, {}},
                   {Kind::Year, 4, {}}};
    // Both settings differ from the defaults, which give a 12-hour clock without a leading zero.
    // The marker texts can stay as they are, since a 24-hour clock writes none.
    f.hourLeadingZero = true;
    f.twelveHour = false;
    return f;
}

// Day 28 cannot be taken for a month, so a swapped order shows. The one-digit month shows whether
// zeros are added, and 2005 tells "05" from "2005".
const QDate kLastOfFebruary(2005, 2, 28);
// Hour, minute and second are all below ten: the hour shows the leading-zero setting, while
// minutes and seconds are expected with two digits throughout.
const QTime kMorning(9, 5, 7);
// Exactly twelve hours after kMorning, so 12-hour texts of the two differ in the marker alone, and
// 24-hour texts show 21 instead of 9.
const QTime kEvening(21, 5, 7);

// What the clock shows for a real locale, worked out from what Qt itself writes with the locale's
// formats, not from the format strings the clock reads: the locale's data is Qt's and changes
// between Qt versions; the rules of the clock are the game's.

// The date: the locale's short date as Qt writes it, unless that names the month or the day in
// words: then the clock's own "m/d/yy".
QString clockDateAsQtWritesIt(const QLocale& locale, const QDate& date) {
    const QString text = locale.toString(date, QLocale::ShortFormat);
    for (const auto form : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (const QString& word :
             {locale.monthName(date.month(), form), locale.standaloneMonthName(date.month(), form),
              locale.dayName(date.dayOfWeek(), form),
              locale.standaloneDayName(date.dayOfWeek(), form)}) {
            if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive)) {
                return formatClockDate(ClockFormats{}, date);
            }
        }
    }
    return text;
}

// Where the first run of digits of `text` starts at or after `from`, and how long it is.
std::pair<qsizetype, qsizetype> digitRun(const QString& text, qsizetype from = 0) {
    qsizetype start = from;
    while (start < text.size() && !text.at(start).isDigit()) ++start;
    qsizetype end = start;
    while (end < text.size() && text.at(end).isDigit()) ++end;
    return {start, end - start};
}

// The time: the hour as Qt writes it in the locale's long time format (a zone without digits, so
// that the only numbers are the time's), ":mm:ss" with the separator Qt writes between the hour
// and the minutes of the short time format unless that holds a letter, and on a 12-hour clock
// the locale's marker on the side where Qt writes it, with a blank between.
QString clockTimeAsQtWritesIt(const QLocale& locale, const QTime& time) {
    const auto longTime = [&](int hour) {
        return locale.toString(QDateTime(kLastOfFebruary, QTime(hour, 5, 7), QTimeZone::utc()),
                               locale.timeFormat(QLocale::LongFormat));
    };
    const QString evening = longTime(21);
    const bool twelveHour = !evening.contains(QStringLiteral("21"));
    const bool leadingZero = longTime(9).contains(QStringLiteral("09"));
    const QString shortTime = locale.toString(QTime(9, 5), QLocale::ShortFormat);
    const auto hour = digitRun(shortTime);
    const auto minutes = digitRun(shortTime, hour.first + hour.second);
    QString separator =
        shortTime.mid(hour.first + hour.second, minutes.first - hour.first - hour.second);
    const bool holdsLetter =
        std::any_of(separator.cbegin(), separator.cend(), [](QChar c) { return c.isLetter(); });
    if (separator.isEmpty() || holdsLetter) separator = QStringLiteral(":");

    int shown = time.hour();
    if (twelveHour) shown = (shown + 11) % 12 + 1;  // 0 and 12 show as 12
    const QString clock = QStringLiteral("%1").arg(shown, leadingZero ? 2 : 1, 10, QChar(u'0')) +
                          separator + time.toString(QStringLiteral("mm")) + separator +
                          time.toString(QStringLiteral("ss"));
    if (!twelveHour) return clock;
    const bool markerFirst =
        evening.indexOf(locale.pmText(), 0, Qt::CaseInsensitive) < digitRun(evening).first;
    const QString marker = time.hour() < 12 ? locale.amText() : locale.pmText();
    return markerFirst ? marker + u' ' + clock : clock + u' ' + marker;
}

}  // namespace

class TestRegionalFormats : public QObject {
    Q_OBJECT

  private slots:
    void localeFormatsShowTheClock_data();
    void localeFormatsShowTheClock();
    void localeDataOfEachQtShowsTheClock_data();
    void localeDataOfEachQtShowsTheClock();
    void patternsWithoutUsableItemsFallBack_data();
    void patternsWithoutUsableItemsFallBack();
    void february28th2005At090507ShowsDayFirstAndMonthFirst_data();
    void february28th2005At090507ShowsDayFirstAndMonthFirst();
    void twelveHourClockMapsEdgeHours_data();
    void twelveHourClockMapsEdgeHours();
    void yearsKeepTheirDigits_data();
    void yearsKeepTheirDigits();
    void dateSeparatorStandsOnlyBetweenFields();
    void defaultFormatsAreTheFallbacks();
    void invalidDateAndTimeGiveEmptyText();
};

void TestRegionalFormats::localeFormatsShowTheClock_data() {
    QTest::addColumn<QLocale>("locale");

    // Month-first, two-digit year, 12-hour clock without zeros, marker after.
    QTest::newRow("en_US") << QLocale("en_US");
    // Day-first without zeros; 24-hour clock without a leading zero.
    QTest::newRow("es_ES") << QLocale("es_ES");
    // Zeros in the date and the hour; a dot between the date's fields.
    QTest::newRow("de_DE") << QLocale("de_DE");
    // Qt's C locale wrote "d MMM yyyy" up to 6.8: a textual month is no short date pattern, so
    // the date falls back to m/d/yy; Qt 6.11 writes "d MM yyyy". A 24-hour clock with zeros.
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_GB") << QLocale("en_GB");
    // Year first, separator with a blank, literal dot after the last field.
    QTest::newRow("hu_HU") << QLocale("hu_HU");
    // Quoted text after the fields stays (after a blank, a narrow one in Qt 6.8's data); the
    // time drops the unit after it.
    QTest::newRow("bg_BG") << QLocale("bg_BG");
    // The marker stands first and is followed by a blank.
    QTest::newRow("ko_KR") << QLocale("ko_KR");
    // The long time spells the units out; the separator comes from the short time.
    QTest::newRow("ja_JP") << QLocale("ja_JP");
    QTest::newRow("fr_CA") << QLocale("fr_CA");
    // A dot between the time's fields.
    QTest::newRow("fi_FI") << QLocale("fi_FI");
    // Qt 6.4's data writes the hour h after a letter Qt does not read, with no AM/PM field: it
    // counts 0 to 23, as Qt reads it. Qt 6.8's puts the marker first, glued to the hour.
    QTest::newRow("zh_TW") << QLocale("zh_TW");
}

void TestRegionalFormats::localeFormatsShowTheClock() {
    QFETCH(QLocale, locale);

    const ClockFormats formats = clockFormatsFor(locale);
    QCOMPARE(formatClockDate(formats, kLastOfFebruary),
             clockDateAsQtWritesIt(locale, kLastOfFebruary));
    for (const QTime& time : {kMorning, kEvening, QTime(0, 0, 0), QTime(12, 30, 59)})
        QCOMPARE(formatClockTime(formats, time), clockTimeAsQtWritesIt(locale, time));
}

namespace {

// The columns of a table of locale patterns and what the clock shows with them.
void addPatternColumns() {
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("shortTime");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");
}

// The clock built from the row's patterns shows the row's date, morning and evening.
void checkPatternRow() {
    QFETCH(QString, shortDate);
    QFETCH(QString, longTime);
    QFETCH(QString, shortTime);
    QFETCH(QString, am);
    QFETCH(QString, pm);
    QFETCH(QString, date);
    QFETCH(QString, morning);
    QFETCH(QString, evening);

    const ClockFormats formats = clockFormatsFrom({shortDate, longTime, shortTime, am, pm});
    QCOMPARE(formatClockDate(formats, kLastOfFebruary), date);
    QCOMPARE(formatClockTime(formats, kMorning), morning);
    QCOMPARE(formatClockTime(formats, kEvening), evening);
}

}  // namespace

void TestRegionalFormats::localeDataOfEachQtShowsTheClock_data() {
    addPatternColumns();
    // The formats Qt's locale data gave where they changed between Qt 6.4 (Debian 12), 6.8
    // (Debian 13) and 6.11: each shows the same clock whatever Qt runs the test.
    QTest::newRow("bg_BG, Qt 6.4") << "d.MM.yy 'г'."
                                   << "H:mm:ss 'ч'. t"
                                   << "H:mm 'ч'."
                                   << "пр.об."
                                   << "сл.об."
                                   << "28.02.05 г."
                                   << "9:05:07"
                                   << "21:05:07";
    // A narrow no-break space before the year's abbreviation.
    QTest::newRow("bg_BG, Qt 6.8") << "d.MM.yy\u202F'г'."
                                   << "H:mm:ss 'ч'. tttt"
                                   << "H:mm"
                                   << "пр.об."
                                   << "сл.об."
                                   << "28.02.05\u202Fг."
                                   << "9:05:07"
                                   << "21:05:07";
    // "B", a day period Qt does not read, is literal text to Qt: with no AM/PM field the hour h
    // counts 0 to 23.
    QTest::newRow("zh_TW, Qt 6.4") << "yyyy/M/d"
                                   << "Bh:mm:ss [t]"
                                   << "Bh:mm"
                                   << "上午"
                                   << "下午"
                                   << "2005/2/28"
                                   << "9:05:07"
                                   << "21:05:07";
    QTest::newRow("zh_TW, Qt 6.8") << "yyyy/M/d"
                                   << "Aph:mm:ss [tttt]"
                                   << "Aph:mm"
                                   << "上午"
                                   << "下午"
                                   << "2005/2/28"
                                   << "上午 9:05:07"
                                   << "下午 9:05:07";
    // Qt 6.8 writes the marker "Ap" (the locale's own case) where 6.4 wrote "AP".
    QTest::newRow("en_US, Qt 6.8") << "M/d/yy"
                                   << "h:mm:ss Ap tttt"
                                   << "h:mm Ap"
                                   << "AM"
                                   << "PM"
                                   << "2/28/05"
                                   << "9:05:07 AM"
                                   << "9:05:07 PM";
    QTest::newRow("C, Qt 6.4 and 6.8") << "d MMM yyyy"
                                       << "HH:mm:ss t"
                                       << "HH:mm:ss"
                                       << "AM"
                                       << "PM"
                                       << "2/28/05"
                                       << "09:05:07"
                                       << "21:05:07";
    QTest::newRow("C, Qt 6.11") << "d MM yyyy"
                                << "HH:mm:ss t"
                                << "HH:mm:ss"
                                << "AM"
                                << "PM"
                                << "28 02 2005"
                                << "09:05:07"
                                << "21:05:07";
}

void TestRegionalFormats::localeDataOfEachQtShowsTheClock() {
    checkPatternRow();
}

void TestRegionalFormats::patternsWithoutUsableItemsFallBack_data() {
    addPatternColumns();

    QTest::newRow("nothing given") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "2/28/05"
                                   << "9:05:07 am"
                                   << "9:05:07 pm";
    QTest::newRow("textual month") << "d MMM yyyy"
                                   << "HH:mm:ss"
                                   << "HH:mm"
                                   << "AM"
                                   << "PM"
                                   << "2/28/05"
                                   << "09:05:07"
                                   << "21:05:07";
    QTest::newRow("weekday name") << "dddd d/M/yy"
                                  << "HH:mm:ss"
                                  << "HH:mm"
                                  << "AM"
                                  << "PM"
                                  << "2/28/05"
                                  << "09:05:07"
                                  << "21:05:07";
    QTest::newRow("no year") << "dd.MM."
                             << "HH:mm:ss"
                             << "HH:mm"
                             << "AM"
                             << "PM"
                             << "2/28/05"
                             << "09:05:07"
                             << "21:05:07";
    QTest::newRow("day twice") << "d/d/yy"
                               << "HH:mm:ss"
                               << "HH:mm"
                               << "AM"
                               << "PM"
                               << "2/28/05"
                               << "09:05:07"
                               << "21:05:07";
    QTest::newRow("three-letter year") << "d/M/yyy"
                                       << "HH:mm:ss"
                                       << "HH:mm"
                                       << "AM"
                                       << "PM"
                                       << "2/28/05"
                                       << "09:05:07"
                                       << "21:05:07";
    // Text with letters between the fields is no separator, but the pattern stands as given.
    QTest::newRow("words between fields") << "d 'de' M 'de' yyyy"
                                          << "H:mm:ss"
                                          << "H:mm"
                                          << "AM"
                                          << "PM"
                                          << "28 de 2 de 2005"
                                          << "9:05:07"
                                          << "21:05:07";
    QTest::newRow("escaped quote") << "yy''MM''dd"
                                   << "HH:mm:ss"
                                   << "HH:mm"
                                   << "AM"
                                   << "PM"
                                   << "05'02'28"
                                   << "09:05:07"
                                   << "21:05:07";
    // A 24-hour hour field takes no marker, even where the format has one.
    QTest::newRow("24-hour with marker") << "M/d/yy"
                                         << "H:mm:ss AP"
                                         << "H:mm AP"
                                         << "AM"
                                         << "PM"
                                         << "2/28/05"
                                         << "9:05:07"
                                         << "21:05:07";
    QTest::newRow("lower-case marker first") << "M/d/yy"
                                             << "ap hh:mm:ss"
                                             << "ap hh:mm"
                                             << "vorm."
                                             << "nachm."
                                             << "2/28/05"
                                             << "vorm. 09:05:07"
                                             << "nachm. 09:05:07";
    QTest::newRow("marker glued before hour") << "M/d/yy"
                                              << "t APh:mm:ss"
                                              << "APh:mm"
                                              << "AM"
                                              << "PM"
                                              << "2/28/05"
                                              << "AM 9:05:07"
                                              << "PM 9:05:07";
    QTest::newRow("empty markers") << "M/d/yy"
                                   << "h:mm:ss AP"
                                   << "h:mm AP"
                                   << ""
                                   << ""
                                   << "2/28/05"
                                   << "9:05:07 am"
                                   << "9:05:07 pm";
    // Units after each field leave no separator: ":" stands for it.
    QTest::newRow("unit words in time") << "M/d/yy"
                                        << "HH 'h' mm 'min' ss 's'"
                                        << "HH 'h' mm"
                                        << "AM"
                                        << "PM"
                                        << "2/28/05"
                                        << "09:05:07"
                                        << "21:05:07";
    QTest::newRow("hour glued to minutes") << "M/d/yy"
                                           << "HHmmss"
                                           << "HHmm"
                                           << "AM"
                                           << "PM"
                                           << "2/28/05"
                                           << "09:05:07"
                                           << "21:05:07";
    QTest::newRow("unterminated quote") << "d/M/yy 'x"
                                        << "HH:mm:ss"
                                        << "HH:mm"
                                        << "AM"
                                        << "PM"
                                        << "28/2/05 x"
                                        << "09:05:07"
                                        << "21:05:07";
}

void TestRegionalFormats::patternsWithoutUsableItemsFallBack() {
    checkPatternRow();
}

// Each style comes once built by hand and once read from patterns, with the same expected texts.
// If only the "read" row fails, the reading of the pattern is the place to look.
void TestRegionalFormats::february28th2005At090507ShowsDayFirstAndMonthFirst_data() {
    QTest::addColumn<ClockFormats>("formats");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");

    QTest::newRow("day-first 24-hour built") << dayFirstTwentyFourHour() << "28/02/2005"
                                             << "09:05:07";
    // The t asks for a time zone; the expected text ends with the seconds, so the field and the
    // blank before it must vanish.
    QTest::newRow("day-first 24-hour read")
        << clockFormatsFrom({"dd/MM/yyyy", "HH:mm:ss t", "HH:mm", "AM", "PM"}) << "28/02/2005"
        << "09:05:07";
    QTest::newRow("month-first 12-hour built") << monthFirstTwelveHour() << "2/28/2005"
                                               << "9:05:07 AM";
    // Here t follows the marker, which must still count as standing after the time and keep its
    // blank, without another one at the end.
    QTest::newRow("month-first 12-hour read")
        << clockFormatsFrom({"M/d/yyyy", "h:mm:ss AP t", "h:mm AP", "AM", "PM"}) << "2/28/2005"
        << "9:05:07 AM";
}

void TestRegionalFormats::february28th2005At090507ShowsDayFirstAndMonthFirst() {
    QFETCH(ClockFormats, formats);
    QFETCH(QString, date);
    QFETCH(QString, time);

    QCOMPARE(formatClockDate(formats, kLastOfFebruary), date);
    QCOMPARE(formatClockTime(formats, kMorning), time);
}

void TestRegionalFormats::twelveHourClockMapsEdgeHours_data() {
    QTest::addColumn<ClockFormats>("formats");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    const ClockFormats last = monthFirstTwelveHour();
    // A copy in which only the marker's place and the leading zero change, so the rows using it
    // differ from those of "last" in these two settings alone.
    ClockFormats firstWithZero = last;
    firstWithZero.markerFirst = true;
    firstWithZero.hourLeadingZero = true;
    // Read from a locale, to show that formats obtained that way treat the edge hours like those
    // built by hand.
    const ClockFormats us = clockFormatsFor(QLocale("en_US"));

    // Hour 0 is written as 12, not 0, and belongs to AM.
    QTest::newRow("midnight") << last << QTime(0, 0, 0) << "12:00:00 AM";
    QTest::newRow("last morning second") << last << QTime(11, 59, 59) << "11:59:59 AM";
    // Hour 12 keeps its number but already takes PM: the marker changes at noon, an hour before
    // the number starts again at 1.
    QTest::newRow("noon") << last << QTime(12, 0, 0) << "12:00:00 PM";
    // 13 - 12 = 1, and no zero is put in front because hourLeadingZero is off.
    QTest::newRow("one in the afternoon") << last << QTime(13, 0, 0) << "1:00:00 PM";
    QTest::newRow("last second of the day") << last << QTime(23, 59, 59) << "11:59:59 PM";
    QTest::newRow("midnight, marker first") << firstWithZero << QTime(0, 0, 0) << "AM 12:00:00";
    QTest::newRow("noon, marker first") << firstWithZero << QTime(12, 0, 0) << "PM 12:00:00";
    // The zero depends on the converted hour: 13 has two digits, but becomes 1 and is written 01.
    QTest::newRow("13 h with a leading zero") << firstWithZero << QTime(13, 4, 5) << "PM 01:04:05";
    QTest::newRow("23 h with a leading zero") << firstWithZero << QTime(23, 0, 0) << "PM 11:00:00";
    QTest::newRow("en_US midnight") << us << QTime(0, 30, 0) << "12:30:00 AM";
    QTest::newRow("en_US noon") << us << QTime(12, 30, 0) << "12:30:00 PM";
    QTest::newRow("en_US 13 h") << us << QTime(13, 0, 1) << "1:00:01 PM";
    QTest::newRow("en_US 23 h") << us << QTime(23, 0, 0) << "11:00:00 PM";
}

void TestRegionalFormats::twelveHourClockMapsEdgeHours() {
    QFETCH(ClockFormats, formats);
    QFETCH(QTime, time);
    QFETCH(QString, text);

    QCOMPARE(formatClockTime(formats, time), text);
}

void TestRegionalFormats::yearsKeepTheirDigits_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("twoDigits");
    QTest::addColumn<QString>("fourDigits");

    // The last two digits of 2000 are 0 and must come out as "00", not as "0" or as nothing.
    QTest::newRow("turn of the century") << QDate(2000, 1, 1) << "1/1/00"
                                         << "1/1/2000";
    QTest::newRow("last year of a century") << QDate(1999, 12, 31) << "12/31/99"
                                            << "12/31/1999";
    // Year 9 is filled up with zeros to either width: 09 and 0009.
    QTest::newRow("year below 1000") << QDate(9, 3, 4) << "3/4/09"
                                     << "3/4/0009";
    // Four digits are a minimum and never cut the year, so 12345 stays whole; the two-digit form
    // keeps only the last two, 45.
    QTest::newRow("five-digit year") << QDate(12345, 6, 7) << "6/7/45"
                                     << "6/7/12345";
    // The sign stands before the four padded digits, giving -0044, and is left out of the
    // two-digit form, which shows 44.
    QTest::newRow("year before the era") << QDate(-44, 3, 15) << "3/15/44"
                                         << "3/15/-0044";
}

void TestRegionalFormats::yearsKeepTheirDigits() {
    QFETCH(QDate, date);
    QFETCH(QString, twoDigits);
    QFETCH(QString, fourDigits);

    // The default formats and the hand-built ones both write month and day without zeros, so the
    // two results differ only in the year's width.
    QCOMPARE(formatClockDate(ClockFormats{}, date), twoDigits);
    QCOMPARE(formatClockDate(monthFirstTwelveHour(), date), fourDigits);
}

void TestRegionalFormats::dateSeparatorStandsOnlyBetweenFields() {
    // The trailing dot of "yyyy. MM. dd." is text of its own, not the separator.
    ClockFormats formats = clockFormatsFrom({"yyyy. MM. dd.", "H:mm:ss t", "H:mm", "de.", "du."});
    QCOMPARE(formats.dateSeparator, QStringLiteral(". "));
    formats.dateSeparator = QStringLiteral("-");
    QCOMPARE(formatClockDate(formats, kLastOfFebruary), QStringLiteral("2005-02-28."));

    // Where the first gap is no separator, later gaps keep their own text.
    ClockFormats mixed = clockFormatsFrom({"dd/MM yyyy", "HH:mm:ss", "HH:mm", "AM", "PM"});
    QCOMPARE(mixed.dateSeparator, QStringLiteral("/"));
    mixed.dateSeparator = QStringLiteral(".");
    QCOMPARE(formatClockDate(mixed, kLastOfFebruary), QStringLiteral("28.02 2005"));
}

void TestRegionalFormats::defaultFormatsAreTheFallbacks() {
    QVERIFY(clockFormatsFrom({}) == ClockFormats{});
}

void TestRegionalFormats::invalidDateAndTimeGiveEmptyText() {
    const ClockFormats formats = clockFormatsFor(QLocale("en_US"));
    // An invalid value gives empty text, not a fallback date or time. QTime(25, 0, 0) is invalid
    // like the null QTime because its hour is out of range.
    QCOMPARE(formatClockDate(formats, QDate()), QString());
    QCOMPARE(formatClockTime(formats, QTime()), QString());
    QCOMPARE(formatClockTime(formats, QTime(25, 0, 0)), QString());
}

// Runs without an application object; locales, dates and times need none.
QTEST_APPLESS_MAIN(TestRegionalFormats)
#include "test_regional_formats.moc"
