// Zandor tests: the Debian package that CPack builds: its name, version and files, dependencies
// that this machine satisfies, and the game it installs, unpacked into a throwaway root, started
// on Xvfb and ended with Ctrl+S.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "../e2e/XServer.h"
#include "InstallTools.h"

using zandor::test::environmentOn;
using zandor::test::haveTool;
using zandor::test::runOn;
using zandor::test::runTool;
using zandor::test::XServer;

namespace {

// One field of a package's control file.
QString controlField(const QString& control, const QString& field) {
    const QRegularExpression re(QStringLiteral("^%1: (.*)$").arg(field),
                                QRegularExpression::MultilineOption);
    return re.match(control).captured(1).trimmed();
}

// Whether an installed package satisfies "name" or "name (op version)".
bool satisfied(const QString& dependency, QString* why) {
    static const QRegularExpression re(QStringLiteral(R"(^([^\s(]+)\s*(?:\((\S+)\s+([^)]+)\))?$)"));
    const auto m = re.match(dependency.trimmed());
    if (!m.hasMatch()) {
        *why = QStringLiteral("cannot read \"%1\"").arg(dependency);
        return false;
    }
    const QString name = m.captured(1).section(QLatin1Char(':'), 0, 0);
    const auto query =
        runTool(QStringLiteral("dpkg-query"), {"-W", "-f=${Status}\t${Version}", name}, 20000);
    const QStringList status = QString::fromUtf8(query.out).split(QLatin1Char('\t'));
    if (!query.ok() || status.size() != 2 || !status[0].endsWith(QLatin1String(" installed"))) {
        *why = QStringLiteral("%1 is not installed").arg(name);
        return false;
    }
    if (m.captured(2).isEmpty()) return true;
    const auto compare = runTool(QStringLiteral("dpkg"),
                                 {"--compare-versions", status[1], m.captured(2), m.captured(3)});
    if (compare.exitCode != 0) {
        *why = QStringLiteral("%1 %2 does not satisfy %3").arg(name, status[1], dependency);
        return false;
    }
    return true;
}

}  // namespace

class DebianPackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QString deb_;
    QString control_;
    QString root_;

  private slots:
    void initTestCase() {
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
            if (!haveTool(tool))
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian package dpkg-dev)")
                                     .arg(QLatin1String(tool))));
        QVERIFY(work_.isValid());
        // A package folder of the test's own, so nothing lands in the build folder.
        const QString out = work_.filePath(QStringLiteral("package"));
        const auto cpack = runTool(
            QStringLiteral(ZANDOR_CPACK),
            {"-G", "DEB", "--config", ZANDOR_BINARY_DIR "/CPackConfig.cmake", "-B", out}, 300000);
        QVERIFY2(cpack.ok(), qPrintable(cpack.report()));
        const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        deb_ = QDir(out).filePath(debs.first());

        const auto info = runTool(QStringLiteral("dpkg-deb"), {"--field", deb_});
        QVERIFY2(info.ok(), qPrintable(info.report()));
        control_ = QString::fromUtf8(info.out);

        root_ = work_.filePath(QStringLiteral("root"));
        const auto unpack = runTool(QStringLiteral("dpkg-deb"), {"-x", deb_, root_});
        QVERIFY2(unpack.ok(), qPrintable(unpack.report()));
    }

    void packageIsZandorOfTheProjectsVersion() {
        QCOMPARE(controlField(control_, QStringLiteral("Package")), QStringLiteral("zandor"));
        QCOMPARE(controlField(control_, QStringLiteral("Version")), QStringLiteral(ZANDOR_VERSION));
        QCOMPARE(controlField(control_, QStringLiteral("Section")), QStringLiteral("games"));
        const auto arch = runTool(QStringLiteral("dpkg"), {"--print-architecture"});
        QVERIFY(arch.ok());
        QCOMPARE(controlField(control_, QStringLiteral("Architecture")),
                 QString::fromUtf8(arch.out).trimmed());
        QVERIFY(!controlField(control_, QStringLiteral("Maintainer")).isEmpty());
        QVERIFY(!controlField(control_, QStringLiteral("Description")).isEmpty());
    }

    void packageHoldsTheGameAndItsDesktopFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("game") << "usr/bin/Zandor";
        QTest::newRow("desktop entry") << "usr/share/applications/org.example.Zandor.desktop";
        QTest::newRow("metainfo") << "usr/share/metainfo/org.example.Zandor.metainfo.xml";
        for (int side : {32, 64, 128, 256})
            QTest::addRow("icon %d", side)
                << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/org.example.Zandor.png")
                       .arg(side);
    }
    void packageHoldsTheGameAndItsDesktopFiles() {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo(QDir(root_).filePath(file)).isFile(), qPrintable(file));
    }

    void packageDependsOnQtAndItsPlatformPluginsAsInstalledHere() {
        const QString depends = controlField(control_, QStringLiteral("Depends"));
        QStringList names;
        for (const QString& group : depends.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Of alternatives ("a | b") one is enough.
            QStringList reasons;
            bool any = false;
            for (const QString& alternative : group.split(QLatin1Char('|'))) {
                QString why;
                if (satisfied(alternative, &why)) {
                    any = true;
                    break;
                }
                reasons << why;
            }
            QVERIFY2(any, qPrintable(reasons.join(QStringLiteral("; "))));
            names << group.trimmed().section(QLatin1Char(' '), 0, 0);
        }
        // The libraries the game links, and the X11 platform plugin that no link names.
        for (const char* needed :
             {"libqt6widgets6", "libqt6gui6", "libturbojpeg0", "qt6-qpa-plugins"})
            QVERIFY2(names.contains(QLatin1String(needed)), qPrintable(depends));
    }

    void installedGameLeansOnNothingInTheBuildFolder() {
        // A run path into the build folder would let the unpacked game pass here and fail
        // anywhere else.
        QFile game(QDir(root_).filePath(QStringLiteral("usr/bin/Zandor")));
        QVERIFY(game.open(QIODevice::ReadOnly));
        QVERIFY(!game.readAll().contains(QByteArrayLiteral(ZANDOR_BINARY_DIR)));
    }

    void installedGameStartsOnXvfbAndEndsWithCtrlS() {
        for (const char* tool : {"xdotool", "Xvfb"})
            if (!haveTool(tool))
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
        const XServer x = XServer::xvfb(140);
        if (!x.isRunning()) QSKIP(qPrintable(x.reason()));

        QProcess game;
        game.setProcessEnvironment(environmentOn(x.display()));
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(QDir(root_).filePath(QStringLiteral("usr/bin/Zandor")), {});
        QVERIFY(game.waitForStarted(5000));

        const QByteArray id =
            runOn(x.display(), QStringLiteral("xdotool"),
                  {"search", "--sync", "--onlyvisible", "--name", "^Zandor$"}, 20000)
                .split('\n')
                .value(0);
        QVERIFY2(!id.isEmpty(), "the installed game showed no window");
        QCOMPARE(game.state(), QProcess::Running);
        // The game takes the keyboard itself when its window opens.
        QVERIFY2(zandor::test::waitForInputFocus(x.display(), id),
                 "the installed game's window did not take the keyboard");
        runOn(x.display(), QStringLiteral("xdotool"), {"key", "--window", id, "ctrl+s"});
        QVERIFY2(game.waitForFinished(15000), "Ctrl+S did not end the installed game");
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(DebianPackageTest)
#include "test_debian_package.moc"
