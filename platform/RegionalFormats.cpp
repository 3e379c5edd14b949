// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// platform/RegionalFormats.cpp
// Reads Qt's locale formats into the clock's patterns, and writes dates and times with them.
#include "platform/RegionalFormats.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <optional>

namespace zandor::platform {
namespace {

// One piece of a Qt format string: a field (a run of one ASCII letter, or an AM/PM marker
// "a", "A", "ap", "AP") or literal text, with quoting resolved.
struct Token {
    QChar letter;  // null for literal text; 'a' for any AM/PM marker
    int count = 0;
    QString text;
};

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void appendText(std::vector<Token>& tokens, const QString& text) {
    if (text.isEmpty()) return;
    if (!tokens.empty() && tokens.back().letter.isNull()) {
        tokens.back().text += text;
    } else {
        tokens.push_back({QChar(), 0, text});
    }
}

// Splits a format the way QLocale and QDateTime read it: text in single quotes is literal,
// two single quotes stand for one, runs of the same letter are one field.
std::vector<Token> tokenize(const QString& format) {
    std::vector<Token> tokens;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            if (i + 1 < n && format.at(i + 1) == u'\'') {
                appendText(tokens, QStringLiteral("'"));
                i += 2;
                continue;
            }
            QString quoted;
            ++i;
            while (i < n) {
                if (format.at(i) == u'\'') {
                    if (i + 1 < n && format.at(i + 1) == u'\'') {
                        quoted += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                quoted += format.at(i);
                ++i;
            }
            appendText(tokens, quoted);
        } else if (c == u'a' || c == u'A') {
            const bool withP = i + 1 < n && (format.at(i + 1) == u'p' || format.at(i + 1) == u'P');
            tokens.push_back({QChar(u'a'), 1, {}});
            i += withP ? 2 : 1;
        } else if (isAsciiLetter(c)) {
            qsizetype end = i + 1;
            while (end < n && format.at(end) == c) ++end;
            tokens.push_back({c, static_cast<int>(end - i), {}});
            i = end;
        } else {
            appendText(tokens, QString(c));
            ++i;
        }
    }
    return tokens;
}

bool holdsLetter(const QString& text) {
    for (const QChar c : text) {
        if (c.isLetter()) return true;
    }
    return false;
}

bool isField(const DatePiece& piece) {
    return piece.kind == DatePiece::Kind::Day || piece.kind == DatePiece::Kind::Month ||
           piece.kind == DatePiece::Kind::Year;
}

struct ShortDate {
    std::vector<DatePiece> pieces;
    std::optional<QString> separator;
};

// The short date pattern, or nothing when the format is not one numeric day, one numeric
// month and one year with literal text.
std::optional<ShortDate> readShortDate(const QString& format) {
    ShortDate result;
    int days = 0;
    int months = 0;
    int years = 0;
    for (const Token& token : tokenize(format)) {
        if (token.letter.isNull()) {
            result.pieces.push_back({DatePiece::Kind::Text, 0, token.text});
        } else if (token.letter == u'd' && token.count <= 2) {
            result.pieces.push_back({DatePiece::Kind::Day, token.count, {}});
            ++days;
        } else if (token.letter == u'M' && token.count <= 2) {
            result.pieces.push_back({DatePiece::Kind::Month, token.count, {}});
            ++months;
        } else if (token.letter == u'y' && (token.count == 2 || token.count == 4)) {
            result.pieces.push_back({DatePiece::Kind::Year, token.count, {}});
            ++years;
        } else {
            return std::nullopt;
        }
    }
    if (days != 1 || months != 1 || years != 1) return std::nullopt;

    // The separator is the text between the first two fields; wherever that same text
    // stands between two fields it is the separator's place.
    auto& pieces = result.pieces;
    qsizetype firstField = 0;
    while (!isField(pieces[firstField])) ++firstField;
    const qsizetype gap = firstField + 1;
    if (gap + 1 < static_cast<qsizetype>(pieces.size()) &&
        pieces[gap].kind == DatePiece::Kind::Text && isField(pieces[gap + 1]) &&
        !holdsLetter(pieces[gap].text)) {
        const QString separator = pieces[gap].text;
        result.separator = separator;
        for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
            if (pieces[k].kind == DatePiece::Kind::Text && pieces[k].text == separator &&
                isField(pieces[k - 1]) && isField(pieces[k + 1])) {
                pieces[k] = {DatePiece::Kind::Separator, 0, {}};
            }
        }
    }
    return result;
}

// Index of the first hour field (h, hh, H, HH) in `tokens`, if any.
std::optional<std::size_t> hourField(const std::vector<Token>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if ((tokens[i].letter == u'h' || tokens[i].letter == u'H') && tokens[i].count <= 2) {
            return i;
        }
    }
    return std::nullopt;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

QString number(int value, int digits) {
    return digits >= 2 ? twoDigits(value) : QString::number(value);
}

// Years before the common era (QDate counts them negative) keep their sign in the whole
// year; the two-digit form shows the last two digits of the number alone.
QString yearText(int year, int digits) {
    const int magnitude = year < 0 ? -year : year;
    if (digits == 2) return twoDigits(magnitude % 100);
    const QString whole = QStringLiteral("%1").arg(magnitude, 4, 10, QChar(u'0'));
    return year < 0 ? QStringLiteral("-") + whole : whole;
}

}  // namespace

ClockFormats clockFormatsFrom(const LocalePatterns& patterns) {
    ClockFormats formats;

    if (const auto date = readShortDate(patterns.shortDate)) {
        formats.shortDate = date->pieces;
        if (date->separator) formats.dateSeparator = *date->separator;
    }

    const std::vector<Token> longTime = tokenize(patterns.longTime);
    if (const auto hour = hourField(longTime)) {
        std::optional<std::size_t> marker;
        for (std::size_t i = 0; i < longTime.size() && !marker; ++i) {
            if (longTime[i].letter == u'a') marker = i;
        }
        formats.hourLeadingZero = longTime[*hour].count == 2;
        formats.twelveHour = longTime[*hour].letter == u'h' && marker.has_value();
        formats.markerFirst = formats.twelveHour && *marker < *hour;
    }

    const std::vector<Token> shortTime = tokenize(patterns.shortTime);
    if (const auto hour = hourField(shortTime); hour && *hour + 2 < shortTime.size()) {
        const Token& between = shortTime[*hour + 1];
        if (between.letter.isNull() && shortTime[*hour + 2].letter == u'm' &&
            !holdsLetter(between.text)) {
            formats.timeSeparator = between.text;
        }
    }

    if (!patterns.amText.isEmpty()) formats.amText = patterns.amText;
    if (!patterns.pmText.isEmpty()) formats.pmText = patterns.pmText;
    return formats;
}

ClockFormats clockFormatsFor(const QLocale& locale) {
    return clockFormatsFrom(
        {locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat),
         locale.timeFormat(QLocale::ShortFormat), locale.amText(), locale.pmText()});
}

QString formatClockTime(const ClockFormats& formats, const QTime& time) {
    if (!time.isValid()) return {};
    int hour = time.hour();
    if (formats.twelveHour) {
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    const QString clock = (formats.hourLeadingZero ? twoDigits(hour) : QString::number(hour)) +
                          formats.timeSeparator + twoDigits(time.minute()) + formats.timeSeparator +
                          twoDigits(time.second());
    if (!formats.twelveHour) return clock;
    const QString& marker = time.hour() < 12 ? formats.amText : formats.pmText;
    return formats.markerFirst ? marker + u' ' + clock : clock + u' ' + marker;
}

QString formatClockDate(const ClockFormats& formats, const QDate& date) {
    if (!date.isValid()) return {};
    QString text;
    for (const DatePiece& piece : formats.shortDate) {
        switch (piece.kind) {
            case DatePiece::Kind::Day:
                text += number(date.day(), piece.digits);
                break;
            case DatePiece::Kind::Month:
                text += number(date.month(), piece.digits);
                break;
            case DatePiece::Kind::Year:
                text += yearText(date.year(), piece.digits);
                break;
            case DatePiece::Kind::Separator:
                text += formats.dateSeparator;
                break;
            case DatePiece::Kind::Text:
                text += piece.text;
                break;
        }
    }
    return text;
}

}  // namespace zandor::platform
