// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the real stake box against the plain one: typed keys through the filter, pasted
// text, cursor moves and selections, and the four-character limit.
//
// ZANDOR_MODEL_SEED=<n> replaces the random seed of the second run.
#include <QtTest>
#include <cinttypes>
#include <random>
#include <vector>

#include "game/MainRules.h"
#include "tests/support/StakeBoxCheck.h"

using namespace zandor;

namespace {

constexpr std::uint64_t kFixedSeed = 20040101;
constexpr int kFixedRuns = 10000;
constexpr int kRandomRuns = 3000;

// A stake box as the main window sets it up: four characters, the rules' key filter.
struct Box {
    forms::StakeBox box{QStringLiteral("EApuesta"), {0, 0, 73, 21}, 4, nullptr};
    test::StakeBoxCheck check;
    Box() : check(box) { box.setKeyFilter(&game::MainRules::EApuestaKeyPress); }
};

void runRandom(std::uint64_t seed, int runs) {
    Box b;
    std::mt19937_64 rng(seed);
    for (int r = 0; r < runs; ++r) {
        std::vector<std::uint8_t> ops(1 + rng() % 40);
        for (auto& o : ops) o = static_cast<std::uint8_t>(rng());
        b.check.reset();
        const std::string d = b.check.run(ops.data(), ops.size());
        if (d.empty()) continue;
        std::vector<std::string> trace;
        b.check.reset();
        b.check.trace = &trace;
        b.check.run(ops.data(), ops.size());
        b.check.trace = nullptr;
        for (const auto& line : trace) std::fprintf(stderr, "  %s\n", line.c_str());
        QString bytes;
        for (const auto o : ops) bytes += QStringLiteral("\\x%1").arg(o, 2, 16, QLatin1Char('0'));
        QFAIL(qPrintable(QStringLiteral("seed %1, run %2: %3\n  operations: %4")
                             .arg(seed)
                             .arg(r)
                             .arg(QString::fromStdString(d), bytes)));
    }
}

}  // namespace

class StakeBoxModelTest : public QObject {
    Q_OBJECT
  private slots:
    // Fixed scripts of the cases that matter most, each as bytes for StakeBoxCheck.
    void theStakeBoxFollowsThePlainBoxOnKnownCases_data() {
        QTest::addColumn<QByteArray>("ops");
        // Op 0 types kStakeAlphabet[next byte]; 3 is Backspace; 4 Delete; 5 Home; 17 (5 + 12)
        // Shift+Home; 7 pastes n characters, one byte each, n the next byte (250 and more: a long
        // paste of one character).
        QTest::newRow("five digits: the fifth is not taken")
            << QByteArray("\x00\x00\x00\x01\x00\x02\x00\x03\x00\x1d", 10);
        QTest::newRow("letters, blanks and signs are dropped")
            << QByteArray("\x00\x04\x00\x0b\x00\x0a\x00\x09\x00\x08\x00\x01", 12);
        QTest::newRow("a paste is cut to what fits")
            << QByteArray("\x00\x01\x00\x02\x07\x05\x06\x01\x03\x03\x03", 11);
        QTest::newRow("a paste replaces the selection")
            << QByteArray("\x00\x01\x00\x02\x00\x03\x11\x07\x02\x0b\x0b", 11);
        QTest::newRow("a long paste keeps four characters") << QByteArray("\x07\xff\x03", 3);
        QTest::newRow("other scripts' digits pasted") << QByteArray("\x07\x03\x14\x15\x16", 5);
        QTest::newRow("backspace and delete") << QByteArray("\x00\x01\x00\x02\x03\x05\x04", 7);
    }
    void theStakeBoxFollowsThePlainBoxOnKnownCases() {
        QFETCH(QByteArray, ops);
        Box b;
        b.check.reset();
        const std::string d =
            b.check.run(reinterpret_cast<const std::uint8_t*>(ops.constData()), ops.size());
        QVERIFY2(d.empty(), d.c_str());
    }

    // "149" and a horse emoji (two UTF-16 units) pasted into the empty box: three digits and the
    // horse do not fit in four units, so only "149" may go in. Keeping the first half of the pair
    // as a fourth unit would be no character: it would show as a broken glyph, and the rules would
    // receive "149?" (the UTF-8 conversion turns the lone half into "?"), so the error box would
    // name a text the box does not show.
    void aPasteCutInsideAPairKeepsWholeCharacters() {
        Box b;
        b.check.reset();
        const QByteArray ops("\x07\x04\x01\x02\x03\x1c", 6);  // paste "149" + U+1F40E
        const std::string d =
            b.check.run(reinterpret_cast<const std::uint8_t*>(ops.constData()), ops.size());
        QVERIFY2(d.empty(), d.c_str());
    }

    void theStakeBoxFollowsThePlainBoxOnAFixedSeed() { runRandom(kFixedSeed, kFixedRuns); }

    void theStakeBoxFollowsThePlainBoxOnARandomSeed() {
        const QByteArray given = qgetenv("ZANDOR_MODEL_SEED");
        const std::uint64_t seed = given.isEmpty() ? std::random_device{}() : given.toULongLong();
        qInfo("random seed %" PRIu64 " (ZANDOR_MODEL_SEED=%" PRIu64 " repeats this run)", seed,
              seed);
        runRandom(seed, kRandomRuns);
    }
};

QTEST_MAIN(StakeBoxModelTest)
#include "test_stake_box_model.moc"
