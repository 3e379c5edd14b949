// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the text-to-integer conversion of the stake.
#include <QtTest>

#include "StrToIntCases.h"
#include "game/StrToInt.h"

using namespace zandor::game;
using zandor::test::addStrToIntRows;

class StrToIntTest : public QObject {
    Q_OBJECT
  private slots:
    void readsTextsByTheConversionRules_data() { addStrToIntRows(); }
    void readsTextsByTheConversionRules() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
        const auto result = tryStrToInt(view);
        QCOMPARE(result.has_value(), ok);
        if (ok) {
            QCOMPARE(*result, value);
            QCOMPARE(StrToInt(view), value);
        } else {
            try {
                StrToInt(view);
                QFAIL("no ConversionError raised");
            } catch (const ConversionError& e) {
                QCOMPARE(QByteArray::fromStdString(e.message()),
                         "'\xE2\x81\xA8" + text + "\xE2\x81\xA9' is not a valid integer value");
            }
        }
    }
};

QTEST_APPLESS_MAIN(StrToIntTest)
#include "test_str_to_int.moc"
