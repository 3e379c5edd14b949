// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor test support: one table of stake texts and what the text-to-integer conversion makes of
// them, read by the conversion's own test and by the plain model's. Accepted: optional leading
// blanks (U+0020), then an optional sign and decimal digits, or "$", "x", "X", "0x", "0X" and
// hexadecimal digits, within the signed 32-bit range; anything else is refused.
#pragma once

#include <QByteArray>
#include <QtTest>

namespace zandor::test {

// Columns text (QByteArray), ok (bool) and value (int, 0 where refused).
inline void addStrToIntRows() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("four digits") << QByteArray("9999") << true << 9999;
    QTest::newRow("leading zeros") << QByteArray("0012") << true << 12;
    QTest::newRow("leading blank") << QByteArray(" 12") << true << 12;
    QTest::newRow("many leading blanks") << QByteArray("    7") << true << 7;
    QTest::newRow("plus") << QByteArray("+7") << true << 7;
    QTest::newRow("minus") << QByteArray("-5") << true << -5;
    QTest::newRow("blank then sign") << QByteArray("  -5") << true << -5;
    QTest::newRow("dollar hex") << QByteArray("$1F") << true << 31;
    QTest::newRow("dollar hex lower") << QByteArray("$ff") << true << 255;
    QTest::newRow("0x hex") << QByteArray("0x1f") << true << 31;
    QTest::newRow("0X hex") << QByteArray("0X1F") << true << 31;
    QTest::newRow("x hex") << QByteArray("x1F") << true << 31;
    QTest::newRow("X hex") << QByteArray("X1f") << true << 31;
    QTest::newRow("int32 max") << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("int32 min") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("hex max") << QByteArray("$7FFFFFFF") << true << 2147483647;
    QTest::newRow("long zeros") << QByteArray("000000000000000000042") << true << 42;

    // Further accepted texts: other letter cases, blanks and zeros.
    QTest::newRow("three leading blanks") << QByteArray("   12") << true << 12;
    QTest::newRow("dollar hex upper") << QByteArray("$FF") << true << 255;
    QTest::newRow("0x hex upper digits") << QByteArray("0x1F") << true << 31;
    QTest::newRow("x hex lower digits") << QByteArray("x1f") << true << 31;
    QTest::newRow("zeros before int32 min")
        << QByteArray("-000002147483648") << true << int(-2147483647 - 1);
    QTest::newRow("hex max lower") << QByteArray("$7fffffff") << true << 2147483647;

    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("blanks only") << QByteArray("   ") << false << 0;
    QTest::newRow("trailing letter") << QByteArray("12a") << false << 0;
    QTest::newRow("trailing blank") << QByteArray("12 ") << false << 0;
    QTest::newRow("inner blank") << QByteArray("1 2") << false << 0;
    QTest::newRow("leading tab") << QByteArray("\t12") << false << 0;
    QTest::newRow("sign only") << QByteArray("-") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-5") << false << 0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << false << 0;
    QTest::newRow("signed hex") << QByteArray("-$5") << false << 0;
    QTest::newRow("plus hex") << QByteArray("+0x5") << false << 0;
    QTest::newRow("prefix only") << QByteArray("$") << false << 0;
    QTest::newRow("0x only") << QByteArray("0x") << false << 0;
    QTest::newRow("hex digit in decimal") << QByteArray("1F") << false << 0;
    QTest::newRow("past int32 max") << QByteArray("2147483648") << false << 0;
    QTest::newRow("past int32 min") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("hex past int32 max") << QByteArray("$80000000") << false << 0;
    QTest::newRow("huge") << QByteArray("99999999999999999999") << false << 0;
    QTest::newRow("one arabic-indic digit") << QByteArray("\xD9\xA1") << false << 0;
    QTest::newRow("arabic-indic digits") << QByteArray("\xD9\xA1\xD9\xA2") << false << 0;
    QTest::newRow("fullwidth digit") << QByteArray("\xEF\xBC\x91") << false << 0;
    // Its message keeps the right-to-left override between the isolates.
    QTest::newRow("right-to-left override") << QByteArray(
                                                   "\xE2\x80\xAE"
                                                   "12")
                                            << false << 0;
    QTest::newRow("embedded nul") << QByteArray(
                                         "1\0"
                                         "2",
                                         3)
                                  << false << 0;
}

}  // namespace zandor::test
