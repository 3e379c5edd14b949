// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: start-up's decisions from the environment (platform, runtime folder, session
// bus, the no-display line), the platform failure line and the message guard's hand-back.
#include <QtTest>

#include <set>

#include "app/StartUp.h"
#include "app/StartUpPlan.h"

using zandor::app::Answer;
using zandor::app::planStartUp;
using zandor::app::platformFailureLine;
using zandor::app::PlatformState;
using zandor::app::StartUpEnvironment;
using zandor::app::StartUpFailureGuard;
using zandor::app::StartUpProbes;

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, and this lets the
// PlatformState column of the platform failure table take part. The macro specializes a template
// of Qt, so it has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(zandor::app::PlatformState)

namespace {

// Turns one cell of a test table into the set a FakeMachine looks names up in. Spaces are kept,
// and a name containing a comma cannot be expressed. The order in the cell is lost, so a row that
// lists several folders proves that planStartUp has its own order of preference.
std::set<std::string> setOf(const QString& commaList) {
    std::set<std::string> out;
    // Skipping empty parts makes an empty cell mean "nothing exists". Without it, "" would give a
    // set holding one empty name, and a probe for an empty name would succeed.
    for (const QString& item : commaList.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.insert(item.toStdString());
    return out;
}

// A machine where exactly the listed X displays, Wayland sockets (and handed-over descriptors,
// "fd:N"), private folders and own sockets exist; a listed server marked with a trailing "!"
// takes the connection and never answers. Every display probe is logged; a bus address
// answers unless it holds "hung".
struct FakeMachine {
    // Rows fill these four sets by position when they build the machine with braces, so their
    // order is part of the contract with both table-driven tests. The sets share one type, and
    // swapping two of them would still compile.
    std::set<std::string> xServers, waylandSockets, privateDirs, ownSockets;
    // Display probes in the order they were made. The tests compare the whole list, so a needless
    // probe or a changed order fails a row even when the resulting plan is right.
    QStringList connections;
    // Kept apart from the display log, so that the display rows need not spell out which session
    // bus was asked.
    QStringList busesAsked;

    // Looks for the plain name first, then for the name with "!" added. With ":0!" listed, asking
    // for ":0" misses the first lookup, hits the second and gives Unresponsive; asking for ":7"
    // misses both and gives Unreachable. A name listed both ways counts as answering.
    static Answer answerOf(const std::set<std::string>& servers, const std::string& name) {
        if (servers.count(name) > 0) return Answer::Answers;
        if (servers.count(name + "!") > 0) return Answer::Unresponsive;
        return Answer::Unreachable;
    }

    // The callbacks are matched to the members of StartUpProbes by position, and several have the
    // same signature, so a reordering there must be followed here. Each one captures this: the
    // machine must outlive the probes and must not be moved while they are in use, or the logs end
    // up elsewhere.
    StartUpProbes probes() {
        return {
            [this](const std::string& d) {
                // The prefix tells the kinds of probe apart in the shared log. DISPLAY ":0" is
                // logged as "x::0": the first colon belongs to the prefix, the second to the
                // display name.
                connections << QStringLiteral("x:") + QString::fromStdString(d);
                return answerOf(xServers, d);
            },
            [this](const std::string& p) {
                connections << QStringLiteral("wayland:") + QString::fromStdString(p);
                return answerOf(waylandSockets, p);
            },
            [this](const std::string& fd) {
                // The log and the lookup use different prefixes. Descriptor "5" is logged as
                // "handed:5" but looked up as "fd:5" in waylandSockets, which keeps it from being
                // mistaken for a socket path.
                connections << QStringLiteral("handed:") + QString::fromStdString(fd);
                return answerOf(waylandSockets, "fd:" + fd);
            },
            [this](const std::string& address) {
                busesAsked << QString::fromStdString(address);
                // The answer depends on the address text alone, so no row has to list its bus.
                // Unreachable is never returned here: a bus either answers or stays silent.
                return address.find("hung") == std::string::npos ? Answer::Answers
                                                                 : Answer::Unresponsive;
            },
            [this](const std::string& p) { return privateDirs.count(p) > 0; },
            [this](const std::string& p) { return ownSockets.count(p) > 0; },
        };
    }
};

// At namespace scope because a Qt message handler is a plain function pointer and cannot capture a
// test's local list. Each test that uses it clears it first, since the tests of one run share it.
QStringList recorded;
// Stands in for the handler that was installed before the guard. The category becomes a visible
// prefix, so a test can tell a message without one ("held back") from one that has it ("qt.qpa:
// with a category"). A plain qWarning carries Qt's "default" category and is recorded as "default:
// ...".
void recordMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
    recorded << (context.category ? QString::fromUtf8(context.category) + ": " : QString()) + text;
}

}  // namespace

// Qt Test runs every private slot as a test, except that a slot ending in _data fills the table
// for the slot of the same name, which then runs once per row. Renaming one of such a pair without
// the other breaks the link.
class StartUpPlanTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row streams its values in the order of the columns: first the environment, then what
    // exists on the fake machine, then the expected plan. An empty environment cell means the
    // variable is not set. Row names matter too, because the test reads "WAYLAND_SOCKET" and "not
    // private" out of them.
    void theEnvironmentDecidesPlatformRuntimeFolderAndBus_data() {
        QTest::addColumn<QString>("qpa");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("tempDir");
        QTest::addColumn<QString>("xServers");
        QTest::addColumn<QString>("waylandSockets");
        QTest::addColumn<QString>("privateDirs");
        QTest::addColumn<QString>("ownSockets");
        QTest::addColumn<QString>("platform");
        // Expected changes in one comma-joined text: "-NAME" for a variable to remove,
        // "NAME=value" for one to set, and "~NAME=value" for one that holds while starting. They
        // stand in that order. The rows that expect a failure leave this empty, so a plan that
        // fails must ask for no changes.
        QTest::addColumn<QString>("variables");
        QTest::addColumn<QString>("connections");
        QTest::addColumn<QString>("failure");

        // Matches the user id "1000" that the test puts in the environment, which makes this the
        // session's own folder in the rows where XDG_RUNTIME_DIR is missing.
        const QString run = QStringLiteral("/run/user/1000");
        const QString bus = QStringLiteral("unix:path=/run/user/1000/bus");
        const QString ws0 = QStringLiteral("/run/user/1000/wayland-0");
        const QString ws0Silent = ws0 + "!";  // the same socket, no compositor answering
        const QString userBus = run + "/bus";
        // A Wayland session with Xwayland sets both: X wins (fixed sizes, placing, modes).
        QTest::newRow("X answers, Wayland there too: xcb") << ""
                                                           << ":0"
                                                           << "wayland-0" << run << bus << ""
                                                           << ":0" << ws0 << ""
                                                           << ""
                                                           << "xcb"
                                                           << "QT_QPA_PLATFORM=xcb"
                                                           << "x::0"
                                                           << "";
        // ":0!" accepts the connection but gives no answer, so it counts as no display and the
        // search goes on. Both probes are expected, X before Wayland.
        QTest::newRow("X silent, Wayland answers: wayland") << ""
                                                            << ":0"
                                                            << "wayland-0" << run << bus << ""
                                                            << ":0!" << ws0 << ""
                                                            << ""
                                                            << "wayland"
                                                            << "QT_QPA_PLATFORM=wayland"
                                                            << "x::0,wayland:" + ws0 << "";
        // An empty DISPLAY leads to no X probe at all. With WAYLAND_DISPLAY empty as well, the
        // name wayland-0 is tried inside the runtime folder, giving /run/user/1000/wayland-0.
        QTest::newRow("no DISPLAY, the default Wayland socket answers: wayland")
            << ""
            << ""
            << "" << run << bus << ""
            << "" << ws0 << ""
            << ""
            << "wayland"
            << "QT_QPA_PLATFORM=wayland"
            << "wayland:" + ws0 << "";
        // The socket path is used as it stands, not joined to a folder. The missing runtime folder
        // still has its own effect: no private one can stand in, so TMPDIR points at /dev/null
        // while starting.
        QTest::newRow("absolute WAYLAND_DISPLAY needs no runtime folder")
            << ""
            << ""
            << "/srv/w.sock"
            << "" << bus << ""
            << ""
            << "/srv/w.sock"
            << ""
            << ""
            << "wayland"
            << "QT_QPA_PLATFORM=wayland,~TMPDIR=/dev/null"
            << "wayland:/srv/w.sock"
            << "";
        QTest::newRow("a connection handed over in WAYLAND_SOCKET: wayland")
            << ""
            << ""
            << "" << run << bus << ""
            << ""
            << "fd:5"
            << ""
            << ""
            << "wayland"
            << "QT_QPA_PLATFORM=wayland"
            << "handed:5"
            << "";
        // The row name sets WAYLAND_SOCKET to "5", but "fd:5" is not listed, so that probe fails
        // and the search falls through to the socket in the runtime folder. The variable must then
        // be removed, because a Wayland client prefers it over WAYLAND_DISPLAY and would try the
        // dead descriptor.
        QTest::newRow("WAYLAND_SOCKET no connection, the socket answers: wayland without it")
            << ""
            << ""
            << "" << run << bus << ""
            << "" << ws0 << ""
            << ""
            << "wayland"
            << "-WAYLAND_SOCKET,QT_QPA_PLATFORM=wayland"
            << "handed:5,wayland:" + ws0 << "";
        QTest::newRow("WAYLAND_SOCKET no connection and nothing else: the one line")
            << ""
            << ""
            << "" << run << bus << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << "handed:5,wayland:" + ws0
            << "Zandor needs a graphical desktop: no display found (DISPLAY is not set; "
               "WAYLAND_DISPLAY is not set; WAYLAND_SOCKET=5 is not a connected socket).";
        // The handed-over connection would be silent if it were asked. X has already answered, so
        // the log holds "x::0" alone and WAYLAND_SOCKET is left untouched.
        QTest::newRow("WAYLAND_SOCKET silent, X answers: xcb, the connection never asked")
            << ""
            << ":0"
            << "" << run << bus << ""
            << ":0"
            << "fd:5!"
            << ""
            << ""
            << "xcb"
            << "QT_QPA_PLATFORM=xcb"
            << "x::0"
            << "";
        // A server that accepts and stays silent is worded as "does not answer", while one that
        // cannot be reached, as in the rows further down, is worded as "cannot connect to". The
        // two wordings come from Unresponsive and Unreachable.
        QTest::newRow("X silent, Wayland silent: the one line says so")
            << ""
            << ":0"
            << "wayland-0" << run << bus << ""
            << ":0!" << ws0Silent << ""
            << ""
            << ""
            << ""
            << "x::0,wayland:" + ws0
            << "Zandor needs a graphical desktop: no display found (the X server at DISPLAY=:0 "
               "does not answer; no Wayland compositor answers at /run/user/1000/wayland-0).";
        // QT_QPA_PLATFORM is already set, so the plan repeats it as its platform but lists no
        // variable to set, and no display is probed.
        QTest::newRow("the player's platform wins unchecked, even without a display")
            << "offscreen"
            << ""
            << "" << run << bus << ""
            << ""
            << ""
            << ""
            << ""
            << "offscreen"
            << ""
            << ""
            << "";
        // The player's Wayland alone is asked as ours is, since the toolkit would find out from a
        // thread of its own, maybe after it started; a choice with a fallback is left to it.
        QTest::newRow("the player's Wayland, answering, is kept") << "wayland"
                                                                  << ""
                                                                  << "wayland-0" << run << bus << ""
                                                                  << "" << ws0 << ""
                                                                  << ""
                                                                  << "wayland"
                                                                  << ""
                                                                  << "wayland:" + ws0 << "";
        // X would answer at :0, yet it is neither probed nor offered as a replacement: a platform
        // the player named is not swapped for another. The message opens differently from the
        // no-display line because it names that platform.
        QTest::newRow("the player's Wayland, silent: the one line, before the toolkit starts")
            << "wayland"
            << ":0"
            << "wayland-0" << run << bus << ""
            << ":0" << ws0Silent << ""
            << ""
            << ""
            << ""
            << "wayland:" + ws0
            << "Zandor cannot start on the display platform \"wayland\": no Wayland compositor "
               "answers at /run/user/1000/wayland-0.";
        QTest::newRow("the player's Wayland with a fallback is left to the toolkit")
            << "wayland;xcb"
            << ":0"
            << "wayland-0" << run << bus << ""
            << ":0" << ws0Silent << ""
            << ""
            << "wayland;xcb"
            << ""
            << ""
            << "";
        QTest::newRow("the player's bogus platform is kept for the toolkit to refuse")
            << "bogus"
            << ":0"
            << "" << run << bus << ""
            << ":0"
            << ""
            << ""
            << ""
            << "bogus"
            << ""
            << ""
            << "";

        // Two unset variables are merged into one phrase. The default socket was still tried, as
        // the expected probe shows, but the message speaks of what the player can set and does not
        // mention it.
        QTest::newRow("no display at all: the one line")
            << ""
            << ""
            << "" << run << bus << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << "wayland:" + ws0
            << "Zandor needs a graphical desktop: no display found (DISPLAY and "
               "WAYLAND_DISPLAY are not set).";
        QTest::newRow("DISPLAY names no server")
            << ""
            << ":7"
            << "" << run << bus << ""
            << ":0"
            << ""
            << ""
            << ""
            << ""
            << ""
            << "x::7,wayland:" + ws0
            << "Zandor needs a graphical desktop: no display found (cannot connect to the X "
               "server at DISPLAY=:7; WAYLAND_DISPLAY is not set).";
        // The default socket wayland-0 answers on this machine, but WAYLAND_DISPLAY names
        // wayland-9. The named one is tried and the default is not used as a fallback.
        QTest::newRow("both named, neither answers")
            << ""
            << ":7"
            << "wayland-9" << run << bus << ""
            << "" << ws0 << ""
            << ""
            << ""
            << ""
            << "x::7,wayland:/run/user/1000/wayland-9"
            << "Zandor needs a graphical desktop: no display found (cannot connect to the X "
               "server at DISPLAY=:7; cannot connect to the Wayland compositor at "
               "/run/user/1000/wayland-9).";
        // A relative name needs a folder to be joined to. Without one there is no path to try, so
        // the probe log stays empty and the message names the missing variable.
        QTest::newRow("relative WAYLAND_DISPLAY without a runtime folder")
            << ""
            << ""
            << "wayland-1"
            << "" << bus << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << "Zandor needs a graphical desktop: no display found (DISPLAY is not set; "
               "WAYLAND_DISPLAY=wayland-1 but XDG_RUNTIME_DIR is not set).";
        // The probe receives the raw value, while the message shows the newline and the escape
        // byte as the visible text \n and \x1b. Printed raw, they would split the line and be
        // acted on by a terminal.
        QTest::newRow("a newline in DISPLAY keeps the message on one line")
            << ""
            << ":7\n\x1b[2J"
            << "" << run << bus << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << ""
            << "x::7\n\x1b[2J,wayland:" + ws0
            << "Zandor needs a graphical desktop: no display found (cannot connect to the X "
               "server at DISPLAY=:7\\n\\x1b[2J; WAYLAND_DISPLAY is not set).";

        // XDG_RUNTIME_DIR unset: an existing private folder stands in, first match wins.
        const QString runtimeCandidates = run + ",/tmp/runtime-ann,/home/ann";
        // All three candidates are private, and the folder built from the user id is expected to
        // win over the two others.
        QTest::newRow("runtime folder: the session's own, not exported")
            << ""
            << ":0"
            << ""
            << "" << bus << ""
            << ":0"
            << "" << runtimeCandidates << ""
            << "xcb"
            << "XDG_RUNTIME_DIR=/run/user/1000,QT_QPA_PLATFORM=xcb"
            << "x::0"
            << "";
        // TMPDIR ends in a slash here, and the result must not double it: /var/tmp/runtime-ann.
        // The same folder under /tmp is private as well, which shows that TMPDIR replaces /tmp as
        // the base.
        QTest::newRow("runtime folder: the toolkit's fallback, existing, under TMPDIR")
            << ""
            << ":0"
            << ""
            << "" << bus << "/var/tmp/"
            << ":0"
            << ""
            << "/var/tmp/runtime-ann,/home/ann,/tmp/runtime-ann"
            << ""
            << "xcb"
            << "XDG_RUNTIME_DIR=/var/tmp/runtime-ann,QT_QPA_PLATFORM=xcb"
            << "x::0"
            << "";
        // Sockets and locks made there would outlive the session.
        QTest::newRow("runtime folder: never the home folder, private as it is")
            << ""
            << ":0"
            << ""
            << "" << bus << ""
            << ":0"
            << ""
            << "/home/ann"
            << ""
            << "xcb"
            << "QT_QPA_PLATFORM=xcb,~TMPDIR=/dev/null"
            << "x::0"
            << "";
        // The words "not private" in the row name keep the test from adding /tmp/rt to the private
        // folders. The folder is therefore set but unacceptable, and the listed /run/user/1000
        // takes its place.
        QTest::newRow("runtime folder set but not private: a stand-in replaces it")
            << ""
            << ":0"
            << ""
            << "/tmp/rt" << bus << ""
            << ":0"
            << "" << run << ""
            << "xcb"
            << "XDG_RUNTIME_DIR=/run/user/1000,QT_QPA_PLATFORM=xcb"
            << "x::0"
            << "";
        // With no replacement the variable is removed rather than left pointing at an unsuitable
        // folder. TMPDIR at /dev/null then makes the toolkit's own attempt fail, since nothing can
        // be created below a device file.
        QTest::newRow("runtime folder set but not private, none stands in: removed")
            << ""
            << ":0"
            << ""
            << "/nonexistent/rt" << bus << ""
            << ":0"
            << ""
            << ""
            << ""
            << "xcb"
            << "-XDG_RUNTIME_DIR,QT_QPA_PLATFORM=xcb,~TMPDIR=/dev/null"
            << "x::0"
            << "";
        // The relative name wayland-1 depends on XDG_RUNTIME_DIR, which this plan removes.
        // WAYLAND_DISPLAY is therefore rewritten to the full path that answered; otherwise the
        // toolkit could no longer find the socket that was just checked.
        QTest::newRow("runtime folder not private, its Wayland socket named by path")
            << ""
            << ""
            << "wayland-1"
            << "/tmp/rt" << bus << ""
            << ""
            << "/tmp/rt/wayland-1"
            << ""
            << ""
            << "wayland"
            << "-XDG_RUNTIME_DIR,WAYLAND_DISPLAY=/tmp/rt/wayland-1,QT_QPA_PLATFORM=wayland,"
               "~TMPDIR=/dev/null"
            << "wayland:/tmp/rt/wayland-1"
            << "";
        // No private folder anywhere: the toolkit's own fallback cannot be created either.
        QTest::newRow("runtime folder: none private, none set")
            << ""
            << ":0"
            << ""
            << "" << bus << ""
            << ":0"
            << ""
            << ""
            << ""
            << "xcb"
            << "QT_QPA_PLATFORM=xcb,~TMPDIR=/dev/null"
            << "x::0"
            << "";

        // No session bus address: the user bus if there is one, else an address that fails.
        QTest::newRow("no bus address, the user bus socket exists: libdbus finds it")
            << ""
            << ":0"
            << "" << run << ""
            << ""
            << ":0"
            << ""
            << "" << userBus << "xcb"
            << "QT_QPA_PLATFORM=xcb"
            << "x::0"
            << "";
        // An address libdbus cannot use makes connecting fail at once. With the variable merely
        // unset, libdbus could fall back to launching a bus itself.
        QTest::newRow("no bus address, no user bus: nothing may auto-launch one")
            << ""
            << ":0"
            << "" << run << ""
            << ""
            << ":0"
            << ""
            << ""
            << ""
            << "xcb"
            << "QT_QPA_PLATFORM=xcb,DBUS_SESSION_BUS_ADDRESS=disabled:"
            << "x::0"
            << "";
        // Two missing settings have independent effects: the bus address is disabled for good,
        // while TMPDIR is changed just for the time of starting. That is why one is expected
        // without and the other with "~".
        QTest::newRow("no bus address and no runtime folder")
            << ""
            << ":0"
            << ""
            << ""
            << ""
            << ""
            << ":0"
            << ""
            << ""
            << ""
            << "xcb"
            << "QT_QPA_PLATFORM=xcb,DBUS_SESSION_BUS_ADDRESS=disabled:,~TMPDIR=/dev/null"
            << "x::0"
            << "";
    }

    // Builds the environment and the fake machine from one row, runs planStartUp once, then
    // compares the plan and the probe log. Nothing is read from the real environment, so the
    // result does not depend on the desktop the tests run on.
    void theEnvironmentDecidesPlatformRuntimeFolderAndBus() {
        QFETCH(QString, qpa);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, runtimeDir);
        QFETCH(QString, bus);
        QFETCH(QString, tempDir);
        QFETCH(QString, xServers);
        QFETCH(QString, waylandSockets);
        QFETCH(QString, privateDirs);
        QFETCH(QString, ownSockets);
        QFETCH(QString, platform);
        QFETCH(QString, variables);
        QFETCH(QString, connections);
        QFETCH(QString, failure);

        StartUpEnvironment env;
        env.qtQpaPlatform = qpa.toStdString();
        env.display = display.toStdString();
        env.waylandDisplay = wayland.toStdString();
        env.xdgRuntimeDir = runtimeDir.toStdString();
        env.dbusSessionBusAddress = bus.toStdString();
        env.tempDir = tempDir.toStdString();
        env.userId = "1000";
        env.userName = "ann";
        env.home = "/home/ann";
        // This variable has no column of its own: a row gets it by having WAYLAND_SOCKET in its
        // name. Renaming such a row changes its input, not just its label.
        if (QByteArray(QTest::currentDataTag()).contains("WAYLAND_SOCKET")) env.waylandSocket = "5";
        // The two empty braces at the end are the logs, which start empty for each row.
        FakeMachine machine{
            setOf(xServers), setOf(waylandSockets), setOf(privateDirs), setOf(ownSockets), {}, {}};
        // A runtime folder that is set is private, unless the row says otherwise.
        if (!runtimeDir.isEmpty() && !QByteArray(QTest::currentDataTag()).contains("not private"))
            machine.privateDirs.insert(runtimeDir.toStdString());

        const auto plan = planStartUp(env, machine.probes());

        // Compared first because QCOMPARE leaves the test at the first mismatch, so an unexpected
        // failure shows its full text instead of a less telling difference in platform or
        // variables.
        QCOMPARE(QString::fromStdString(plan.failure), failure);
        // A failed plan has no platform worth checking, so the platform column is not read in
        // those rows.
        if (failure.isEmpty()) QCOMPARE(QString::fromStdString(plan.platform), platform);
        QStringList set;
        // The three loops rebuild the text of the variables column. The comparison covers order as
        // well as content, so changing the order in which the plan lists its variables fails rows
        // even if the set is the same.
        for (const std::string& name : plan.unset) set << QString::fromStdString("-" + name);
        for (const auto& [name, value] : plan.variables)
            set << QString::fromStdString(name + "=" + value);
        for (const auto& [name, value] : plan.whileStarting)
            set << QString::fromStdString("~" + name + "=" + value);
        QCOMPARE(set.join(QLatin1Char(',')), variables);
        QCOMPARE(machine.connections.join(QLatin1Char(',')), connections);
        // The flag must be true exactly in the rows that expect the temporary TMPDIR, and false
        // elsewhere. It is derived from the variables column, so a new row needs no extra cell for
        // it.
        QCOMPARE(plan.runtimeLookupFails, variables.contains(QLatin1String("~TMPDIR")));
    }

    // The toolkit would wait for a session bus that does not answer, for ever, before its
    // first window: such a bus is replaced by one that fails at once, and a notice says so.
    void aSessionBusThatDoesNotAnswerIsLeftOut_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QString>("ownSockets");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("variables");
        QTest::addColumn<bool>("notice");
        QTest::newRow("the bus answers: used") << "unix:path=/run/user/1000/bus"
                                               << "/run/user/1000"
                                               << ""
                                               << "unix:path=/run/user/1000/bus"
                                               << "QT_QPA_PLATFORM=xcb" << false;
        // The fake bus is silent because "hung" occurs in the address. The variable is then
        // overridden with "disabled:" although the player had set it.
        QTest::newRow("the bus is silent: left out")
            << "unix:abstract=/tmp/hung"
            << "/run/user/1000"
            << ""
            << "unix:abstract=/tmp/hung"
            << "QT_QPA_PLATFORM=xcb,DBUS_SESSION_BUS_ADDRESS=disabled:" << true;
        // With no address set, the bus is derived from the runtime folder: /run/hung/bus exists as
        // an own socket, so it is asked as "unix:path=/run/hung/bus". Its silence has the same
        // result as that of a bus named in the environment.
        QTest::newRow("no address, the user bus socket is silent: left out")
            << ""
            << "/run/hung"
            << "/run/hung/bus"
            << "unix:path=/run/hung/bus"
            << "QT_QPA_PLATFORM=xcb,DBUS_SESSION_BUS_ADDRESS=disabled:" << true;
        // The same variables as for a silent bus, but without a notice: there was no bus to lose,
        // so there is nothing to tell the player.
        QTest::newRow("no address, no user bus: nothing asked")
            << ""
            << "/run/user/1000"
            << ""
            << ""
            << "QT_QPA_PLATFORM=xcb,DBUS_SESSION_BUS_ADDRESS=disabled:" << false;
    }

    void aSessionBusThatDoesNotAnswerIsLeftOut() {
        QFETCH(QString, address);
        QFETCH(QString, runtimeDir);
        QFETCH(QString, ownSockets);
        QFETCH(QString, asked);
        QFETCH(QString, variables);
        QFETCH(bool, notice);
        StartUpEnvironment env;
        env.display = ":0";
        env.dbusSessionBusAddress = address.toStdString();
        env.xdgRuntimeDir = runtimeDir.toStdString();
        // X at :0 answers in every row and the runtime folder is private, so neither display nor
        // folder adds changes of its own. What differs between the expected variables comes from
        // the bus.
        FakeMachine machine{{":0"}, {}, {runtimeDir.toStdString()}, setOf(ownSockets), {}, {}};
        const auto plan = planStartUp(env, machine.probes());
        QCOMPARE(machine.busesAsked.join(QLatin1Char(',')), asked);
        QStringList set;
        for (const auto& [name, value] : plan.variables)
            set << QString::fromStdString(name + "=" + value);
        QCOMPARE(set.join(QLatin1Char(',')), variables);
        // The count is checked before front() is read below. A mismatch leaves the test here, so
        // an empty list is never accessed.
        QCOMPARE(plan.notices.size(), notice ? 1u : 0u);
        if (notice)
            QCOMPARE(QString::fromStdString(plan.notices.front()),
                     "Zandor: the session bus at " + asked +
                         " does not answer; going on without it (no screen reader).");
    }

    // A compositor that starts the program hands it a connection in WAYLAND_SOCKET and may
    // set no WAYLAND_DISPLAY at all.
    void aConnectionHandedOverByTheCompositorMeansWayland() {
        StartUpEnvironment env;
        env.waylandSocket = "5";
        env.xdgRuntimeDir = "/run/user/1000";
        env.dbusSessionBusAddress = "unix:path=/run/user/1000/bus";
        // No X server and no socket path exist on this machine, and DISPLAY and WAYLAND_DISPLAY
        // are empty. Descriptor 5 is thus the one way to reach a display, and the plan must
        // succeed through it alone.
        FakeMachine machine;
        machine.waylandSockets = {"fd:5"};
        const auto plan = planStartUp(env, machine.probes());
        QCOMPARE(QString::fromStdString(plan.failure), QString());
        QCOMPARE(QString::fromStdString(plan.platform), QStringLiteral("wayland"));
    }

    // Whether the platform had loaded comes from the toolkit's state: its fatal text decides
    // nothing and only lends the list of available plugins.
    void aPlatformFailureIsOneLineNamingThePlatform_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<PlatformState>("state");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("fatal");
        QTest::addColumn<QString>("line");
        // Two parts of this text matter: its first line, which is quoted when the platform had
        // loaded, and the plugin list after the blank line, which becomes "available: minimal,
        // offscreen, xcb" without the final full stop when it had not.
        const QString fatal = QStringLiteral(
            "This application failed to start because no Qt platform plugin could be "
            "initialized. Reinstalling the application may fix this problem.\n\nAvailable "
            "platform plugins are: minimal, offscreen, xcb.\n");
        QTest::newRow("unknown plugin")
            << "bogus" << PlatformState::NotLoaded
            << QStringList{"Could not find the Qt platform plugin \"bogus\" in \"\""} << fatal
            << "Zandor cannot start: the display platform \"bogus\" failed to load (Could not "
               "find the Qt platform plugin \"bogus\" in \"\"; available: minimal, offscreen, "
               "xcb).";
        // "  " is passed over and the connection error is taken. The later message, that the
        // plugin could not be loaded, describes the consequence and would hide the cause.
        QTest::newRow("the first warning is the reason, blank ones skipped")
            << "xcb" << PlatformState::NotLoaded
            << QStringList{"  ", "could not connect to display :9",
                           "Could not load the Qt platform plugin \"xcb\""}
            << fatal
            << "Zandor cannot start: the display platform \"xcb\" failed to load (could not "
               "connect to display :9; available: minimal, offscreen, xcb).";
        QTest::newRow("the plugin fails without a warning")
            << "wayland" << PlatformState::NotLoaded << QStringList{} << fatal
            << "Zandor cannot start: the display platform \"wayland\" failed to load (the "
               "toolkit could not initialize it; available: minimal, offscreen, xcb).";
        // This fatal text has no plugin list, so the "available" part is dropped and the reason
        // from the warning stands alone. Recognizing the failure must not depend on the wording or
        // language of the toolkit.
        QTest::newRow("the plugin fails with a message worded otherwise")
            << "xcb" << PlatformState::NotLoaded << QStringList{"no screens"}
            << "Die Anwendung konnte nicht starten.\n"
            << "Zandor cannot start: the display platform \"xcb\" failed to load (no screens).";
        // Once the platform is loaded, the held warnings no longer explain the end, so "unrelated"
        // is ignored. The fatal text is cut at its first line break, which leaves out "more".
        QTest::newRow("another fatal message is given as it stands")
            << "xcb" << PlatformState::Loaded << QStringList{"unrelated"} << "Out of memory.\nmore"
            << "Zandor cannot start on the display platform \"xcb\": Out of memory.";
        QTest::newRow("after the platform loaded, even the plugin's words stand as they are")
            << "xcb" << PlatformState::Loaded << QStringList{"unrelated"} << fatal
            << "Zandor cannot start on the display platform \"xcb\": This application failed to "
               "start because no Qt platform plugin could be initialized. Reinstalling the "
               "application may fix this problem.";
        // The platform name is escaped like the warning: both come from outside and either could
        // break the line in two.
        QTest::newRow("line breaks in the toolkit's text stay out of the line")
            << "vnc\n"
            << PlatformState::NotLoaded << QStringList{"bad\nsize"} << fatal
            << "Zandor cannot start: the display platform \"vnc\\n\" failed to load (bad\\nsize; "
               "available: minimal, offscreen, xcb).";
    }

    void aPlatformFailureIsOneLineNamingThePlatform() {
        QFETCH(QString, platform);
        QFETCH(PlatformState, state);
        QFETCH(QStringList, warnings);
        QFETCH(QString, fatal);
        QFETCH(QString, line);
        std::vector<std::string> held;
        for (const QString& w : warnings) held.push_back(w.toStdString());
        QCOMPARE(QString::fromStdString(
                     platformFailureLine(platform.toStdString(), state, held, fatal.toStdString())),
                 line);
    }

    // The toolkit may end the process before it has started, from its own thread and without
    // a fatal message: the line then names the platform and the toolkit's first warning.
    void whatTheToolkitSaidBeforeEndingIsOneLine() {
        using zandor::app::startingWarningLine;
        using zandor::app::toolkitExitLine;
        // The blank warning is skipped, the newline at the end of the second is trimmed rather
        // than shown as \n, and "x" is ignored because a reason has already been found.
        QCOMPARE(QString::fromStdString(toolkitExitLine("wayland", {" ", "No socket.\n", "x"})),
                 "Zandor cannot start on the display platform \"wayland\": No socket.");
        QCOMPARE(QString::fromStdString(toolkitExitLine("xcb", {})),
                 "Zandor cannot start on the display platform \"xcb\": the toolkit ended the "
                 "program without saying why.");
        // A line break inside the text is kept visible as \n, unlike one at the end, so no words
        // are lost or run together.
        QCOMPARE(QString::fromStdString(startingWarningLine("wayland", "The connection\nbroke.")),
                 "Zandor, starting on the display platform \"wayland\": The connection\\nbroke.");
    }

    // Handed back as they came: a message without a category gets none (the default handler
    // would print ": " before it), and one with a category keeps it.
    void theGuardHandsHeldMessagesBackWhenTheToolkitStarted() {
        recorded.clear();
        // Installed before the guard is created, so that it is the handler the guard finds and
        // hands messages back to. The inner block ends the guard's life before the earlier handler
        // is restored, which keeps the two from being undone in the wrong order.
        const QtMessageHandler before = qInstallMessageHandler(recordMessage);
        {
            StartUpFailureGuard guard("xcb");
            // QMessageLogger is used directly because qWarning would supply the "default"
            // category. Passing a null category is the way to produce a message that has none.
            QMessageLogger(nullptr, 0, nullptr, nullptr).warning("held back");
            QMessageLogger(nullptr, 0, nullptr, "qt.qpa").warning("with a category");
            QVERIFY(recorded.isEmpty());
            guard.release();
            // The order of arrival is checked as well as the text: release() must replay the held
            // messages first to last.
            QCOMPARE(recorded, (QStringList{"held back", "qt.qpa: with a category"}));
            qWarning("after release");
            // Two replayed messages plus this one make 3. The message after release() must arrive
            // at once and a single time, neither held nor replayed together with the earlier ones.
            QCOMPARE(recorded.size(), 3);
        }
        qInstallMessageHandler(before);
    }

    // Start-up made the toolkit's runtime folder lookup fail so that it creates nothing: its
    // words about that are dropped, any other warning is kept.
    void theGuardDropsTheFailedRuntimeFolderLookupOnly() {
        recorded.clear();
        const QtMessageHandler before = qInstallMessageHandler(recordMessage);
        {
            // The second argument tells the guard that the runtime folder lookup was made to fail
            // on purpose. The first test leaves it out.
            StartUpFailureGuard guard("xcb", true);
            qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/dev/null/x'");
            qWarning("QStandardPaths: error creating runtime directory '/dev/null/x'");
            // Shares the "QStandardPaths:" prefix with the two messages above but must survive, so
            // a filter that matched the prefix alone would fail this test.
            qWarning("QStandardPaths: something else");
            guard.release();
        }
        qInstallMessageHandler(before);
        QCOMPARE(recorded.size(), 1);
        // Compared by its end because qWarning adds the "default" category, which recordMessage
        // writes in front of the text.
        QVERIFY(recorded.front().endsWith(QLatin1String("QStandardPaths: something else")));
    }

    void theToolkitGetsTheProgramNameAlone() {
        char name[] = "/opt/games/GameOne.Final";
        char option[] = "-reverse";
        char* argv[] = {name, option, nullptr};
        // The name comes back whole, with its folder and its dot. The "-reverse" option stands for
        // an argument Qt would act on itself, by mirroring the layout, if it were passed along.
        QCOMPARE(zandor::app::programNameOnly(2, argv), name);
        // A program can be started with no arguments at all, so that argv[0] is null. A fixed name
        // is returned then, and the toolkit still has one to work with.
        char* empty[] = {nullptr};
        QCOMPARE(QString::fromLatin1(zandor::app::programNameOnly(0, empty)), "Zandor");

        // The toolkit's command line adds the window class's instance name, nothing of the
        // player's.
        zandor::app::ToolkitCommandLine line(2, argv);
        // Three entries replace the original two: the program name, "-name" and the instance name.
        // "-reverse" is gone, which the checks of the single entries below confirm.
        QCOMPARE(line.argc(), 3);
        QCOMPARE(line.argv()[0], name);
        QCOMPARE(QString::fromLatin1(line.argv()[1]), "-name");
        QCOMPARE(QString::fromLatin1(line.argv()[2]), zandor::app::kWindowInstance);
        // The C convention that argv[argc] is null must hold for the rebuilt list too, as code
        // that walks it may stop at the null instead of counting.
        QVERIFY(line.argv()[3] == nullptr);
    }
};

// Runs the tests under a QCoreApplication, so they need no display themselves and can cover the
// cases without one on any machine. The moc output is included after it because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same translation unit.
QTEST_GUILESS_MAIN(StartUpPlanTest)
#include "test_start_up_plan.moc"
