// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: a desktop sees one application however the game is started (by its file name,
// through the lower-case link, as a renamed copy): every window carries the window class that the
// desktop entry names, while the message box's caption still comes from the file's name; and a
// start with a startup-notification id ends that notification when the main window shows.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

#include "tests/support/DesktopEntry.h"
#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"
#include "tests/support/XServer.h"

using zandor::test::clientAreaOf;
using zandor::test::desktopEntryValue;
using zandor::test::environmentOn;
using zandor::test::runOn;
using zandor::test::stop;
using zandor::test::visibleWindow;
using zandor::test::XServer;

namespace {

const QString kGame = QStringLiteral(ZANDOR_EXECUTABLE);
const QString kDesktopEntry =
    QStringLiteral(ZANDOR_SOURCE_DIR "/packaging/org.example.zandor.desktop");

QString windowClassOf(const QString& display, const QByteArray& id) {
    return QString::fromUtf8(runOn(display, QStringLiteral("xprop"), {"-id", id, "WM_CLASS"}))
        .trimmed();
}

// A visible window of the game other than `other`, captioned `title`; "" when none appeared.
QByteArray otherWindow(const QString& display, const QString& title, const QByteArray& other) {
    for (int i = 0; i < 100; ++i) {
        for (const QByteArray& w :
             runOn(display, QStringLiteral("xdotool"),
                   {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(title)})
                 .split('\n'))
            if (!w.isEmpty() && w != other) return w;
        QTest::qWait(100);
    }
    return {};
}

void endGame(QProcess& game) {
    stop(game);
}

// Listens on the root window of `display` for startup-notification messages, as a launcher does,
// and puts their pieces together.
class StartupMessages {
  public:
    explicit StartupMessages(const QString& display)
        : connection_(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        begin_ = atom("_NET_STARTUP_INFO_BEGIN");
        more_ = atom("_NET_STARTUP_INFO");
        xcb_flush(connection_);
    }
    ~StartupMessages() { xcb_disconnect(connection_); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    bool isListening() const { return xcb_connection_has_error(connection_) == 0 && begin_ != 0; }

    // Waits up to `timeoutMs` for a whole message equal to `wanted`; returns every message seen.
    QStringList waitFor(const QString& wanted, int timeoutMs) {
        QElapsedTimer waited;
        waited.start();
        while (!messages_.contains(wanted) && waited.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
                    take(*reinterpret_cast<xcb_client_message_event_t*>(event));
                std::free(event);
            }
            QTest::qWait(20);
        }
        return messages_;
    }

  private:
    xcb_atom_t atom(const char* name) {
        const auto cookie = xcb_intern_atom(connection_, 0, std::strlen(name), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : 0;
        std::free(reply);
        return result;
    }

    // A message comes in pieces of 20 bytes, the first of type BEGIN, the rest of the other
    // type, up to a NUL byte.
    void take(const xcb_client_message_event_t& event) {
        if (event.format != 8 || (event.type != begin_ && event.type != more_)) return;
        if (event.type == begin_) pending_.clear();
        const char* data = reinterpret_cast<const char*>(event.data.data8);
        const qsizetype length = qstrnlen(data, 20);
        pending_.append(data, length);
        if (length < 20) {
            messages_ << QString::fromUtf8(pending_);
            pending_.clear();
        }
    }

    xcb_connection_t* connection_;
    xcb_atom_t begin_ = 0;
    xcb_atom_t more_ = 0;
    QByteArray pending_;
    QStringList messages_;
};

}  // namespace

class WindowClassOnX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ZANDOR_SKIP_UNLESS_INSTALLED("Xvfb", "xdotool", "xprop", "xwininfo");
        x_.emplace(XServer::xvfb());
        if (!x_->isRunning()) ZANDOR_SKIP_MISSING(qPrintable(x_->reason()));
        QVERIFY(folder_.isValid());
        // The installed layout's lower-case link to the real file, and a renamed copy.
        QVERIFY(QFile::link(kGame, folder_.filePath(QStringLiteral("zandor"))));
        QVERIFY(QFile::copy(kGame, folder_.filePath(QStringLiteral("GameOne.Final"))));
        QVERIFY(QFile::setPermissions(folder_.filePath(QStringLiteral("GameOne.Final")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void everyWindowCarriesTheDesktopEntrysClass_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("boxTitle");
        QTest::newRow("by its file name") << kGame << "Zandor";
        // The link's target is the real file, whose name gives the title.
        QTest::newRow("through the lower-case link")
            << folder_.filePath(QStringLiteral("zandor")) << "Zandor";
        QTest::newRow("as a renamed copy")
            << folder_.filePath(QStringLiteral("GameOne.Final")) << "Gameone";
    }

    void everyWindowCarriesTheDesktopEntrysClass() {
        QFETCH(QString, command);
        QFETCH(QString, boxTitle);
        const QString entryClass =
            desktopEntryValue(kDesktopEntry, QStringLiteral("StartupWMClass"));
        QCOMPARE(entryClass, QStringLiteral("Zandor"));
        const QString expected =
            QStringLiteral("WM_CLASS(STRING) = \"zandor\", \"%1\"").arg(entryClass);

        QProcess game;
        game.setProcessEnvironment(environmentOn(x_->display()));
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(command, {});
        QVERIFY(game.waitForStarted(5000));
        const QByteArray id = visibleWindow(x_->display(), QStringLiteral("^Zandor$"), 20000);
        QVERIFY2(!id.isEmpty(), "the main window did not appear");
        QCOMPARE(windowClassOf(x_->display(), id), expected);

        // Betting mode, then Start with no stake: the refusal's message box.
        const int menuBar = clientAreaOf(x_->display(), id).height() - 546;
        QVERIFY2(menuBar > 10 && menuBar < 40, qPrintable(QString::number(menuBar)));
        for (const QPoint click : {QPoint(36, 507), QPoint(648, 498)})  // "With Bets", Start
            runOn(x_->display(), QStringLiteral("xdotool"),
                  {"mousemove", "--sync", "--window", id, QString::number(click.x()),
                   QString::number(click.y() + menuBar), "click", "1"});
        const QByteArray box = otherWindow(x_->display(), boxTitle, id);
        QVERIFY2(!box.isEmpty(),
                 qPrintable(QStringLiteral("no message box captioned %1").arg(boxTitle)));
        QCOMPARE(windowClassOf(x_->display(), box), expected);
        endGame(game);
    }

    void startupNotificationEndsWhenTheWindowShows() {
        StartupMessages messages(x_->display());
        QVERIFY2(messages.isListening(), "no connection to the test's X server");
        const QString id =
            QStringLiteral("zandor-test-%1_TIME0").arg(QCoreApplication::applicationPid());
        QProcessEnvironment env = environmentOn(x_->display());
        env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), id);
        QProcess game;
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(kGame, {});
        QVERIFY(game.waitForStarted(5000));
        QVERIFY2(!visibleWindow(x_->display(), QStringLiteral("^Zandor$"), 20000).isEmpty(),
                 "the main window did not appear");
        const QString remove = QStringLiteral("remove: ID=") + id;
        const QStringList seen = messages.waitFor(remove, 10000);
        QVERIFY2(seen.contains(remove), qPrintable(seen.join(QStringLiteral(" | "))));
        endGame(game);
    }

  private:
    std::optional<XServer> x_;
    QTemporaryDir folder_;
};

ZANDOR_TEST_GUILESS_MAIN(WindowClassOnX11Test)
#include "test_window_class_on_x11.moc"
