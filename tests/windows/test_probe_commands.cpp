// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the probe's command line on its Linux build: a race from a fixed seed prints the
// same every time, and bad commands are refused with a message, printing nothing else.
#include <QProcess>
#include <QtTest>

namespace {

// What one run of the probe left behind. An exitCode still at -1 means the probe did not start,
// crashed or ran out of time; both outputs are then empty, and -1 matches neither the 0 nor the 2
// the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the probe to its end, blocking for at most a minute. If the wait fails, QProcess's
// destructor kills a probe that is still running.
Run probe(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ZANDOR_NATIVE_PROBE), args);
    Run run;
    // The wait comes first because the exit status means nothing until the process has ended. A
    // refused command also counts as a normal exit, so its code 2 and its message reach the
    // caller.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

}  // namespace

class ProbeCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void raceFromASeedPrintsTheWholeRaceAlike() {
        const Run first = probe({QStringLiteral("race"), QStringLiteral("43200000")});
        const Run second = probe({QStringLiteral("race"), QStringLiteral("43200000")});
        QCOMPARE(first.exitCode, 0);
        QVERIFY(first.err.isEmpty());
        QCOMPARE(second.out, first.out);
        const QList<QByteArray> lines = first.out.split('\n');
        // Checked before the indexing below: a failed QCOMPARE leaves the test, so lines[8] is
        // never read out of range.
        QCOMPARE(lines.size(), 9);  // eight lines, each ended by a new line
        QCOMPARE(lines[0], QByteArray("seed 43200000"));
        QCOMPARE(lines[1].split(' ').size(), 11);  // "intervals" and ten of them
        QVERIFY(lines[2].startsWith("winner Horse n\xC2\xB0"));
        QVERIFY(lines[3].startsWith("judged at "));
        QCOMPARE(lines[4].split(' ').size(), 11);
        QVERIFY(lines[5].startsWith("tag "));
        // One race, one win on the scoreboard, the winner's.
        const QByteArray winner = lines[2].mid(QByteArray("winner Horse n\xC2\xB0").size());
        // The piece at index 0 precedes the ten counts, so horse n's count is at index n: if horse
        // 3 wins, scores[3] is "1" and the other nine are "0".
        const QList<QByteArray> scores = lines[6].split(' ');
        QCOMPARE(scores.size(), 11);
        QCOMPARE(scores[winner.toInt()], QByteArray("1"));
        QCOMPARE(scores.count("0"), 9);
        QCOMPARE(lines[7], QByteArray("cash 10000"));
        QVERIFY(lines[8].isEmpty());
    }

    void differentSeedsDrawDifferentIntervals() {
        const Run a = probe({QStringLiteral("race"), QStringLiteral("0")});
        const Run b = probe({QStringLiteral("race"), QStringLiteral("1")});
        // A failed run has empty output, which splits into a single piece; these checks stop the
        // test before index 1 is read.
        QCOMPARE(a.exitCode, 0);
        QCOMPARE(b.exitCode, 0);
        QVERIFY(a.out.split('\n')[1] != b.out.split('\n')[1]);
    }

    void badCommandIsRefusedWithAMessage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // 86399999 is 24 x 60 x 60 x 1000 - 1, the last millisecond of a day.
        const QString badSeed = QStringLiteral("SEED must be a whole number from 0 to 86399999");
        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"fly"} << "unknown command";
        QTest::newRow("race without a seed") << QStringList{"race"} << "race takes one SEED";
        QTest::newRow("race with two seeds")
            << QStringList{"race", "1", "2"} << "race takes one SEED";
        QTest::newRow("negative seed") << QStringList{"race", "-1"} << badSeed;
        QTest::newRow("seed past midnight") << QStringList{"race", "86400000"} << badSeed;
        // 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0, a valid seed, so the
        // range must be checked before any narrowing.
        QTest::newRow("seed beyond 32 bits") << QStringList{"race", "4294967296"} << badSeed;
        QTest::newRow("seed with trailing text") << QStringList{"race", "12x"} << badSeed;
        QTest::newRow("seed with a plus sign") << QStringList{"race", "+5"} << badSeed;
        QTest::newRow("empty seed") << QStringList{"race", ""} << badSeed;
        QTest::newRow("resolution on Linux") << QStringList{"resolution", "800", "600"}
                                             << "the display settings are those of Windows";
    }
    void badCommandIsRefusedWithAMessage() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = probe(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        // Only the start is compared, since the usage text is expected in the same output.
        QVERIFY2(r.err.startsWith("zandor-probe: " + message.toUtf8()), r.err.constData());
        QVERIFY(r.err.contains("usage: zandor-probe race SEED"));
    }
};

QTEST_GUILESS_MAIN(ProbeCommandsTest)
#include "test_probe_commands.moc"
