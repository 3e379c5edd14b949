// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: `cmake --install` into a folder of the test's own: the game and its lower-case
// command, the desktop entry, the AppStream metainfo, the theme icons, the manual page and the
// licences are in place, pass the desktops' own validators and name one another consistently.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "tests/support/DesktopEntry.h"
#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"

using zandor::test::desktopEntryValue;
using zandor::test::haveTool;
using zandor::test::runTool;

namespace {

const QString kAppId = QStringLiteral("org.example.zandor");

// How far `icon` is from the program icon enlarged `factor` times by whole pixels: an empty
// string when every pixel matches, else the first pixel that does not.
QString wholePixelMismatch(const QImage& icon, const QImage& original, int factor) {
    if (icon.size() != original.size() * factor)
        return QStringLiteral("size %1 x %2").arg(icon.width()).arg(icon.height());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if ((icon.pixel(x, y) | 0xff000000u) !=
                (original.pixel(x / factor, y / factor) | 0xff000000u))
                return QStringLiteral("pixel %1, %2").arg(x).arg(y);
    return {};
}

// What the metainfo says of the component.
struct Metainfo {
    QString type;
    QString id;
    QString launchable;
    QStringList binaries;
    QString projectLicense;
    QStringList screenshots;
    QStringList releases;
    QStringList developers;  // <developer><name> (AppStream 1.0) and <developer_name> (0.16)
};

Metainfo readMetainfo(const QString& path, QString* error) {
    Metainfo m;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return m;
    }
    QXmlStreamReader xml(&file);
    QStringList open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const QString parent = open.isEmpty() ? QString() : open.last();
            open.append(name);
            if (name == QLatin1String("component") && parent.isEmpty()) {
                m.type = xml.attributes().value(QLatin1String("type")).toString();
            } else if (name == QLatin1String("id") && parent == QLatin1String("component")) {
                m.id = xml.readElementText();
                open.removeLast();
            } else if (name == QLatin1String("launchable")) {
                m.launchable = xml.readElementText();
                open.removeLast();
            } else if (name == QLatin1String("binary") && parent == QLatin1String("provides")) {
                m.binaries.append(xml.readElementText());
                open.removeLast();
            } else if (name == QLatin1String("project_license")) {
                m.projectLicense = xml.readElementText();
                open.removeLast();
            } else if (name == QLatin1String("image") && parent == QLatin1String("screenshot")) {
                m.screenshots.append(xml.readElementText());
                open.removeLast();
            } else if ((name == QLatin1String("name") && parent == QLatin1String("developer")) ||
                       (name == QLatin1String("developer_name") &&
                        parent == QLatin1String("component"))) {
                m.developers.append(xml.readElementText());
                open.removeLast();
            } else if (name == QLatin1String("release")) {
                m.releases.append(xml.attributes().value(QLatin1String("version")).toString());
            }
        } else if (xml.isEndElement()) {
            open.removeLast();
        }
    }
    if (xml.hasError()) *error = xml.errorString();
    return m;
}

}  // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;
    QString path(const QString& relative) const { return prefix_.filePath(relative); }
    QString desktopFile() const {
        return path(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    }
    QString metainfoFile() const {
        return path(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId));
    }

  private slots:
    // Qt Test runs this before the other tests and skips them if it fails, so none of them looks
    // at a half-made installation.
    void initTestCase() {
        QVERIFY(prefix_.isValid());
        // The prefix given here overrides the one configured in the build folder, so nothing under
        // the real prefix is used. The build must already be complete, as installing does not
        // compile.
        const auto run = runTool(QStringLiteral(ZANDOR_CMAKE),
                                 {"--install", ZANDOR_BINARY_DIR, "--prefix", prefix_.path()});
        QVERIFY2(run.ok(), qPrintable(run.report()));
    }

    void installPutsEveryFileInPlace_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::newRow("game") << "games/Zandor" << true;
        QTest::newRow("lower-case command") << "games/zandor" << true;
        QTest::newRow("desktop entry") << "share/applications/org.example.zandor.desktop" << false;
        QTest::newRow("metainfo") << "share/metainfo/org.example.zandor.metainfo.xml" << false;
        QTest::newRow("manual page") << "share/man/man6/zandor.6.gz" << false;
        QTest::newRow("manual page of the real file") << "share/man/man6/Zandor.6.gz" << false;
        QTest::newRow("copyright") << "share/doc/zandor/copyright" << false;
        QTest::newRow("changelog") << "share/doc/zandor/changelog.gz" << false;
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("icon %d", side)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/org.example.zandor.png").arg(side)
                << false;
    }
    void installPutsEveryFileInPlace() {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        const QFileInfo info(path(file));
        QVERIFY2(info.isFile(), qPrintable(file + QStringLiteral(" is not installed")));
        QVERIFY(info.size() > 0);
        QCOMPARE(info.isExecutable(), executable);
    }

    void installedIconsAreTheProgramIconEnlargedByWholePixels_data() {
        QTest::addColumn<int>("side");
        // Only the multiples of 32 can be whole-pixel copies of the program icon; 16, 24 and 48
        // have their own tests below.
        for (int side : {32, 64, 128, 256}) QTest::addRow("%d", side) << side;
    }
    void installedIconsAreTheProgramIconEnlargedByWholePixels() {
        QFETCH(int, side);
        const QImage original(QStringLiteral(ZANDOR_ICON));
        // The factor side / 32 is right only for a 32-pixel original: side 256 gives blocks of 8 x
        // 8.
        QCOMPARE(original.size(), QSize(32, 32));
        const QImage icon(
            path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(kAppId)));
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.hasAlphaChannel());  // opaque, like the program icon
        const QString mismatch = wholePixelMismatch(icon, original, side / 32);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void installedSmallIconsAreCrispPixelArt_data() {
        QTest::addColumn<int>("side");
        for (int side : {16, 24, 48}) QTest::addRow("%d", side) << side;
    }
    void installedSmallIconsAreCrispPixelArt() {
        QFETCH(int, side);
        const QImage icon(
            path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(kAppId)));
        // A missing or unreadable icon has size 0 x 0 and stops here, before the loops below read
        // pixels outside it.
        QCOMPARE(icon.size(), QSize(side, side));
        QVERIFY(!icon.hasAlphaChannel());
        // Drawn, not smoothed: no colour in between two of the program icon's colours.
        const QImage original(QStringLiteral(ZANDOR_ICON));
        // Smoothing would mix neighbours into colours that the 32-pixel icon does not have, so
        // looking each pixel up in this set finds it. The test says nothing about where the
        // colours are.
        QSet<QRgb> palette;
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x) palette.insert(original.pixel(x, y));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                QVERIFY2(
                    palette.contains(icon.pixel(x, y)),
                    qPrintable(QStringLiteral("pixel %1, %2 is #%3, not a colour of the icon")
                                   .arg(x)
                                   .arg(y)
                                   .arg(icon.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))));
    }

    void installed48PixelIconIsThe24PixelOneInWholeBlocks() {
        const QString pattern = QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png");
        // The first arg fills both places of %1, giving 24x24, and the second puts the
        // application's name into %2.
        const QImage small(path(pattern.arg(24).arg(kAppId)));
        const QImage large(path(pattern.arg(48).arg(kAppId)));
        // Both must have loaded before they are compared, so a missing file is reported as such
        // and not as a mismatch.
        QVERIFY(!small.isNull() && !large.isNull());
        const QString mismatch = wholePixelMismatch(large, small, 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void desktopEntryPassesDesktopFileValidate() {
        if (!haveTool("desktop-file-validate"))
            ZANDOR_SKIP_MISSING(
                "desktop-file-validate is not installed (Debian package desktop-file-utils)");
        // The exit code alone shows errors; the output is looked at separately below.
        const auto run = runTool(QStringLiteral("desktop-file-validate"), {desktopFile()});
        QVERIFY2(run.ok(), qPrintable(run.report()));
        // It reports hints and deprecations on its output without failing: there must be none.
        QVERIFY2(run.out.trimmed().isEmpty(), run.out.constData());
    }

    void metainfoPassesAppstreamValidation() {
        if (!haveTool("appstreamcli"))
            ZANDOR_SKIP_MISSING("appstreamcli is not installed (Debian package appstream)");
        const auto run =
            runTool(QStringLiteral("appstreamcli"),
                    {"validate", "--pedantic", "--no-net", "--no-color", metainfoFile()});
        QVERIFY2(run.ok(), qPrintable(run.report()));
        // A remark is a line "E: ", "W: ", "I: " or "P: ", then the component, its line ("~" for
        // none in AppStream 1.0) and its tag: there must be none, pedantic ones included.
        QStringList unexpected;
        for (const QString& line : QString::fromUtf8(run.out).split(u'\n')) {
            const QString remark = line.trimmed();
            if (remark.size() > 2 && QStringLiteral("EWIP").contains(remark.at(0)) &&
                remark.at(1) == u':')
                unexpected << remark;
        }
        QVERIFY2(unexpected.isEmpty(), qPrintable(run.report()));
    }

    void desktopEntryStartsTheInstalledGameWithItsIcon() {
        QCOMPARE(desktopEntryValue(desktopFile(), QStringLiteral("Type")),
                 QStringLiteral("Application"));
        // The entry runs the lower-case command, a relative link to the real file, whose name
        // gives the application title.
        const QString exec = desktopEntryValue(desktopFile(), QStringLiteral("Exec"));
        QCOMPARE(exec, QStringLiteral("zandor"));
        const QFileInfo command(path(QStringLiteral("games/") + exec));
        QVERIFY(command.isSymLink());
        // symLinkTarget returns an absolute path, resolving a relative link against the link's own
        // folder, so it can be compared with the path under the temporary prefix.
        QCOMPARE(QFile::symLinkTarget(command.filePath()), path(QStringLiteral("games/Zandor")));
        QVERIFY(QFileInfo(path(QStringLiteral("games/Zandor"))).isExecutable());
        // The icon is looked up by name in the theme, where every size is installed.
        QCOMPARE(desktopEntryValue(desktopFile(), QStringLiteral("Icon")), kAppId);
        // The program gives its windows one class however it was started (the end-to-end tests
        // read it on a real X server); docks match windows with it.
        QCOMPARE(desktopEntryValue(desktopFile(), QStringLiteral("StartupWMClass")),
                 QStringLiteral("Zandor"));
    }

    void metainfoDescribesThisDesktopEntryAndRelease() {
        QString error;
        const Metainfo m = readMetainfo(metainfoFile(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(m.type, QStringLiteral("desktop-application"));
        QCOMPARE(m.id, kAppId);
        QCOMPARE(m.launchable, kAppId + QStringLiteral(".desktop"));
        QCOMPARE(m.binaries, (QStringList{"zandor", "Zandor"}));
        QCOMPARE(m.projectLicense, QStringLiteral("MIT AND OFL-1.1 AND Bitstream-Vera"));
        // Named once, in the one form the validator above accepts without a remark.
        QCOMPARE(m.developers, QStringList{QStringLiteral("Quimbo Design")});
        QCOMPARE(m.screenshots.size(), 1);
        QVERIFY(m.screenshots.first().startsWith(QLatin1String("https://")));
        QVERIFY(!m.releases.isEmpty());
        QCOMPARE(m.releases.first(), QStringLiteral(ZANDOR_VERSION));
    }
};

ZANDOR_TEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
