// Zandor tests: the text-to-integer conversion of the stake.
#include <QtTest>

#include "game/StrToInt.h"
#include "game/Wrap.h"

using namespace zandor::game;

class StrToIntTest : public QObject {
    Q_OBJECT
  private slots:
    void readsTextsByTheConversionRules_data() {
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

    void wrappingArithmeticWrapsAtTheLimits() {
        constexpr std::int32_t max = 2147483647;
        constexpr std::int32_t min = -max - 1;
        static_assert(wrappingAdd(max, 1) == min);
        static_assert(wrappingSub(min, 1) == max);
        static_assert(wrappingAdd(10000, 9999) == 19999);
        static_assert(wrappingSub(1, 9999) == -9998);
        QVERIFY(true);
    }
};

QTEST_APPLESS_MAIN(StrToIntTest)
#include "test_str_to_int.moc"
