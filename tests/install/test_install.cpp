// Zandor tests: `cmake --install` into a folder of the test's own: the game, the desktop entry,
// the AppStream metainfo and the theme icons are in place, pass the desktops' own validators and
// name one another consistently.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "InstallTools.h"
#include "Skip.h"

using zandor::test::desktopEntryValue;
using zandor::test::haveTool;
using zandor::test::runTool;
using zandor::test::wholePixelMismatch;

namespace {

const QString kAppId = QStringLiteral("org.example.Zandor");

// What the metainfo says of the component.
struct Metainfo {
    QString type;
    QString id;
    QString launchable;
    QString binary;
    QStringList releases;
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
                m.binary = xml.readElementText();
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
    void initTestCase() {
        QVERIFY(prefix_.isValid());
        const auto run = runTool(QStringLiteral(ZANDOR_CMAKE),
                                 {"--install", ZANDOR_BINARY_DIR, "--prefix", prefix_.path()});
        QVERIFY2(run.ok(), qPrintable(run.report()));
    }

    void installPutsEveryFileInPlace_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::newRow("game") << "bin/Zandor" << true;
        QTest::newRow("desktop entry") << "share/applications/org.example.Zandor.desktop" << false;
        QTest::newRow("metainfo") << "share/metainfo/org.example.Zandor.metainfo.xml" << false;
        for (int side : {32, 64, 128, 256})
            QTest::addRow("icon %d", side)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/org.example.Zandor.png").arg(side)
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
        for (int side : {32, 64, 128, 256}) QTest::addRow("%d", side) << side;
    }
    void installedIconsAreTheProgramIconEnlargedByWholePixels() {
        QFETCH(int, side);
        const QImage original(QStringLiteral(ZANDOR_ICON));
        QCOMPARE(original.size(), QSize(32, 32));
        const QImage icon(
            path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(kAppId)));
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.hasAlphaChannel());  // opaque, like the program icon
        const QString mismatch = wholePixelMismatch(icon, original, side / 32);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void desktopEntryPassesDesktopFileValidate() {
        if (!haveTool("desktop-file-validate"))
            ZANDOR_SKIP_MISSING(
                "desktop-file-validate is not installed (Debian package desktop-file-utils)");
        const auto run = runTool(QStringLiteral("desktop-file-validate"), {desktopFile()});
        QVERIFY2(run.ok(), qPrintable(run.report()));
        // It reports hints and deprecations on its output without failing: there must be none.
        QVERIFY2(run.out.trimmed().isEmpty(), run.out.constData());
    }

    void metainfoPassesAppstreamValidation() {
        if (!haveTool("appstreamcli"))
            ZANDOR_SKIP_MISSING("appstreamcli is not installed (Debian package appstream)");
        const auto run = runTool(QStringLiteral("appstreamcli"),
                                 {"validate", "--no-net", "--no-color", metainfoFile()});
        QVERIFY2(run.ok(), qPrintable(run.report()));
    }

    void desktopEntryStartsTheInstalledGameWithItsIcon() {
        QCOMPARE(desktopEntryValue(desktopFile(), QStringLiteral("Type")),
                 QStringLiteral("Application"));
        // The executable's file name gives the application title: the entry calls it by it.
        const QString exec = desktopEntryValue(desktopFile(), QStringLiteral("Exec"));
        QCOMPARE(exec.section(QLatin1Char(' '), 0, 0), QStringLiteral("Zandor"));
        QVERIFY(QFileInfo(path(QStringLiteral("bin/Zandor"))).isExecutable());
        // The icon is looked up by name in the theme, where every size is installed.
        QCOMPARE(desktopEntryValue(desktopFile(), QStringLiteral("Icon")), kAppId);
        // Qt names the X11 window class after the executable; docks match windows with it.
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
        QCOMPARE(m.binary, QStringLiteral("Zandor"));
        QVERIFY(!m.releases.isEmpty());
        QCOMPARE(m.releases.first(), QStringLiteral(ZANDOR_VERSION));
    }
};

ZANDOR_TEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
