// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
//
// Zandor tests: the README's commands in the order a newcomer runs them: scripts/play.sh's
// build (scripts/build-game.sh, with this build's generator) in a fresh build folder, then
// `cmake --install --strip` of that folder into a DESTDIR. The folder holds only what the play
// build made, so a file the install needs that no play build makes fails here.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"

using zandor::test::haveTool;
using zandor::test::runTool;

class InstallAfterPlayTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QString build_;
    QString root_;

  private slots:
    void initTestCase() {
        QVERIFY(work_.isValid());
        build_ = work_.filePath(QStringLiteral("build"));
        root_ = work_.filePath(QStringLiteral("root"));
        // The whole game from nothing: on two cores a few minutes.
        const auto play = runTool(QStringLiteral("bash"),
                                  {ZANDOR_SOURCE_DIR "/scripts/build-game.sh", build_}, 1800000);
        // 77: the build tool of this build's generator is missing here.
        if (play.finished && play.exitCode == zandor::test::kSkipReturnCode)
            ZANDOR_SKIP_MISSING(qPrintable(play.report()));
        QVERIFY2(play.ok(), qPrintable(play.report()));
    }

    void playBuildsTheGameAndNoTest() {
        QVERIFY(QFileInfo(QDir(build_).filePath(QStringLiteral("app/Zandor"))).isExecutable());
        // Else this would be one more full build, and prove nothing about play.sh's.
        QVERIFY(!QFileInfo::exists(
            QDir(build_).filePath(QStringLiteral("tests/install/test_install"))));
    }

    void installIntoADestdirAfterPlayPutsEveryFileInPlace() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), root_);
        const auto install = runTool(QStringLiteral(ZANDOR_CMAKE), {"--install", build_, "--strip"},
                                     300000, {}, env);
        QVERIFY2(install.ok(), qPrintable(install.report()));

        const QDir prefix(root_ + QStringLiteral("/usr/local"));
        QStringList files = {"games/Zandor",
                             "games/zandor",
                             "share/applications/org.example.zandor.desktop",
                             "share/metainfo/org.example.zandor.metainfo.xml",
                             "share/man/man6/zandor.6.gz",
                             "share/doc/zandor/copyright",
                             "share/doc/zandor/changelog.gz"};
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            files << QStringLiteral("share/icons/hicolor/%1x%1/apps/org.example.zandor.png")
                         .arg(side);
        for (const QString& file : files)
            QVERIFY2(QFileInfo(prefix.filePath(file)).isFile(),
                     qPrintable(file + QStringLiteral(" is not installed")));
        // Nothing lands outside the DESTDIR's prefix.
        QCOMPARE(QDir(root_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("usr")});

        if (!haveTool("readelf"))
            ZANDOR_SKIP_MISSING("readelf is not installed (Debian package binutils)");
        const auto sections = runTool(QStringLiteral("readelf"),
                                      {"-SW", prefix.filePath(QStringLiteral("games/Zandor"))});
        QVERIFY2(sections.ok(), qPrintable(sections.report()));
        QVERIFY2(!sections.out.contains(".symtab"), "--strip left the symbol table");
    }
};

ZANDOR_TEST_GUILESS_MAIN(InstallAfterPlayTest)
#include "test_install_after_play.moc"
