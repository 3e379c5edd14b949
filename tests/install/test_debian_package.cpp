// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
//
// Zandor tests: the Debian package that CPack builds: its name, version and files, dependencies
// that this machine satisfies, lintian's verdict, the hardening of the installed binary, and the
// game it installs, unpacked into a throwaway root, started on Xvfb by its lower-case command,
// refusing a race in a message box captioned "Zandor" and ended with Ctrl+S.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "tests/support/DesktopEntry.h"
#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::desktopEntryValue;
using zandor::test::environmentOn;
using zandor::test::haveTool;
using zandor::test::runOn;
using zandor::test::runTool;
using zandor::test::visibleWindow;
using zandor::test::XServer;

namespace {

// The tags lintian may report on the package, each with the reason it stays. Any other tag, of
// any level, fails the test: errors and warnings must be fixed, and a new informational tag is
// either fixed or listed here with its reason.
struct AllowedTag {
    const char* tag;
    const char* reason;
};
constexpr AllowedTag kAllowedLintianTags[] = {
    // I: CPack strips with plain `strip`, which keeps the .comment section: the compilers' version
    // strings, a few hundred bytes (dh_strip would remove it; CPack has no such option).
    {"binary-has-unneeded-section", "plain strip keeps .comment"},
    // I: "havent" is the game's own refusal text, kept as the game has always shown it.
    {"spelling-error-in-binary", "the game's own message text"},
    // I: every source is compiled with _FORTIFY_SOURCE=2 (cmake/ZandorHardening.cmake),
    // but every fortifiable call (read() into a buffer passed by pointer, memcpy of Qt's own
    // sizes) has a size the compiler cannot see, so none is turned into its checked variant and
    // lintian's heuristic finds no __*_chk import to count.
    {"hardening-no-fortify-functions", "no call with a compile-time-known buffer size"},
};

// One tag lintian reported: its level letter, its name and the rest of its line.
struct LintianTag {
    QString level;
    QString tag;
    QString line;
};

QList<LintianTag> lintianTags(const QByteArray& output) {
    // "E: zandor: tag-name details" or, for the package's own control data,
    // "W: zandor binary: tag-name details".
    static const QRegularExpression re(QStringLiteral(R"(^([EWIPXCO]): zandor(?: \S+)?: (\S+))"),
                                       QRegularExpression::MultilineOption);
    QList<LintianTag> tags;
    const QString text = QString::fromUtf8(output);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const qsizetype end = text.indexOf(QLatin1Char('\n'), m.capturedStart());
        tags.append({m.captured(1), m.captured(2),
                     text.mid(m.capturedStart(), end < 0 ? -1 : end - m.capturedStart())});
    }
    return tags;
}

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

// Whether a pattern of a copyright file's Files field, where "*" matches any characters, "/"
// included, and "?" any one, matches a file below `sources`.
bool matchesASourceFile(const QDir& sources, const QString& pattern) {
    QString re;
    for (const QChar c : pattern)
        re += c == QLatin1Char('*')   ? QStringLiteral(".*")
              : c == QLatin1Char('?') ? QStringLiteral(".")
                                      : QRegularExpression::escape(QString(c));
    const QRegularExpression whole(QRegularExpression::anchoredPattern(re));
    // Only the folder the pattern's fixed part names is searched.
    const qsizetype wild = pattern.indexOf(QRegularExpression(QStringLiteral("[*?]")));
    const QString fixed = wild < 0 ? pattern : pattern.left(wild);
    const QString folder = fixed.left(fixed.lastIndexOf(QLatin1Char('/')) + 1);
    QDirIterator it(sources.filePath(folder), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (whole.match(sources.relativeFilePath(it.next())).hasMatch()) return true;
    return false;
}

}  // namespace

class DebianPackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QString deb_;
    QString control_;
    QString root_;

    QString installedCopyright() const {
        QFile file(QDir(root_).filePath(QStringLiteral("usr/share/doc/zandor/copyright")));
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                                : QString();
    }

  private slots:
    void initTestCase() {
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
            if (!haveTool(tool))
                ZANDOR_SKIP_MISSING(
                    qPrintable(QStringLiteral("%1 is not installed (Debian package dpkg-dev)")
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
        QTest::newRow("game") << "usr/games/Zandor";
        QTest::newRow("desktop entry") << "usr/share/applications/org.example.zandor.desktop";
        QTest::newRow("metainfo") << "usr/share/metainfo/org.example.zandor.metainfo.xml";
        QTest::newRow("copyright") << "usr/share/doc/zandor/copyright";
        QTest::newRow("changelog") << "usr/share/doc/zandor/changelog.gz";
        QTest::newRow("manual page") << "usr/share/man/man6/zandor.6.gz";
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("icon %d", side)
                << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/org.example.zandor.png")
                       .arg(side);
    }
    void packageHoldsTheGameAndItsDesktopFiles() {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo(QDir(root_).filePath(file)).isFile(), qPrintable(file));
    }

    void packageLinksTheLowerCaseNamesToTheRealFiles_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::newRow("command") << "usr/games/zandor"
                                 << "Zandor";
        QTest::newRow("manual page") << "usr/share/man/man6/Zandor.6.gz"
                                     << "zandor.6.gz";
    }
    void packageLinksTheLowerCaseNamesToTheRealFiles() {
        QFETCH(QString, link);
        QFETCH(QString, target);
        const QFileInfo info(QDir(root_).filePath(link));
        QVERIFY2(info.isSymLink(), qPrintable(link + QStringLiteral(" is no link")));
        // Relative, so that it holds wherever the package's root is.
        QCOMPARE(QFile::symLinkTarget(info.filePath()),
                 QDir(root_).filePath(QFileInfo(link).path() + QLatin1Char('/') + target));
        QCOMPARE(QFileInfo(info.filePath()).canonicalFilePath(),
                 QFileInfo(QDir(root_).filePath(QFileInfo(link).path() + QLatin1Char('/') + target))
                     .canonicalFilePath());
    }

    void lintianFindsNoErrorOrWarning() {
        if (!haveTool("lintian"))
            ZANDOR_SKIP_MISSING("lintian is not installed (Debian package lintian)");
        const auto run = runTool(QStringLiteral("lintian"), {"-EvIL", "+pedantic", deb_}, 300000);
        QVERIFY2(run.finished, qPrintable(run.report()));
        // lintian exits 2 when it reports an error tag, 1 when it could not run.
        QVERIFY2(run.exitCode == 0 || run.exitCode == 2, qPrintable(run.report()));
        QStringList unexpected;
        for (const LintianTag& t : lintianTags(run.out)) {
            const bool allowed =
                std::any_of(std::begin(kAllowedLintianTags), std::end(kAllowedLintianTags),
                            [&t](const AllowedTag& a) { return t.tag == QLatin1String(a.tag); });
            if (!allowed) unexpected << t.line;
        }
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
        QCOMPARE(run.exitCode, 0);
    }

    void manualPageAndChangelogAreCompressedAsDebianWants_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("manual page") << "usr/share/man/man6/zandor.6.gz";
        QTest::newRow("changelog") << "usr/share/doc/zandor/changelog.gz";
    }
    void manualPageAndChangelogAreCompressedAsDebianWants() {
        QFETCH(QString, file);
        QFile gz(QDir(root_).filePath(file));
        QVERIFY(gz.open(QIODevice::ReadOnly));
        const QByteArray head = gz.read(10);
        QCOMPARE(head.size(), 10);
        QCOMPARE(head.left(3), QByteArray("\x1f\x8b\x08", 3));  // gzip, deflate
        // No file name stored (FLG bit 3) and no time (MTIME 0): the package is reproducible.
        QCOMPARE(int(head[3]) & 0x08, 0);
        QCOMPARE(head.mid(4, 4), QByteArray(4, '\0'));
        QCOMPARE(int(uchar(head[8])), 2);  // the highest compression level
        const auto text = runTool(QStringLiteral("gzip"), {"-dc", gz.fileName()});
        QVERIFY2(text.ok() && !text.out.isEmpty(), qPrintable(text.report()));
    }

    void copyrightNamesEveryLicenceOfTheGameAndItsFonts() {
        const QString text = installedCopyright();
        QVERIFY(text.startsWith(QLatin1String(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")));
        // The sources are the project's own; the fonts built into the game come from Debian's
        // font packages, so the header names them, and their licences' texts follow.
        const QRegularExpression used(QStringLiteral("^Files: [^\n]*(?:\n [^\n]*)*\n"
                                                     "Copyright: [^\n]*(?:\n [^\n]*)*\n"
                                                     "License: (\\S+)$"),
                                      QRegularExpression::MultilineOption);
        QStringList licences;
        for (auto it = used.globalMatch(text); it.hasNext();) licences << it.next().captured(1);
        licences.removeDuplicates();
        QCOMPARE(licences, QStringList{"MIT"});
        for (const char* licence : {"MIT", "OFL-1.1", "Bitstream-Vera"})
            QVERIFY2(QRegularExpression(QStringLiteral("^License: %1\n ").arg(licence),
                                        QRegularExpression::MultilineOption)
                         .match(text)
                         .hasMatch(),
                     qPrintable(QLatin1String(licence) + QStringLiteral(" has no licence text")));
        // Every font file built into the game is accounted for.
        for (const char* font : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "ComicNeue-Bold.otf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            QVERIFY2(text.contains(QLatin1String(font)), font);
    }

    void copyrightNamesOnlyFilesOfTheSources() {
        // The same file is the sources' copyright for a distribution's package of them, where a
        // Files pattern that matches nothing is an error (lintian: superfluous-file-pattern).
        const QString text = installedCopyright();
        const QRegularExpression field(QStringLiteral("^Files: ([^\n]*(?:\n [^\n]*)*)"),
                                       QRegularExpression::MultilineOption);
        QStringList patterns;
        for (auto it = field.globalMatch(text); it.hasNext();)
            patterns << it.next().captured(1).split(QRegularExpression(QStringLiteral("\\s+")),
                                                    Qt::SkipEmptyParts);
        QVERIFY(patterns.contains(QStringLiteral("*")));
        const QDir sources(QStringLiteral(ZANDOR_SOURCE_DIR));
        for (const QString& pattern : patterns)
            QVERIFY2(matchesASourceFile(sources, pattern),
                     qPrintable(pattern + QStringLiteral(" matches no file of the sources")));
    }

    void installedBinaryIsStrippedAndHardened() {
        if (!haveTool("readelf"))
            ZANDOR_SKIP_MISSING("readelf is not installed (Debian package binutils)");
        const QString game = QDir(root_).filePath(QStringLiteral("usr/games/Zandor"));
        auto readelf = [&game](const QStringList& args) {
            const auto run =
                runTool(QStringLiteral("readelf"), QStringList{"-W"} + args + QStringList{game});
            return run.ok() ? QString::fromUtf8(run.out) : QString();
        };
        const QString sections = readelf({"-S"});
        QVERIFY(!sections.isEmpty());
        QVERIFY2(!sections.contains(QLatin1String(".symtab")), "the symbol table is still there");
        QVERIFY2(!sections.contains(QLatin1String(".debug_")), "debugging data is still there");

        const QString dynamic = readelf({"-d"});
        // BIND_NOW: every symbol bound at start, so the relocations can be read-only.
        QVERIFY2(QRegularExpression(
                     QStringLiteral(R"(\(FLAGS\)\s+BIND_NOW|\(FLAGS_1\)\s+Flags:.*\bNOW\b)"))
                     .match(dynamic)
                     .hasMatch(),
                 qPrintable(dynamic));
        QVERIFY2(readelf({"-l"}).contains(QLatin1String("GNU_RELRO")), "no read-only relocations");
        QVERIFY2(readelf({"-h"}).contains(QLatin1String("DYN (Position-Independent Executable")),
                 "not a position-independent executable");
        // The stack protector's failure handler: functions carry canaries that call it.
        QVERIFY2(readelf({"--dyn-syms"}).contains(QLatin1String("__stack_chk_fail")),
                 "no stack protector");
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
        QFile game(QDir(root_).filePath(QStringLiteral("usr/games/Zandor")));
        QVERIFY(game.open(QIODevice::ReadOnly));
        QVERIFY(!game.readAll().contains(QByteArrayLiteral(ZANDOR_BINARY_DIR)));
    }

    void lowerCaseCommandStartsTheGameWhoseBoxesReadZandor() {
        ZANDOR_SKIP_UNLESS_INSTALLED("xdotool", "xprop", "xwininfo", "Xvfb");
        const QString desktop = QDir(root_).filePath(
            QStringLiteral("usr/share/applications/org.example.zandor.desktop"));
        const QString exec = desktopEntryValue(desktop, QStringLiteral("Exec"));
        QCOMPARE(exec, QStringLiteral("zandor"));
        const XServer x = XServer::xvfb();
        if (!x.isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x.reason()));

        // The command the desktop entry runs, looked up as a shell or a desktop looks it up, with
        // the package's usr/games on the PATH.
        const QString command = QStandardPaths::findExecutable(
            exec, {QDir(root_).filePath(QStringLiteral("usr/games"))});
        QVERIFY2(!command.isEmpty(), qPrintable(exec + QStringLiteral(" is not in usr/games")));
        QCOMPARE(QFileInfo(command).fileName(), exec);
        QProcess game;
        game.setProcessEnvironment(environmentOn(x.display()));
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(command, {});
        QVERIFY(game.waitForStarted(5000));

        const QByteArray id = visibleWindow(x.display(), QStringLiteral("^Zandor$"), 20000);
        QVERIFY2(!id.isEmpty(), "the installed game showed no window");
        QCOMPARE(game.state(), QProcess::Running);

        // Docks match the window to the desktop entry by its class: the one the entry names.
        const QString wmClass =
            QString::fromUtf8(runOn(x.display(), QStringLiteral("xprop"), {"-id", id, "WM_CLASS"}));
        QCOMPARE(wmClass.trimmed(), QStringLiteral("WM_CLASS(STRING) = \"zandor\", \"%1\"")
                                        .arg(desktopEntryValue(desktop, "StartupWMClass")));

        // The game takes the keyboard itself when its window opens.
        QVERIFY2(zandor::test::waitForInputFocus(x.display(), id),
                 "the installed game's window did not take the keyboard");

        // Betting mode, then Start with no stake: the refusal comes in a message box.
        const int menuBar = clientAreaOf(x.display(), id).height() - 546;
        QVERIFY2(menuBar > 10 && menuBar < 40,
                 qPrintable(QStringLiteral("menu bar %1").arg(menuBar)));
        auto clickAt = [&](int clientX, int clientY) {
            runOn(x.display(), QStringLiteral("xdotool"),
                  {"mousemove", "--sync", "--window", id, QString::number(clientX),
                   QString::number(clientY + menuBar), "click", "1"});
        };
        clickAt(36, 507);   // "With Bets" in the mode group
        clickAt(648, 498);  // Start
        // The box is a second visible window captioned as the main window is (its caption is
        // the application title, which comes from the real file's name, not from the link's).
        QByteArray box;
        for (int i = 0; i < 200 && box.isEmpty(); ++i) {
            for (const QByteArray& w : runOn(x.display(), QStringLiteral("xdotool"),
                                             {"search", "--onlyvisible", "--name", "^Zandor$"})
                                           .split('\n'))
                if (!w.isEmpty() && w != id) box = w;
            if (box.isEmpty()) QTest::qWait(100);
        }
        QVERIFY2(!box.isEmpty(), "Start in betting mode without a stake showed no message box");
        QCOMPARE(runOn(x.display(), QStringLiteral("xdotool"), {"getwindowname", box}).trimmed(),
                 QByteArray("Zandor"));
        // A message box, not a second main window.
        const int boxWidth = clientAreaOf(x.display(), box).width();
        QVERIFY2(boxWidth > 0 && boxWidth < 792,
                 qPrintable(QStringLiteral("width %1").arg(boxWidth)));
        QVERIFY2(zandor::test::waitForInputFocus(x.display(), box),
                 "the message box did not take the keyboard");
        runOn(x.display(), QStringLiteral("xdotool"), {"key", "--window", box, "Return"});
        // OK closes the box; only then does the main window take keys again.
        bool closed = false;
        for (int i = 0; i < 200 && !closed; ++i) {
            closed = !runOn(x.display(), QStringLiteral("xdotool"),
                            {"search", "--onlyvisible", "--name", "^Zandor$"})
                          .split('\n')
                          .contains(box);
            if (!closed) QTest::qWait(100);
        }
        QVERIFY2(closed, "Return did not close the message box");

        QVERIFY2(zandor::test::waitForInputFocus(x.display(), id),
                 "the main window did not take the keyboard back after the box");
        runOn(x.display(), QStringLiteral("xdotool"), {"key", "--window", id, "ctrl+s"});
        QVERIFY2(game.waitForFinished(15000), "Ctrl+S did not end the installed game");
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }
};

ZANDOR_TEST_GUILESS_MAIN(DebianPackageTest)
#include "test_debian_package.moc"
