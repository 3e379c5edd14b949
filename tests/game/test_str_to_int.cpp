// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the text-to-integer conversion of the stake, and how its error quotes the text.
#include <QtTest>

#include "game/StrToInt.h"
#include "game/VisibleText.h"
#include "tests/support/StrToIntCases.h"

using namespace zandor::game;
using zandor::test::addStrToIntRows;

// Checks the stake's conversion through both entry points, the one returning an optional and the
// one that throws, against one shared table of rows, so the two cannot drift apart. A second table
// pins how visibleText escapes bytes, which the first test relies on when it builds the expected
// error message.
class StrToIntTest : public QObject {
    Q_OBJECT
  private slots:
    void readsTextsByTheConversionRules_data() { addStrToIntRows(); }
    void readsTextsByTheConversionRules() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // The explicit size keeps a NUL inside the text from cutting it short.
        const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
        const auto result = tryStrToInt(view);
        QCOMPARE(result.has_value(), ok);
        if (ok) {
            QCOMPARE(*result, value);
            QCOMPARE(StrToInt(view), value);
        } else {
            try {
                StrToInt(view);
                // Reached only if StrToInt returns; QFAIL records the failure and leaves the
                // function without throwing.
                QFAIL("no ConversionError raised");
            } catch (const ConversionError& e) {
                // The quoted text sits between U+2068 and U+2069, which isolate its writing
                // direction from the rest of the message.
                QCOMPARE(QByteArray::fromStdString(e.message()),
                         "'\xE2\x81\xA8" + QByteArray::fromStdString(visibleText(view)) +
                             "\xE2\x81\xA9' is not a valid integer value");
            }
        }
    }

    // The error box and the start-up messages show outside text this one way.
    void controlCharactersShowAsVisibleEscapes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("ordinary text, a backslash and a quote kept")
            << QByteArray("12a \\ '") << QByteArray("12a \\ '");
        QTest::newRow("four line feeds stay on one line")
            << QByteArray("\n\n\n\n") << QByteArray("\\n\\n\\n\\n");
        QTest::newRow("tab and carriage return") << QByteArray("1\t2\r") << QByteArray("1\\t2\\r");
        // The length 8 is needed because QByteArray would otherwise stop at the NUL after "a".
        QTest::newRow("a NUL, a terminal escape, DEL")
            << QByteArray("a\0b\x1b[2J\x7f", 8) << QByteArray("a\\x00b\\x1b[2J\\x7f");
        QTest::newRow("a C1 control in UTF-8") << QByteArray(
                                                      "1\xC2\x9B"
                                                      "2")
                                               << QByteArray("1\\u009b2");
        QTest::newRow("letters beyond ASCII kept")
            << QByteArray("Лошадь °") << QByteArray("Лошадь °");
        // FF never occurs in UTF-8, so it is shown as a raw byte.
        QTest::newRow("a byte that is no UTF-8") << QByteArray("7\xFF") << QByteArray("7\\xff");
    }
    void controlCharactersShowAsVisibleEscapes() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, shown);
        const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
        QCOMPARE(QByteArray::fromStdString(visibleText(view)), shown);
    }
};

QTEST_APPLESS_MAIN(StrToIntTest)
#include "test_str_to_int.moc"
