// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: a desktop theme does not change the game's look. The real program on a private
// Xvfb under a dark Qt theme (qt6ct with its "darker" palette, also with a style, a font and a
// style sheet of its own) or another style (QT_STYLE_OVERRIDE) draws its main window, with the
// entry boxes enabled, and its Video dialog pixel for pixel as it does without a theme.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::environmentOn;
using zandor::test::runOn;
using zandor::test::stop;
using zandor::test::visibleWindow;
using zandor::test::waitForInputFocus;
using zandor::test::XServer;

namespace {

const QString kGame = QStringLiteral(ZANDOR_EXECUTABLE);

// The clock panel PDia in the main window's client area: its seconds change between two shots.
constexpr QRect kClockPanel{24, 26, 129, 37};

struct Shots {
    QImage main;
    QImage video;
    int menuBar = 0;
    QString failure;
};

QImage shotOf(const QString& display, const QByteArray& id) {
    QImage shot;
    shot.loadFromData(runOn(display, QStringLiteral("import"), {"-window", id, "png:-"}), "PNG");
    return shot.convertToFormat(QImage::Format_RGB32);
}

// The first pixel where `a` and `b` differ outside `ignored`, as text; "" when none does.
QString firstDifference(const QImage& a, const QImage& b, const QRect& ignored) {
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (ignored.contains(x, y) || a.pixel(x, y) == b.pixel(x, y)) continue;
            if (count++ == 0)
                first = QStringLiteral("at %1,%2: %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(b.pixel(x, y)).name(), QColor(a.pixel(x, y)).name());
        }
    return count == 0 ? QString()
                      : QStringLiteral("%1 pixels differ, first %2").arg(count).arg(first);
}

// Runs the game with `extra` in its environment on an X server of its own, turns betting mode on
// (the entry boxes are enabled then), takes the main window, opens the Video dialog with Ctrl+V
// and takes it too.
Shots play(const QProcessEnvironment& extra) {
    Shots shots;
    const XServer x = XServer::xvfb();
    if (!x.isRunning()) return {{}, {}, 0, x.reason()};
    const QString& display = x.display();
    QProcessEnvironment env = environmentOn(display);
    for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
    QProcess game;
    game.setProcessEnvironment(env);
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start(kGame, {});
    if (!game.waitForStarted(5000)) return {{}, {}, 0, QStringLiteral("the game did not start")};
    const auto end = [&game] { stop(game); };
    const QByteArray id = visibleWindow(display, QStringLiteral("^Zandor$"), 20000);
    if (id.isEmpty() || !waitForInputFocus(display, id)) {
        end();
        return {{}, {}, 0, QStringLiteral("the main window did not appear or take the keyboard")};
    }
    shots.menuBar = clientAreaOf(display, id).height() - 546;
    runOn(display, QStringLiteral("xdotool"),
          {"mousemove", "--sync", "--window", id, "36", QString::number(507 + shots.menuBar),
           "click", "1"});  // "With Bets"
    // Past the first clock tick and any late theme setting: the shot once two agree.
    QTest::qWait(1500);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QImage shot = shotOf(display, id);
        const bool same =
            !shots.main.isNull() &&
            firstDifference(shots.main, shot, kClockPanel.translated(0, shots.menuBar)).isEmpty();
        shots.main = shot;
        if (same) break;
        QTest::qWait(300);
    }
    runOn(display, QStringLiteral("xdotool"), {"key", "--window", id, "ctrl+v"});
    const QByteArray video = visibleWindow(display, QStringLiteral("^Video$"), 10000);
    if (video.isEmpty()) {
        end();
        shots.failure = QStringLiteral("Ctrl+V opened no Video dialog");
        return shots;
    }
    QTest::qWait(500);
    shots.video = shotOf(display, video);
    end();
    if (shots.main.isNull() || shots.video.isNull())
        shots.failure = QStringLiteral("a screenshot failed (import)");
    return shots;
}

// A qt6ct configuration in a folder of its own (its XDG_CONFIG_HOME) with `appearance` and
// `more` as written.
QString qt6ctConfig(const QTemporaryDir& home, const QString& name, const QString& appearance,
                    const QString& more) {
    const QString folder = home.filePath(name + QStringLiteral("/qt6ct"));
    QDir().mkpath(folder);
    QFile conf(folder + QStringLiteral("/qt6ct.conf"));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Text)) return {};
    conf.write(("[Appearance]\n"
                "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                "custom_palette=true\n" +
                appearance + "\n" + more + "\n")
                   .toUtf8());
    return home.filePath(name);
}

}  // namespace

Q_DECLARE_METATYPE(QProcessEnvironment)

class FixedLookOnX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ZANDOR_SKIP_UNLESS_INSTALLED("Xvfb", "xdotool", "xwininfo", "import");
        const QString qt6ct = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                              QStringLiteral("/platformthemes/libqt6ct.so");
        if (!QFile::exists(qt6ct) || !QFile::exists("/usr/share/qt6ct/colors/darker.conf"))
            ZANDOR_SKIP_MISSING("qt6ct is not installed (Debian package qt6ct)");
        if (const XServer x = XServer::xvfb(); !x.isRunning())
            ZANDOR_SKIP_MISSING(qPrintable(x.reason()));
        QVERIFY(home_.isValid());
        // Without a theme: the look as designed.
        QProcessEnvironment none;
        none.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
        none.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QString());
        reference_ = play(none);
        QVERIFY2(reference_.failure.isEmpty(), qPrintable(reference_.failure));
    }

    void aThemeChangesNothingOnScreen_data() {
        QTest::addColumn<QProcessEnvironment>("theme");
        const auto qt6ct = [this](const QString& name, const QString& appearance,
                                  const QString& more) {
            QProcessEnvironment env;
            env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       qt6ctConfig(home_, name, appearance, more));
            return env;
        };
        QTest::newRow("qt6ct's darker palette")
            << qt6ct(QStringLiteral("darker"), QStringLiteral("style=Fusion"), QString());
        QTest::newRow("qt6ct's darker palette, its own style, font and style sheet") << qt6ct(
            QStringLiteral("everything"), QStringLiteral("style=Windows"),
            QStringLiteral("[Fonts]\ngeneral=\"DejaVu Serif,14,-1,5,50,0,0,0,0,0\"\n"
                           "[Interface]\nstylesheets=/usr/share/qt6ct/qss/fusion-fixes.qss"));
        QProcessEnvironment style;
        style.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("Windows"));
        QTest::newRow("another style") << style;
    }

    void aThemeChangesNothingOnScreen() {
        QFETCH(QProcessEnvironment, theme);
        const Shots themed = play(theme);
        QVERIFY2(themed.failure.isEmpty(), qPrintable(themed.failure));
        QCOMPARE(themed.menuBar, reference_.menuBar);
        const QString main = firstDifference(reference_.main, themed.main,
                                             kClockPanel.translated(0, reference_.menuBar));
        QVERIFY2(main.isEmpty(), qPrintable(QStringLiteral("main window: ") + main));
        const QString video = firstDifference(reference_.video, themed.video, {});
        QVERIFY2(video.isEmpty(), qPrintable(QStringLiteral("Video dialog: ") + video));
    }

  private:
    QTemporaryDir home_;
    Shots reference_;
};

ZANDOR_TEST_GUILESS_MAIN(FixedLookOnX11Test)
#include "test_fixed_look_on_x11.moc"
