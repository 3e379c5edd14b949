// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// tests/platform/test_regional_formats.cpp
// The clock's date and time patterns read from locales, and dates and times written with them.
#include <QDate>
#include <QLocale>
#include <QTest>
#include <QTime>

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

}  // namespace

// Follows one path from both ends: clockFormatsFor takes a locale and clockFormatsFrom takes bare
// patterns, both return a ClockFormats, and formatClockDate and formatClockTime turn that into
// text. Most slots compare the final text; two also look at the fields in between. The slots share
// only constants, so they can run in any order.
class TestRegionalFormats : public QObject {
    Q_OBJECT

  private slots:
    void localeFormatsShowTheClock_data();
    void localeFormatsShowTheClock();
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

// The expected texts depend on the locale data that ships with Qt. A Qt release that changes a
// locale's pattern can break a row here with no change to the formatting code.
void TestRegionalFormats::localeFormatsShowTheClock_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");

    // Month-first, two-digit year, 12-hour clock without zeros, marker after.
    QTest::newRow("en_US") << QLocale("en_US") << "2/28/05"
                           << "9:05:07 AM"
                           << "9:05:07 PM";
    // Day-first without zeros; 24-hour clock without a leading zero.
    QTest::newRow("es_ES") << QLocale("es_ES") << "28/2/05"
                           << "9:05:07"
                           << "21:05:07";
    // Zeros in the date and the hour; a dot between the date's fields.
    QTest::newRow("de_DE") << QLocale("de_DE") << "28.02.05"
                           << "09:05:07"
                           << "21:05:07";
    // Qt's C locale writes "d MMM yyyy": a textual month is no short date pattern, so the
    // date falls back to m/d/yy; its time formats give a 24-hour clock with zeros.
    QTest::newRow("C") << QLocale::c() << "2/28/05"
                       << "09:05:07"
                       << "21:05:07";
    // The year's width follows the locale as well: four digits here, two in the day-first rows
    // above.
    QTest::newRow("en_GB") << QLocale("en_GB") << "28/02/2005"
                           << "09:05:07"
                           << "21:05:07";
    // Year first, separator with a blank, literal dot after the last field.
    QTest::newRow("hu_HU") << QLocale("hu_HU") << "2005. 02. 28."
                           << "9:05:07"
                           << "21:05:07";
    // Quoted text after the fields stays; the marker stands first and is followed by a blank.
    QTest::newRow("bg_BG") << QLocale("bg_BG") << "28.02.05 г."
                           << "9:05:07"
                           << "21:05:07";
    // Both times show 9 on this 12-hour clock, and only the marker in front tells morning from
    // evening.
    QTest::newRow("ko_KR") << QLocale("ko_KR") << "05. 2. 28." << QString::fromUtf8("오전 9:05:07")
                           << QString::fromUtf8("오후 9:05:07");
    // The long time spells the units out; the separator comes from the short time.
    QTest::newRow("ja_JP") << QLocale("ja_JP") << "2005/02/28"
                           << "9:05:07"
                           << "21:05:07";
    // Year first like hu_HU, but with a plain hyphen between the fields and no text after the day.
    QTest::newRow("fr_CA") << QLocale("fr_CA") << "2005-02-28"
                           << "09:05:07"
                           << "21:05:07";
    // A dot between the time's fields.
    QTest::newRow("fi_FI") << QLocale("fi_FI") << "28.2.2005"
                           << "9.05.07"
                           << "21.05.07";
    // An hour written h but with no AM/PM field counts 0 to 23, as Qt reads it.
    QTest::newRow("zh_TW") << QLocale("zh_TW") << "2005/2/28"
                           << "9:05:07"
                           << "21:05:07";
}

void TestRegionalFormats::localeFormatsShowTheClock() {
    QFETCH(QLocale, locale);
    QFETCH(QString, date);
    QFETCH(QString, morning);
    QFETCH(QString, evening);

    // One value serves the date and both times, so a date that falls back must not disturb the
    // time. The C row checks just that.
    const ClockFormats formats = clockFormatsFor(locale);
    QCOMPARE(formatClockDate(formats, kLastOfFebruary), date);
    QCOMPARE(formatClockTime(formats, kMorning), morning);
    QCOMPARE(formatClockTime(formats, kEvening), evening);
}

// The first five columns are the input and the last three the expected texts. Date and time fall
// back separately: "textual month" loses its date pattern and shows 2/28/05, but its HH still
// gives 09:05:07.
void TestRegionalFormats::patternsWithoutUsableItemsFallBack_data() {
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("shortTime");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");

    // Shows the complete fallback: month first with a two-digit year, and a 12-hour clock without
    // a leading zero, followed by the lower-case markers.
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
    // One unusable field discards the whole date pattern. Dropping only the weekday would have
    // left 28/2/05.
    QTest::newRow("weekday name") << "dddd d/M/yy"
                                  << "HH:mm:ss"
                                  << "HH:mm"
                                  << "AM"
                                  << "PM"
                                  << "2/28/05"
                                  << "09:05:07"
                                  << "21:05:07";
    // A usable date needs day, month and year; without the year even the order and the dots of the
    // pattern are given up.
    QTest::newRow("no year") << "dd.MM."
                             << "HH:mm:ss"
                             << "HH:mm"
                             << "AM"
                             << "PM"
                             << "2/28/05"
                             << "09:05:07"
                             << "21:05:07";
    // Three fields are not enough if one repeats: the month is missing here, so the fallback
    // applies.
    QTest::newRow("day twice") << "d/d/yy"
                               << "HH:mm:ss"
                               << "HH:mm"
                               << "AM"
                               << "PM"
                               << "2/28/05"
                               << "09:05:07"
                               << "21:05:07";
    // A year of three letters is not cut or widened to a known width. The day-first order goes
    // with it, giving 2/28/05 and not 28/2/05.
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
    // In Qt's patterns two quotes in a row stand for one literal quote, which here becomes the
    // text between the fields.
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
    // With a marker field present, hh counts to 12 and keeps its zero, so 21 becomes 09 behind
    // "nachm.". The marker texts are written as given.
    QTest::newRow("lower-case marker first") << "M/d/yy"
                                             << "ap hh:mm:ss"
                                             << "ap hh:mm"
                                             << "vorm."
                                             << "nachm."
                                             << "2/28/05"
                                             << "vorm. 09:05:07"
                                             << "nachm. 09:05:07";
    // The marker gets a blank after it although the pattern has none between AP and h, and the
    // time zone field t in front leaves no trace.
    QTest::newRow("marker glued before hour") << "M/d/yy"
                                              << "t APh:mm:ss"
                                              << "APh:mm"
                                              << "AM"
                                              << "PM"
                                              << "2/28/05"
                                              << "AM 9:05:07"
                                              << "PM 9:05:07";
    // Empty marker texts are replaced by the defaults; otherwise 9:05:07 would read the same in
    // the morning and in the evening.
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
    // No text stands between the fields, so there is no separator to read and ":" is used. The
    // two-letter hour still counts, hence 09.
    QTest::newRow("hour glued to minutes") << "M/d/yy"
                                           << "HHmmss"
                                           << "HHmm"
                                           << "AM"
                                           << "PM"
                                           << "2/28/05"
                                           << "09:05:07"
                                           << "21:05:07";
    // A quote that is never closed runs to the end of the pattern. The blank before it is plain
    // text, so " x" follows the year.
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
    QFETCH(QString, shortDate);
    QFETCH(QString, longTime);
    QFETCH(QString, shortTime);
    QFETCH(QString, am);
    QFETCH(QString, pm);
    QFETCH(QString, date);
    QFETCH(QString, morning);
    QFETCH(QString, evening);

    // The five texts are matched by position. All are QString, so a swapped pair would compile and
    // show up only as wrong results.
    const ClockFormats formats = clockFormatsFrom({shortDate, longTime, shortTime, am, pm});
    QCOMPARE(formatClockDate(formats, kLastOfFebruary), date);
    QCOMPARE(formatClockTime(formats, kMorning), morning);
    QCOMPARE(formatClockTime(formats, kEvening), evening);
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
    ClockFormats formats = clockFormatsFor(QLocale("hu_HU"));
    // The separator is the whole text between two fields, blank included.
    QCOMPARE(formats.dateSeparator, QStringLiteral(". "));
    // Changing the separator afterwards shows which pieces refer to it: both gaps turn into "-",
    // while the dot after the day stays.
    formats.dateSeparator = QStringLiteral("-");
    QCOMPARE(formatClockDate(formats, kLastOfFebruary), QStringLiteral("2005-02-28."));

    // Where the first gap is no separator, later gaps keep their own text.
    ClockFormats mixed = clockFormatsFrom({"dd/MM yyyy", "HH:mm:ss", "HH:mm", "AM", "PM"});
    // The first gap, "/", becomes the separator. The blank before the year differs from it and is
    // kept as literal text, so the change to "." gives 28.02 2005.
    QCOMPARE(mixed.dateSeparator, QStringLiteral("/"));
    mixed.dateSeparator = QStringLiteral(".");
    QCOMPARE(formatClockDate(mixed, kLastOfFebruary), QStringLiteral("28.02 2005"));
}

void TestRegionalFormats::defaultFormatsAreTheFallbacks() {
    // Ties the reader's fallbacks to the default member values: changing one without the other
    // fails here.
    QVERIFY(clockFormatsFrom({}) == ClockFormats{});
    const ClockFormats c = clockFormatsFor(QLocale::c());
    QCOMPARE(c.shortDate, ClockFormats{}.shortDate);
    QCOMPARE(c.dateSeparator, QStringLiteral("/"));
    QCOMPARE(c.timeSeparator, QStringLiteral(":"));
    // The default clock is a 12-hour one without a leading zero, so this and the next check prove
    // that the time was read from the locale although the date fell back.
    QVERIFY(!c.twelveHour);
    QVERIFY(c.hourLeadingZero);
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
