// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the main window: its layout, what it shows of the rules, the keyboard, the
// message and error boxes, drawing, and races with real timers.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "forms/Main.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/FormWindow.h"
#include "forms/widgets/MessageBoxes.h"
#include "forms/widgets/RaceTrack.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"
#include "game/VirtualTimers.h"
#include "tests/support/Fakes.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/WindowMirror.h"

using namespace zandor;
using forms::TFMain;
using test::ModalWatcher;

namespace {

// The window's timers in virtual time: Qt's own timer events are held back, and each tick is
// delivered as Qt would deliver it (a timer event to the QTimer, through the window's handler) at
// the moment its period ends. Each period starts when the window switches its QTimer, as the
// rules' notices tell, and the step timers' rest reads this clock. A QTimer the window left
// running at interval 0 fires at every millisecond, as Qt would fire it at every loop pass.
class VirtualWindowTimers final : public QObject,
                                  public game::StateListener,
                                  public game::SteadyClock {
  public:
    explicit VirtualWindowTimers(TFMain& main) {
        for (QTimer* t : main.T) timers_.push_back(t);
        timers_.push_back(main.TWinner);
        timers_.push_back(main.THora);
        slots_.resize(timers_.size());
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            timers_[i]->installEventFilter(this);
            schedule(i);
        }
        main.runTimersOn(*this, *this);
    }

    std::int64_t milliseconds() const override { return now_; }

    // Delivers ticks in time order until `done()` holds (checked after each tick, with the
    // window's posted events handled) or `limitMs` have passed; returns whether it holds.
    template <typename Predicate>
    bool runUntil(Predicate done, std::int64_t limitMs) {
        const std::int64_t end = now_ + limitMs;
        while (!done()) {
            std::size_t next = slots_.size();
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                const Slot& s = slots_[i];
                if (s.armed && s.due <= end &&
                    (next == slots_.size() || s.due < slots_[next].due ||
                     (s.due == slots_[next].due && s.order < slots_[next].order)))
                    next = i;
            }
            if (next == slots_.size()) {
                now_ = end;
                return false;
            }
            deliver(next);
        }
        return true;
    }
    void advance(std::int64_t ms) {
        runUntil([] { return false; }, ms);
    }

  private:
    struct Slot {
        bool armed = false;
        std::int64_t due = 0;
        std::uint64_t order = 0;
    };

    void timerChanged(game::TimerId id) override { schedule(static_cast<std::size_t>(id)); }

    void schedule(std::size_t i) {
        const QTimer* t = timers_[i];
        slots_[i] = {t->isActive(), now_ + std::max(t->interval(), 1), ++sequence_};
    }

    void deliver(std::size_t i) {
        Slot& slot = slots_[i];
        now_ = slot.due;
        const std::uint64_t order = slot.order;
        QTimer* t = timers_[i];
        QTimerEvent tick(t->timerId());
        delivering_ = true;
        QCoreApplication::sendEvent(t, &tick);
        delivering_ = false;
        // A tick whose handler switched the timer again has been scheduled afresh.
        if (slot.order == order) {
            slot.armed = t->isActive();
            slot.due = now_ + std::max(t->interval(), 1);
            slot.order = ++sequence_;
        }
        QCoreApplication::sendPostedEvents();
    }

    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::Timer && !delivering_;
    }

    std::vector<QTimer*> timers_;
    std::vector<Slot> slots_;
    std::int64_t now_ = 0;
    std::uint64_t sequence_ = 0;
    bool delivering_ = false;
};

// A main window whose races draw scripted intervals, with three plain secondary windows.
struct Window {
    test::FixedTimeOfDay clock;
    test::ScriptedRandom random;
    std::unique_ptr<VirtualWindowTimers> virtualTimers;  // outlives the window that reads it
    TFMain main{&clock, &random};
    forms::FormWindow video{QStringLiteral("Video"), {261, 235}, true};
    forms::FormWindow about{QStringLiteral("About..."), {404, 302}, true};
    forms::FormWindow howTo{QStringLiteral("How to Start...?"), {444, 445}, false};

    explicit Window(std::vector<std::int32_t> draws = {50}) {
        random.draws = std::move(draws);
        main.setSecondaryWindows(&video, &about, &howTo);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
    const game::MainState& state() const { return main.rules().state(); }
    // From now on the window's timers run in virtual time.
    VirtualWindowTimers& inVirtualTime() {
        if (!virtualTimers) virtualTimers = std::make_unique<VirtualWindowTimers>(main);
        return *virtualTimers;
    }
    template <typename T = QWidget>
    T* find(const char* name) const {
        return main.findChild<T*>(QLatin1String(name));
    }
};

// Every widget shows the rules' state: texts, flags, selections, sprites and timers.
#define VERIFY_THE_WINDOW_SHOWS_THE_RULES(win)                                       \
    do {                                                                             \
        const QStringList wrong = test::widgetsNotShowingTheRules((win).main);       \
        QVERIFY2(wrong.isEmpty(),                                                    \
                 qPrintable(QStringLiteral("the window does not show the rules' ") + \
                            wrong.join(QStringLiteral(", "))));                      \
    } while (false)

// Gives a widget's corner in the client area, whatever its parent and however high the menu bar
// is. Label2, expected at y 437 in a panel at y 442, therefore has the local y -5.
QPoint windowPos(const QWidget* w, const TFMain& main) {
    return w->mapTo(main.clientArea(), QPoint(0, 0));
}

// The first and last rows of the client area where a label's text leaves ink: the rows that
// change when the text is taken away.
std::pair<int, int> inkRowsOf(const TFMain& main, forms::AutoLabel* label) {
    // Both pictures are taken of the whole client area, so that what a parent cuts off from the
    // label is missing here too.
    const QImage with = main.clientArea()->grab().toImage();
    const QString text = label->text();
    label->setLabelText(QString());
    const QImage without = main.clientArea()->grab().toImage();
    // The text goes back before the pictures are compared, so the label is left as it was found.
    // The title test then checks that its left edge has not moved.
    label->setLabelText(text);
    // Both stay -1 when the two pictures are equal.
    int first = -1;
    int last = -1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                if (first < 0) first = y;
                last = y;
                // One changed pixel is enough for a row, so the rest of it is skipped.
                break;
            }
        }
    }
    return {first, last};
}

// Where a label's text leaves ink in the client area: the pixels that change when the text is
// taken away. `left` to `right` spans every such pixel. `baseline` is the row under the bottom
// edge of the text's flat glyphs: under the last row where the text covers at least half of a
// quarter as many pixels as in its fullest row, so that a descender's few pixels (g, Q, $) and an
// antialiased overshoot below the line (0, S) do not count; -1 without ink.
struct Ink {
    int left = -1;
    int right = -1;
    int baseline = -1;
    // Both ends belong to the ink, hence the + 1: from 3 to 10 are 8 pixels. Without ink, left is
    // -1 and the width is 0.
    int width() const { return left < 0 ? 0 : right - left + 1; }
};
Ink inkOf(const TFMain& main, QLabel* label) {
    const QImage with = main.clientArea()->grab().toImage();
    const QString text = label->text();
    label->setText(QString());
    const QImage without = main.clientArea()->grab().toImage();
    label->setText(text);
    // The full text colour, against which the coverage of an antialiased pixel is judged below.
    const QColor ink = label->palette().color(label->foregroundRole());
    auto channelDistance = [](const QColor& p, const QColor& q) {
        // The largest difference of the three channels serves as the distance between two colours.
        return std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                         std::abs(p.blue() - q.blue())});
    };
    Ink found;
    QList<int> coveredInRow(with.height(), 0);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QColor a(with.pixel(x, y));
            const QColor b(without.pixel(x, y));
            // Any difference, however faint, widens left and right. The stricter test for half
            // coverage applies to the baseline alone.
            if (a == b) continue;
            if (found.left < 0 || x < found.left) found.left = x;
            found.right = std::max(found.right, x);
            // Counts a pixel that is at least halfway from the background to the ink. For black on
            // white, grey 127 is 128 away and 256 >= 255 counts it, while grey 128 gives 254 and
            // does not.
            if (2 * channelDistance(a, b) >= channelDistance(ink, b)) ++coveredInRow[y];
        }
    const int fullest = *std::max_element(coveredInRow.cbegin(), coveredInRow.cend());
    // Later rows overwrite earlier ones, so the lowest row that qualifies decides. With 20 pixels
    // in the fullest row, a row with 5 still counts (4 * 5 >= 20) and one with 4 does not. If no
    // row has a covered pixel, the baseline stays -1.
    for (int y = 0; y < with.height(); ++y)
        if (fullest > 0 && 4 * coveredInRow[y] >= fullest) found.baseline = y + 1;
    return found;
}

// True when the focus is on none of the controls of the tab order.
bool focusOnNoControl(const TFMain& main) {
    // Null when no widget has the focus. isAncestorOf(nullptr) is false, so that case counts as
    // being on no control.
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* control : std::initializer_list<QWidget*>{
             main.EApuesta, main.ECaballo, main.BtnCorrer, main.BtnRestart, main.RGModo}) {
        // The descendants count as well: in the mode group a radio button holds the focus, and in
        // the horse box it may be the line edit.
        if (focus == control || control->isAncestorOf(focus)) return false;
    }
    return true;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once, before a window is built, because the layout and ink tests measure text in these
    // fonts.
    void initTestCase() { assets::registerFonts(); }

    void everyComponentStandsWhereTheLayoutPutsIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("windowPos");
        QTest::addColumn<QSize>("size");  // empty: sized to its text
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        const QString w = QStringLiteral("FMainClient");
        // Here {} for the size makes an invalid QSize, which tells the test to expect the size of
        // the text. The positions are those of the client area, not of the parent.
        auto row = [](const char* name, const QString& parent, QPoint p, QSize s,
                      const QString& text = {}, bool enabled = true) {
            QTest::newRow(name) << QString(name) << parent << p << s << text << enabled;
        };
        row("Label3", w, {642, 530}, {141, 13}, QString::fromUtf8("Quimbo Design © 2004"));
        row("Pista", w, {-3, 73}, {795, 361});
        row("PModo", w, {8, 442}, {137, 87});
        row("Label2", "PModo", {54, 437}, {}, "Mode");
        row("RGModo", "PModo", {16, 459}, {121, 64});
        row("PApuestas", w, {152, 442}, {457, 87});
        row("Apuestas", "PApuestas", {368, 437}, {}, "Bets");
        row("PTotalEfectivo", "PApuestas", {160, 466}, {113, 57});
        row("LTotal", "PTotalEfectivo", {206, 499}, {}, "10000");
        row("LTotalEfectivo", "PTotalEfectivo", {168, 476}, {}, "Total Cash");
        row("LPesos", "PTotalEfectivo", {190, 499}, {}, "$");
        row("PApuesta1", "PApuestas", {276, 466}, {185, 57});
        row("LApuestaInfo", "PApuesta1", {356, 468}, {}, "Bet");
        row("EApuesta", "PApuesta1", {332, 486}, {73, 21}, "", false);
        row("PCaballoApostar", "PApuestas", {464, 466}, {137, 57});
        row("LCaballoInfo", "PCaballoApostar", {470, 499}, {}, QString::fromUtf8("Horse N°"));
        row("Label1", "PCaballoApostar", {475, 468}, {}, "Horse to Bet");
        row("ECaballo", "PCaballoApostar", {552, 494}, {41, 21}, "", false);
        row("PAcciones", w, {616, 442}, {169, 87});
        row("Acciones", "PAcciones", {662, 437}, {}, "Actions");
        row("BtnCorrer", "PAcciones", {632, 482}, {65, 33}, "&Start");
        row("BtnRestart", "PAcciones", {704, 482}, {65, 33}, "&Restart");
        row("PPuntuaciones", w, {8, 6}, {681, 62});
        // The label begins one row above the client area. Its panel starts at y 6, so its local y
        // is -7, and the rows above the panel are cut off.
        row("LPuntuaciones", "PPuntuaciones", {32, -1}, {}, "Score");
        row("LPCaballos", "PPuntuaciones", {176, 10}, {281, 53});
        row("PDia", "PPuntuaciones", {24, 26}, {129, 37});
        row("Dia", "PDia", {65, 30}, {}, "00/00/2004");
        row("Hora", "PDia", {64, 46}, {}, "HH:MM:SS");
        row("PGanador", "PPuntuaciones", {483, 10}, {185, 53});
        row("LGanadorInfo", "PGanador", {539, 10}, {}, "Winner");
        row("LGanador", "PGanador", {523, 34}, {}, "");
        // Horses 1 and 2 share the first column, 3 and 4 the second, and so on: odd numbers stand
        // in the upper row, even ones in the lower. The offsets are relative to LPCaballos at
        // (176, 10), so LC3 is expected at (176 + 64, 10 + 6) = (240, 16).
        const int lcX[] = {16, 16, 64, 64, 112, 112, 160, 160, 208, 208};
        const int lpcX[] = {40, 40, 88, 88, 136, 136, 184, 184, 240, 240};
        for (int k = 1; k <= 10; ++k) {
            const int y = k % 2 ? 6 : 32;
            const QByteArray lc = "LC" + QByteArray::number(k);
            const QByteArray lpc = "LPC" + QByteArray::number(k);
            QTest::newRow(lc) << QString(lc) << "LPCaballos" << QPoint(176 + lcX[k - 1], 10 + y)
                              << QSize() << QStringLiteral("C%1:").arg(k) << true;
            QTest::newRow(lpc) << QString(lpc) << "LPCaballos" << QPoint(176 + lpcX[k - 1], 10 + y)
                               << QSize() << "0" << true;
        }
    }
    void everyComponentStandsWhereTheLayoutPutsIt() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QPoint, windowPos);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        Window win;
        auto* c = win.main.findChild<QWidget*>(name);
        QVERIFY2(c != nullptr, qPrintable(name));
        QCOMPARE(c->parentWidget()->objectName(), parent);
        // The leading :: is needed because QFETCH declares a local variable windowPos that hides
        // the function of that name.
        QCOMPARE(::windowPos(c, win.main), windowPos);
        if (size.isValid()) QCOMPARE(c->size(), size);
        if (auto* label = qobject_cast<QLabel*>(c)) {
            QCOMPARE(label->text(), text);
            if (!size.isValid()) {  // as wide as its text, down to the descent under its baseline
                const QSize textSize = label->fontMetrics().size(Qt::TextSingleLine, text);
                auto* sized = qobject_cast<forms::AutoLabel*>(label);
                // The height below is worked out from the label's own baseline, so the label has
                // to be an AutoLabel with a baseline of its own.
                QVERIFY(sized != nullptr && sized->baseline() > 0);
                QCOMPARE(label->width(), textSize.width());
                QCOMPARE(label->height(), sized->baseline() + label->fontMetrics().descent());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            QCOMPARE(button->text(), text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            QCOMPARE(edit->text(), text);
        }
        QCOMPARE(c->isEnabled(), enabled);
        // A widget is visible only if all its parents are, so this also covers a panel that was
        // never shown.
        QVERIFY(c->isVisible());
    }

    void theWindowIsAFixedZandorFrameOverA792By546ClientArea() {
        Window win;
        QCOMPARE(win.main.windowTitle(), QStringLiteral("Zandor"));
        QCOMPARE(win.main.clientArea()->size(), QSize(792, 546));
        QCOMPARE(win.main.clientArea()->y(), win.main.Menu->height());
        // Equal minimum and maximum sizes are what keeps the window from being resized.
        QCOMPARE(win.main.minimumSize(), win.main.maximumSize());
        QVERIFY(!(win.main.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(win.main.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!win.main.windowIcon().isNull());
        // Images, labels and panels in creation order: what comes later is drawn above.
        QStringList order;
        for (QObject* o : win.main.clientArea()->children())
            if (o->isWidgetType()) order << o->objectName();
        QCOMPARE(order, (QStringList{"Label3", "Pista", "PApuestas", "PAcciones", "PModo",
                                     "PPuntuaciones"}));
        // Cab1 is a child of the client area too, but it is no widget, so it is absent from the
        // list above.
        QCOMPARE(win.find<QObject>("Cab1")->parent(), win.main.clientArea());
        for (int k = 1; k <= 10; ++k) {
            auto* sprite = win.main.track()->sprite(k);
            QCOMPARE(sprite->objectName(), QStringLiteral("C%1").arg(k));
            QCOMPARE(sprite->left(), 0);
            // All ten sprites start at the left edge with the same picture, before any step has
            // changed it.
            QVERIFY(sprite->picture() == win.main.Cab1);
        }
        for (const char* t : {"T1", "T5", "T10", "TWinner"}) {
            // The race timers exist from the start but must stay idle until a race begins.
            auto* timer = win.find<QTimer>(t);
            QVERIFY(timer != nullptr && !timer->isActive());
            // Qt's coarse timers may be off by five percent. A precise timer aims at the
            // millisecond, which matters with race intervals of a few milliseconds.
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        }
        QVERIFY(win.find<QTimer>("THora")->isActive());
        QCOMPARE(win.find<QTimer>("THora")->interval(), 1000);
        QCOMPARE(win.main.ECaballo->count(), 10);
        // The index is one less than the horse's number: item 9 reads "10".
        QCOMPARE(win.main.ECaballo->itemText(9), QStringLiteral("10"));
        QCOMPARE(win.main.ECaballo->maxVisibleItems(), 8);
        // No horse is selected at first, while the mode group already starts on item 0.
        QCOMPARE(win.main.ECaballo->currentIndex(), -1);
        QCOMPARE(win.main.RGModo->itemIndex(), 0);
        QCOMPARE(win.main.EApuesta->maxLength(), 4);
    }

    void theMenuReadsWithItsAccessKeysAndShortcuts() {
        Window win;
        QStringList bar;
        for (QAction* a : win.main.Menu->actions()) bar << a->text();
        QCOMPARE(bar, (QStringList{"&Game", "&Options", "&Help"}));
        // Joins text and shortcut with a blank, so one comparison covers both and their order in
        // the menu.
        auto items = [](QMenu* m) {
            QStringList l;
            for (QAction* a : m->actions()) l << a->text() + " " + a->shortcut().toString();
            return l;
        };
        // Ctrl+S belongs to Exit and, further down, Ctrl+V to Video. That is why the tests that
        // paste use Shift+Insert.
        QCOMPARE(items(win.main.Juego1), (QStringList{"&New Ctrl+N", "&Exit Ctrl+S"}));
        QCOMPARE(items(win.main.Opciones1), (QStringList{"&Video Ctrl+V"}));
        QCOMPARE(items(win.main.Ayuda1), (QStringList{"&About... F2", "&How to start F1"}));
    }

    void thePanelTitlesStandOnTheDesignedBaselineWithWholeCapitals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lastInkRow");  // window y of the row above the baseline
        // The title's label starts at y 437 and its ascent is 21, so the baseline is at 458 and
        // the last inked row above it is 457. For Score it is -1 + 21 = 20, hence row 19.
        QTest::newRow("Mode") << "Label2" << 457;
        QTest::newRow("Bets") << "Apuestas" << 457;
        QTest::newRow("Actions") << "Acciones" << 457;
        QTest::newRow("Score") << "LPuntuaciones" << 19;  // its capitals touch the panel's top
    }
    void thePanelTitlesStandOnTheDesignedBaselineWithWholeCapitals() {
        QFETCH(QString, name);
        QFETCH(int, lastInkRow);
        Window win;
        auto* title = win.find<forms::AutoLabel>(name.toLatin1().constData());
        QVERIFY(title != nullptr);
        const int left = windowPos(title, win.main).x();
        const auto [first, last] = inkRowsOf(win.main, title);
        // One row of tolerance either way, because an antialiased edge may reach one row further
        // or less.
        QVERIFY2(qAbs(last - lastInkRow) <= 1, qPrintable(QString::number(last)));
        // The text's own ink, unclipped: the panel's top edge must cut none of its rows.
        const QRect ink = title->fontMetrics().tightBoundingRect(title->text());
        // For ink of h rows, last - first is h - 1. If the panel's edge cut off the top of the
        // capitals, the difference would be smaller and the check would fail.
        QVERIFY2(
            qAbs((last - first) - (ink.height() - 1)) <= 1,
            qPrintable(
                QStringLiteral("%1 of %2 rows shown").arg(last - first + 1).arg(ink.height())));
        // No ink may stand above the panel's top edge, where the label itself begins in part.
        QVERIFY(first >= windowPos(title->parentWidget(), win.main).y());
        QCOMPARE(windowPos(title, win.main).x(), left);  // the left edge stays
    }

    void theFocusStartsOnStartAndTabSkipsDisabledControls() {
        Window win;
        QCOMPARE(QApplication::focusWidget(), win.main.BtnCorrer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), win.main.BtnRestart);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), win.main.RGModo->item(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), win.main.BtnCorrer);  // the boxes are disabled
        win.main.RGModo->item(1)->click();                          // betting mode enables them
        // Puts the focus back to a known place, as the mode item has just been clicked. The walk
        // then goes on through controls that were skipped before.
        win.main.BtnRestart->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), win.main.RGModo->item(1));  // the selected item
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), win.main.EApuesta);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Depending on how the focus is passed on inside the editable combo box, either the box or
        // its line edit may hold it. Both mean that Tab has arrived.
        QCOMPARE(QApplication::focusWidget()->parentWidget() == win.main.ECaballo ||
                     QApplication::focusWidget() == win.main.ECaballo,
                 true);
    }

    void enterAndSpacePressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void enterAndSpacePressTheFocusedButton() {
        QFETCH(int, key);
        Window win;
        // Sends the key straight to Start, so nothing here depends on the tab order.
        QTest::keyClick(win.main.BtnCorrer, Qt::Key(key));
        QVERIFY(!win.state().BtnCorrerEnabled);  // the race started
    }

    void repeatedKeysOnStartStartOneRaceAndPressNothingElse_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("betting");
        QTest::newRow("enter") << int(Qt::Key_Return) << false;
        QTest::newRow("space") << int(Qt::Key_Space) << false;
        // The betting Start disables Start, Restart, the mode and both boxes at once.
        QTest::newRow("enter in betting mode") << int(Qt::Key_Return) << true;
    }
    void repeatedKeysOnStartStartOneRaceAndPressNothingElse() {
        QFETCH(int, key);
        QFETCH(bool, betting);
        Window win({100});  // no horse arrives during the test
        if (betting) {
            win.main.RGModo->item(1)->click();
            win.main.EApuesta->setText(QStringLiteral("5"));
            win.main.ECaballo->setCurrentIndex(2);
            // The steps before may have moved the focus, and the key presses below must begin on
            // Start.
            win.main.BtnCorrer->setFocus();
        }
        QCOMPARE(QApplication::focusWidget(), win.main.BtnCorrer);
        for (int press = 0; press < 3; ++press)
            QTest::keyClick(win.main.windowHandle(), Qt::Key(key));
        // The random source is seeded once for each start, so the number of seeds counts the
        // races.
        QCOMPARE(win.random.seeds.size(), std::size_t{1});  // one Start
        QVERIFY(!win.state().BtnCorrerEnabled);             // and no Restart
        for (const auto& t : win.state().T) QVERIFY(t.enabled);
        // Qt by itself passes the focus of a widget that becomes disabled to the next one in the
        // tab order. That would be Restart, and the second key press would then undo the start, so
        // the focus must rest on no control.
        QVERIFY(focusOnNoControl(win.main));

        // In betting mode all five controls are disabled, so Tab has nowhere to go and this case
        // ends here.
        if (betting) {
            QTest::keyClick(win.main.windowHandle(), Qt::Key_Tab);
            QVERIFY(focusOnNoControl(win.main));  // nothing is enabled to take it
            return;
        }
        // New enables Start, which kept the focus as the player saw it: it has it again.
        QTest::keyClick(win.main.windowHandle(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), win.main.BtnCorrer);
        QTest::keyClick(win.main.windowHandle(), Qt::Key(key));
        // A second seed shows that the key reached Start again after New, without any click or
        // Tab.
        QCOMPARE(win.random.seeds.size(), std::size_t{2});
        QVERIFY(focusOnNoControl(win.main));
        {  // a modal window opened and closed meanwhile gives the focus to no control either
            ModalWatcher watcher([](QWidget* w) { w->close(); });
            QTest::keyClick(win.main.windowHandle(), Qt::Key_F2);
            // Confirms that About really opened, since otherwise the focus check below would prove
            // nothing.
            QCOMPARE(watcher.opened, 1);
        }
        QVERIFY(focusOnNoControl(win.main));
        QTest::keyClick(win.main.windowHandle(), Qt::Key(key));
        // Still two: after the modal window has closed, the key neither starts a race nor presses
        // Restart.
        QCOMPARE(win.random.seeds.size(), std::size_t{2});
        QVERIFY(!win.state().BtnCorrerEnabled);
        // Tab goes on from Start's place in the tab order.
        QTest::keyClick(win.main.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), win.main.BtnRestart);
    }

    void accessKeysClickEnabledButtonsOnly_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<bool>("starts");
        QTest::newRow("Alt+S on Start") << "BtnCorrer" << int(Qt::AltModifier) << true;
        // With Alt the key must press the button even while a text box has the focus.
        QTest::newRow("Alt+S in the stake box") << "EApuesta" << int(Qt::AltModifier) << true;
        QTest::newRow("S on Restart") << "BtnRestart" << int(Qt::NoModifier) << true;
        // Without Alt the letter alone is enough, as long as the focus is not in a box that takes
        // text.
        QTest::newRow("S on the mode group") << "RGModo1" << int(Qt::NoModifier) << true;
        // In the stake box a plain S is ordinary typing and must not start a race.
        QTest::newRow("S in the stake box types") << "EApuesta" << int(Qt::NoModifier) << false;
    }
    void accessKeysClickEnabledButtonsOnly() {
        QFETCH(QString, focus);
        QFETCH(int, modifier);
        QFETCH(bool, starts);
        Window win({0});  // the horses stand still
        // The mode goes to betting and back to free before Restart is clicked, which leaves both
        // boxes enabled and the first mode selected. Without enabled boxes, the rows for the stake
        // box could not focus it.
        win.main.RGModo->item(1)->click();
        win.main.RGModo->item(0)->click();
        win.main.BtnRestart->click();  // enables the boxes in free mode
        auto* target = win.main.findChild<QWidget*>(focus);
        target->setFocus();
        // The key goes to the window, not to the target, so that the shortcut handling sees it as
        // it would a real key.
        QTest::keyClick(win.main.windowHandle(), Qt::Key_S, Qt::KeyboardModifiers(modifier));
        // An access key presses its button at once, not a moment later.
        QCOMPARE(!win.state().BtnCorrerEnabled, starts);
        // Nothing must happen later either: an access key that animated a click would press
        // the button 100 ms on, so the race must still not have started well after that.
        if (!starts)
            QVERIFY(QTest::qWaitFor([&] { return !win.state().BtnCorrerEnabled; }, 300) == false);
        // Empty in every row: Alt+S types nothing, and the box refuses a plain S because it is no
        // digit.
        QCOMPARE(win.main.EApuesta->text(), QString());
        if (!starts) return;
        // Start is disabled now: its key does nothing; R restarts.
        win.main.BtnRestart->setFocus();
        QTest::keyClick(win.main.windowHandle(), Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(win.main.windowHandle(), Qt::Key_R, Qt::AltModifier);
        // Alt+R has pressed Restart, which enables Start again.
        QVERIFY(win.state().BtnCorrerEnabled);
        QCOMPARE(win.random.seeds.size(), std::size_t{1});  // the disabled Start ignored Alt+S
    }

    void menuShortcutsWinOverTheFocusedBox_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("stake box") << "EApuesta";
        QTest::newRow("horse box") << "ECaballo";
    }
    void menuShortcutsWinOverTheFocusedBox() {
        QFETCH(QString, box);
        Window win;
        win.main.RGModo->item(1)->click();
        // The cast gives both branches the same type. The horse box is an editable combo box, so
        // its text lives in an inner line edit.
        QLineEdit* edit = box == "EApuesta" ? static_cast<QLineEdit*>(win.main.EApuesta)
                                            : win.main.ECaballo->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, "12");
        // Differs from the typed text, so a paste by Ctrl+V would be seen in the box.
        QApplication::clipboard()->setText(QStringLiteral("99"));
        QWidget* opened = nullptr;
        // A modal window blocks the call that opened it until it is closed, so the watcher has to
        // close it for the test to go on.
        ModalWatcher watcher([&](QWidget* w) {
            opened = w;
            w->close();
        });
        // A line edit normally claims Ctrl+V for itself as paste. Here the menu must get it and
        // open the Video window.
        QTest::keyClick(win.main.windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(opened, static_cast<QWidget*>(&win.video));
        QCOMPARE(edit->text(), QStringLiteral("12"));  // nothing pasted

        QSignalSpy ended(&win.main, &TFMain::terminationRequested);
        // The Video window has been open in between, so the focus is set again before the next
        // shortcut is tried.
        edit->setFocus();
        QVERIFY(QApplication::focusWidget() == edit ||
                QApplication::focusWidget() == win.main.ECaballo);
        QTest::keyClick(win.main.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        // Ctrl+S must reach Exit from inside the box and ask to terminate exactly once.
        QCOMPARE(ended.count(), 1);
    }

    void functionKeysOpenHelpAndAboutAndNotWhileAModalWindowIsOpen() {
        Window win;
        QList<QWidget*> opened;
        ModalWatcher watcher([&](QWidget* w) {
            opened << w;
            if (w == &win.about) {
                // While About is open, the main window's keys do nothing.
                QTest::keyClick(win.main.windowHandle(), Qt::Key_F1);
                QTest::keyClick(win.main.windowHandle(), Qt::Key_N, Qt::ControlModifier);
            }
            w->close();
        });
        QTest::keyClick(win.main.windowHandle(), Qt::Key_F2);
        QTest::keyClick(win.main.windowHandle(), Qt::Key_F1);
        // Had F1 worked behind About, How to Start would appear twice in this list.
        QCOMPARE(opened, (QList<QWidget*>{&win.about, &win.howTo}));
    }

    void aRefusedBettingStartShowsOneMessageCaptionedWithTheApplicationTitle() {
        Window win;
        win.main.RGModo->item(1)->click();
        // A copy of the state, taken after the mode was changed, so that the refused start is the
        // only thing compared.
        const game::MainState before = win.state();
        QString title;
        QString text;
        ModalWatcher watcher([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
            // The single OK button answers both Enter and Escape, and the Escape below closes the
            // box through it.
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
            QCOMPARE(box->escapeButton(), box->button(QMessageBox::Ok));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        win.main.BtnCorrer->click();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QCOMPARE(watcher.opened, 1);
        QCOMPARE(title, forms::applicationTitle());
        QCOMPARE(text, QStringLiteral("You havent made any bet and you havent bet any horse"));
        // Compares the whole state: a refused start leaves no trace in it.
        QVERIFY(win.state() == before);
    }

    void aPastedStakeThatIsNoValidBetShowsTheErrorBoxAndChangesNothing_data() {
        QTest::addColumn<QString>("stake");
        QTest::addColumn<QString>("message");
        // The stake is quoted between U+2068 and U+2069, the Unicode marks that isolate a piece of
        // text, so its writing direction has no effect on the sentence around it.
        QTest::newRow("unreadable")
            << "12a" << QStringLiteral("'\u206812a\u2069' is not a valid integer value.");
        // This text can be read as a number but is below zero, so it gets a message different from
        // that for unreadable text.
        QTest::newRow("negative") << "-5"
                                  << QStringLiteral(
                                         "'\u2068-5\u2069' is not a valid bet: a bet cannot be "
                                         "negative.");
        // The override stays inside the isolates and cannot turn the rest of the message around.
        QTest::newRow("right-to-left override")
            << QStringLiteral("\u202E12")
            << QStringLiteral("'\u2068\u202E12\u2069' is not a valid integer value.");
    }
    void aPastedStakeThatIsNoValidBetShowsTheErrorBoxAndChangesNothing() {
        QFETCH(QString, stake);
        QFETCH(QString, message);
        Window win;
        win.main.RGModo->item(1)->click();
        QApplication::clipboard()->setText(stake);
        win.main.EApuesta->setFocus();
        // Pasting is how such a text gets in at all, since typed letters and signs are filtered
        // out. Ctrl+V would open the Video window instead.
        QTest::keyClick(win.main.EApuesta, Qt::Key_Insert, Qt::ShiftModifier);  // paste
        QCOMPARE(win.main.EApuesta->text(), stake);
        // A valid horse is chosen, so the stake is the one thing wrong with the bet.
        win.main.ECaballo->setCurrentIndex(2);
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        const game::MainState before = win.state();
        QString text;
        // Starts on a value other than the expected one, so the comparison with Critical can't
        // pass by accident.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalWatcher watcher([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box != nullptr);
            text = box->text();
            icon = box->icon();
            QCOMPARE(box->windowTitle(), forms::applicationTitle());
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        });
        win.main.BtnCorrer->click();
        QCOMPARE(watcher.opened, 1);
        QCOMPARE(text, message);
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(win.state() == before);  // stake, cash and every control as they were
        QCOMPARE(win.main.LTotal->text(), QStringLiteral("10000"));
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QVERIFY(win.main.BtnCorrer->isEnabled());
        QVERIFY(!win.main.T[0]->isActive() && !win.main.TWinner->isActive());
        // No seed was recorded: the start was refused before the random source was used.
        QVERIFY(win.random.seeds.empty());
    }

    void typedStakeKeysPassTheFilterAndTheBoxKeepsFourCharacters() {
        Window win;
        win.main.RGModo->item(1)->click();
        win.main.EApuesta->setFocus();
        // The letters, the blanks and signs and the dot are dropped, which leaves 1, 2, 3, 4 and
        // 5. The box holds four characters, so the 5 is refused as well.
        QTest::keyClicks(win.main.EApuesta, "1a -2+$3.x45");
        QCOMPARE(win.main.EApuesta->text(), QStringLiteral("1234"));
        QCOMPARE(QString::fromStdString(win.state().EApuestaText), QStringLiteral("1234"));
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        // Editing keys must pass the filter: Backspace turns 1234 into 123, then Home and Delete
        // take away the 1.
        QTest::keyClick(win.main.EApuesta, Qt::Key_Backspace);
        QTest::keyClick(win.main.EApuesta, Qt::Key_Home);
        QTest::keyClick(win.main.EApuesta, Qt::Key_Delete);
        QCOMPARE(win.main.EApuesta->text(), QStringLiteral("23"));
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        // "23" leaves room for two more characters, so only "x1" of this text fits. The x stays
        // because the filter works on typed keys, not on pasted text.
        QApplication::clipboard()->setText(QStringLiteral("x1F99999"));
        QTest::keyClick(win.main.EApuesta, Qt::Key_End);
        QTest::keyClick(win.main.EApuesta, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(win.main.EApuesta->text(), QStringLiteral("23x1"));  // pasted unfiltered, cut to 4
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
    }

    void theHorseBoxCompletesFromItsListAndNewEmptiesATypedText() {
        Window win;
        win.main.RGModo->item(1)->click();
        QLineEdit* edit = win.main.ECaballo->lineEdit();
        edit->setFocus();
        // Two items begin with 1, "1" and "10". The box must settle on "1" and not fill in the
        // longer one.
        QTest::keyClicks(edit, "1");
        QCOMPARE(win.main.ECaballo->currentText(), QStringLiteral("1"));
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QTest::keyClicks(edit, "0");
        QCOMPARE(QString::fromStdString(win.state().ECaballoText), QStringLiteral("10"));
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        // By default an editable combo box adds its text to the list on Return.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(win.main.ECaballo->count(), 10);  // typed text never joins the list
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        // A typed text that is no item of the list, with no item selected: New must empty the
        // box on screen too.
        win.main.Nuevo1->trigger();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        edit->setFocus();
        // The list goes from 1 to 10, so "12" matches no item and the index stays -1.
        QTest::keyClicks(edit, "12");
        QCOMPARE(win.main.ECaballo->currentIndex(), -1);
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        // The index is -1 before and after New. A window that reacted to a changed index alone
        // would leave "12" standing, so the text must be emptied as well.
        win.main.Nuevo1->trigger();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QCOMPARE(win.main.ECaballo->currentText(), QString());
    }

    void theHorseBoxKeepsA40000CharacterPasteWhole() {
        Window win;
        win.main.RGModo->item(1)->click();
        // QLineEdit by default keeps at most 32767 characters. This text is longer, so it would be
        // cut if the box kept that limit.
        const QString text(40000, QLatin1Char('7'));
        QApplication::clipboard()->setText(text);
        QLineEdit* edit = win.main.ECaballo->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);  // paste
        // The sizes are compared instead of the texts, which keeps 40000 characters out of the
        // report if it fails.
        QCOMPARE(edit->text().size(), text.size());
        QCOMPARE(QString::fromStdString(win.state().ECaballoText), text);
    }

    void newEmptiesTheBoxesAndTheScoreboard() {
        Window win({3});
        VirtualWindowTimers& time = win.inVirtualTime();
        win.main.RGModo->item(1)->click();
        win.main.EApuesta->setText(QStringLiteral("9999"));
        win.main.ECaballo->setCurrentIndex(0);
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        win.main.BtnCorrer->click();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QVERIFY(time.runUntil([&] { return !win.main.LGanador->text().isEmpty(); },
                              game::kLongestRaceMs));
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QCOMPARE(win.main.LGanador->text(), QString::fromUtf8("Horse n°1"));
        QCOMPARE(win.main.LTotal->text(), QStringLiteral("19999"));
        QCOMPARE(win.main.LPC[0]->text(), QStringLiteral("1"));
        win.main.Nuevo1->trigger();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QCOMPARE(win.main.LPC[0]->text(), QStringLiteral("0"));
        QCOMPARE(win.main.LTotal->text(), QStringLiteral("10000"));
        QCOMPARE(win.main.EApuesta->text(), QString());
        QCOMPARE(win.main.ECaballo->currentText(), QString());
        QCOMPARE(win.main.ECaballo->currentIndex(), -1);
        QVERIFY(win.main.EApuesta->isEnabled() && win.main.ECaballo->isEnabled());
        QCOMPARE(win.main.RGModo->itemIndex(), 1);
        QCOMPARE(win.main.track()->sprite(1)->left(), 0);
    }

    void aRaceWithShortIntervalsReachesItsWinnerOnTheScoreboard() {
        Window win({20, 20, 4, 20, 20, 20, 20, 20, 20, 20});
        VirtualWindowTimers& time = win.inVirtualTime();
        // After every step of horse 1 (each flips the gallop phase) and of horse 3, once the
        // window has handled the tick: the first mismatch seen, if any.
        QString mismatch;
        for (const std::size_t lane : {0u, 2u})
            connect(win.main.T[lane], &QTimer::timeout, this, [&win, &mismatch] {
                const QStringList wrong = test::widgetsNotShowingTheRules(win.main);
                if (mismatch.isEmpty() && !wrong.isEmpty()) mismatch = wrong.join(", ");
            });
        win.main.BtnCorrer->click();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QVERIFY(!win.main.BtnCorrer->isEnabled() && win.main.BtnRestart->isEnabled());
        QVERIFY(!win.main.RGModo->isEnabled());
        QCOMPARE(win.main.T[2]->interval(), 4);
        QVERIFY(win.main.TWinner->isActive());
        QVERIFY(time.runUntil([&] { return !win.main.LGanador->text().isEmpty(); },
                              game::kLongestRaceMs));
        QCOMPARE(win.main.LGanador->text(), QString::fromUtf8("Horse n°3"));
        QVERIFY2(mismatch.isEmpty(), qPrintable("during the race: " + mismatch));
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QCOMPARE(win.main.LPC[2]->text(), QStringLiteral("1"));
        QCOMPARE(win.main.LGanador->x(), 40);  // grows right from its left edge
        QVERIFY(win.main.track()->sprite(3)->left() > 681);
        win.main.BtnRestart->click();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QCOMPARE(win.main.track()->sprite(3)->left(), 0);
        QVERIFY(!win.main.T[2]->isActive());
        QVERIFY(win.main.LGanador->text().isEmpty());
    }

    void theStepTimersStopOnceTheHorsesHaveLeftTheTrack() {
        Window win({0, 0, 1, 0, 0, 0, 0, 0, 0, 0});  // only horse 3 runs, a step every 1 ms
        VirtualWindowTimers& time = win.inVirtualTime();
        win.main.BtnCorrer->click();
        QVERIFY(win.main.T[2]->isActive());
        QVERIFY(time.runUntil([&] { return !win.main.T[2]->isActive(); }, game::kLongestRaceMs));
        QVERIFY(win.main.track()->sprite(3)->left() >= 792);  // wholly past the right edge
        QVERIFY(win.main.TWinner->isActive());                // the judge goes on ticking
        QVERIFY(win.main.THora->isActive());
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QVERIFY(time.runUntil([&] { return !win.main.LGanador->text().isEmpty(); }, 2000));
        QCOMPARE(win.main.LGanador->text(), QString::fromUtf8("Horse n°3"));
        win.main.BtnRestart->click();
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
        QCOMPARE(win.main.track()->sprite(3)->left(), 0);
        win.main.BtnCorrer->click();  // the next race runs its timers again
        QVERIFY(win.main.T[2]->isActive());
        VERIFY_THE_WINDOW_SHOWS_THE_RULES(win);
    }

    void aTimerWithIntervalZeroStaysStopped() {
        Window win({0, 7});
        VirtualWindowTimers& time = win.inVirtualTime();
        win.main.BtnCorrer->click();
        QVERIFY(!win.main.T[0]->isActive());
        QVERIFY(win.main.T[1]->isActive());
        time.advance(100);
        QCOMPARE(win.main.track()->sprite(1)->left(), 0);
        QVERIFY(win.main.track()->sprite(2)->left() > 0);
    }

    void aStepRepaintsOnlyItsSpritesBand() {
        Window win({0, 0, 0, 6, 0, 0, 0, 0, 0, 0});  // only horse 4 runs
        // Each paint of the track, with where horse 4 stood when it was painted.
        struct PaintLog : QObject {
            const forms::SpriteItem* horse = nullptr;
            QList<QPair<QRegion, int>> paints;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    paints.append({static_cast<QPaintEvent*>(e)->region(), horse->left()});
                return false;
            }
        } log;
        log.horse = win.main.track()->sprite(4);
        // Real time here: Qt gathers a widget's updates into one paint on a timer of its own.
        // A paint of the whole track, left from the showing, may still be pending; no signal
        // tells when none is, so the log starts a few of Qt's update periods later.
        QTest::qWait(50);
        win.main.track()->installEventFilter(&log);
        win.main.BtnCorrer->click();
        // Until several paints have shown more than 20 steps.
        QTRY_VERIFY_WITH_TIMEOUT(log.paints.size() > 5 && log.paints.last().second > 20, 10000);
        win.main.track()->removeEventFilter(&log);
        // Every paint lies in horse 4's band of rows, between the start and where the horse is,
        // and all of them together cover no more than its rectangles: a paint that gathers k steps
        // covers 64 + k columns, so P paints of S steps in all cover (64 P + S) x 33 pixels.
        const int top = 183 - 73;  // sprite 4's top in the track's coordinates
        qint64 area = 0;
        for (const auto& [region, left] : log.paints) {
            const QRect box = region.boundingRect();
            QVERIFY(QRect(3, top, left + 64, 33).contains(box));
            for (const QRect& r : region) area += qint64(r.width()) * r.height();
        }
        const qint64 paints = log.paints.size();
        const qint64 steps = log.paints.last().second;
        QVERIFY2(
            area <= (64 * paints + steps) * 33,
            qPrintable(
                QStringLiteral("%1 px in %2 paints of %3 steps").arg(area).arg(paints).arg(steps)));
        QVERIFY(steps > 20);
    }

    // Every text of the window at start-up, and a winner's name, measured on the drawn window:
    // its ink against the label the layout gives it, and its baseline against the designed one
    // (the label's designed top plus the designed face's ascent). The panel font's texts fill
    // their labels as the designed face does: within the label's width, at most 2 px short.
    void everyTextStandsOnItsDesignedLineWithinItsLabel_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");     // empty: the start-up text
        QTest::addColumn<QRect>("label");      // designed, in window coordinates
        QTest::addColumn<int>("baseline");     // designed window row
        QTest::addColumn<bool>("fillsLabel");  // ink within 2 px of the label's width
        auto row = [](const char* name, QRect label, int ascent, bool fills,
                      const char* text = "") {
            // The baseline is the label's top plus the ascent of its face: Label3 at y 530 with 11
            // gives 541.
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text) << label
                                << label.y() + ascent << fills;
        };
        // Ascents in pixels of the four designed faces, named after the places where they are
        // used.
        constexpr int window = 11, title = 21, panel = 13, winner = 19;
        row("Label3", {642, 530, 141, 13}, window, false);
        row("Label2", {54, 437, 49, 27}, title, false);
        row("Apuestas", {368, 437, 41, 27}, title, false);
        row("LTotal", {206, 499, 41, 16}, panel, true);
        row("LTotalEfectivo", {168, 476, 76, 16}, panel, true);
        row("LPesos", {190, 499, 9, 16}, panel, true);
        row("LApuestaInfo", {356, 468, 24, 16}, panel, true);
        row("LCaballoInfo", {470, 499, 63, 16}, panel, true);
        row("Label1", {475, 468, 87, 16}, panel, true);
        row("Acciones", {662, 437, 67, 27}, title, false);
        row("LPuntuaciones", {32, -1, 53, 27}, title, false);
        const int lcX[] = {16, 16, 64, 64, 112, 112, 160, 160, 208, 208};
        const int lpcX[] = {40, 40, 88, 88, 136, 136, 184, 184, 240, 240};
        for (int k = 1; k <= 10; ++k) {
            const int y = 10 + (k % 2 ? 6 : 32);
            const QByteArray lc = "LC" + QByteArray::number(k);
            const QByteArray lpc = "LPC" + QByteArray::number(k);
            // "C10:" has one more digit than the other captions, so its label is 31 pixels wide
            // instead of 23.
            row(lc, {176 + lcX[k - 1], y, k == 10 ? 31 : 23, 16}, panel, true);
            row(lpc, {176 + lpcX[k - 1], y, 9, 16}, panel, true);
        }
        row("Dia", {65, 30, 58, 13}, window, false);
        row("Hora", {64, 46, 54, 13}, window, false);
        row("LGanadorInfo", {539, 10, 78, 23}, winner, false);
        // No designed width: the label grows with the winner's name.
        row("LGanador", {523, 34, 0, 23}, winner, false, "Horse n\u00B010");
    }
    void everyTextStandsOnItsDesignedLineWithinItsLabel() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, label);
        QFETCH(int, baseline);
        QFETCH(bool, fillsLabel);
        Window win;
        auto* widget = win.find<QLabel>(name.toLatin1().constData());
        QVERIFY(widget != nullptr);
        // Sets the label directly, without a race. The rules know nothing of this winner, so the
        // window is not compared with them here.
        if (!text.isEmpty()) win.main.LGanador->setLabelText(text);
        const Ink ink = inkOf(win.main, widget);
        // Printed before the checks, so that a failing row still reports all its measurements.
        qInfo(
            "%-14s %-14s ink x %3d to %3d, %3d px (label %3d to %3d, %3d px), baseline %3d "
            "(designed %3d)",
            qPrintable(name), qPrintable(widget->text()), ink.left, ink.right, ink.width(),
            label.left(), label.right(), label.width(), ink.baseline, baseline);
        // Must hold first, because without ink left, right and baseline are all -1.
        QVERIFY(ink.width() > 0);
        QCOMPARE(ink.baseline, baseline);
        if (fillsLabel) {
            // The ink may not be wider than the label and may fall short by 2 pixels at most: for
            // a label of 87 pixels, 85 to 87 are accepted.
            QVERIFY2(ink.width() <= label.width() && ink.width() >= label.width() - 2,
                     qPrintable(QStringLiteral("%1 px of ink in a %2 px label")
                                    .arg(ink.width())
                                    .arg(label.width())));
        }
    }

    void theWindowShowsTheTrackSpritesAndPanelsAsDesigned() {
        Window win({0});
        const QImage shot = win.main.clientArea()->grab().toImage();
        auto at = [&](int x, int y) { return QColor(shot.pixel(x, y)); };
        auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
                   std::abs(a.blue() - b.blue()) < 40;
        };
        const QColor green(43, 108, 60);
        for (int y : {68, 70, 72, 434, 441})
            QVERIFY2(at(400, y) == green, qPrintable(QString::number(y)));
        for (int k = 0; k <= 10; ++k) QVERIFY(near(at(400, 73 + 36 * k), Qt::white));
        for (int y : {73, 200, 433}) QVERIFY(near(at(743, y), QColor(255, 0, 0)));
        QVERIFY(near(at(400, 90), QColor(251, 198, 120)));
        // A frame's white is left out: the track shows through at the sprite's corner.
        QVERIFY(near(at(0, 74 + 32), QColor(251, 198, 120)));
        QVERIFY(at(300, 500) == palette::kButtonFace);        // inside a panel
        QVERIFY(at(185, 36) == palette::kDesktopBackground);  // behind the scoreboard
    }

    void aSecondaryWindowIsMadeAtItsFirstShowingAndKept() {
        test::FixedTimeOfDay clock;
        test::ScriptedRandom random;
        TFMain main{&clock, &random};
        std::array<int, 3> made{};
        const auto maker = [&made](int which, const char* caption) {
            // The returned function runs long after maker() has ended, so it holds the index and
            // the caption by value. The counters belong to the test and are shared by reference.
            return [&made, which, caption] {
                ++made[which];
                return std::make_unique<forms::FormWindow>(QString::fromLatin1(caption),
                                                           QSize(300, 200), false);
            };
        };
        main.setSecondaryWindowMakers(maker(0, "Video"), maker(1, "About..."),
                                      maker(2, "How to Start...?"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Showing the main window must not make any of the three.
        QCOMPARE(made, (std::array<int, 3>{0, 0, 0}));
        QList<QWidget*> shown;
        ModalWatcher watcher([&shown](QWidget* w) {
            shown << w;
            w->close();
        });
        main.Acercade1->trigger();
        main.Acercade1->trigger();
        // Opened twice but made once: the second opening uses the window that was kept.
        QCOMPARE(made, (std::array<int, 3>{0, 1, 0}));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], shown[1]);  // the same window, reopened
        QCOMPARE(shown[0]->windowTitle(), QStringLiteral("About..."));
        main.Comoempezar1->trigger();
        // Opening one window makes that one alone. Video is never asked for, so its count stays 0.
        QCOMPARE(made, (std::array<int, 3>{0, 1, 1}));
    }

    void aModalWindowLeavesTheRaceRunningAndTheMainWindowDeaf() {
        Window win({5});
        win.main.BtnCorrer->click();
        int leftWhenOpened = -1;
        int leftWhenClosed = -1;
        ModalWatcher watcher([&](QWidget* w) {
            leftWhenOpened = win.main.track()->sprite(1)->left();
            // A click on the main window's Restart button is refused behind the modal window.
            const QPoint p = win.main.BtnRestart->mapTo(&win.main, QPoint(30, 15));
            QTest::mouseClick(win.main.windowHandle(), Qt::LeftButton, {}, p);
            // The modal window's own loop runs the main window's timers: it closes once horse 1
            // has moved on, or after ten seconds without that.
            auto* look = new QTimer(w);
            QElapsedTimer open;
            open.start();
            connect(look, &QTimer::timeout, w, [&, w, look, open] {
                leftWhenClosed = win.main.track()->sprite(1)->left();
                if (leftWhenClosed <= leftWhenOpened + 20 && open.elapsed() < 10000) return;
                look->stop();
                w->close();
            });
            look->start(10);
        });
        win.main.Acercade1->trigger();
        QVERIFY(leftWhenClosed > leftWhenOpened + 20);
        QVERIFY(!win.main.BtnCorrer->isEnabled());  // Restart was not clicked
    }

    void theClockShowsItsPlaceholdersUntilItsFirstTickAndRunsBehindADialog() {
        Window win;
        QCOMPARE(win.main.Dia->text(), QStringLiteral("00/00/2004"));
        QCOMPARE(win.main.Hora->text(), QStringLiteral("HH:MM:SS"));
        QStringList times;
        ModalWatcher watcher([&](QWidget* w) {
            QElapsedTimer elapsed;
            elapsed.start();
            // Placeholders and three times after them, or the bound.
            while (times.size() < 4 && elapsed.elapsed() < 10000) {
                if (times.isEmpty() || times.last() != win.main.Hora->text())
                    times << win.main.Hora->text();
                QTest::qWait(20);
            }
            w->close();
        });
        win.main.Comoempezar1->trigger();
        // Placeholders first, then a new time every second while How to start is open.
        QVERIFY2(times.size() >= 4, qPrintable(times.join(QLatin1Char(' '))));
        QCOMPARE(times.first(), QStringLiteral("HH:MM:SS"));
        for (const QString& t : times.mid(1))
            QVERIFY(t != QStringLiteral("HH:MM:SS") && !t.isEmpty());
        QVERIFY(win.main.Dia->text() != QStringLiteral("00/00/2004"));
    }

    void closingTheWindowAsksToTerminate() {
        Window win({5});
        // The window is closed in the middle of a race, so running timers must not keep the
        // request from being made.
        win.main.BtnCorrer->click();
        QSignalSpy ended(&win.main, &TFMain::terminationRequested);
        win.main.close();
        // Closing asks once, with the same signal that Exit in the menu sends.
        QCOMPARE(ended.count(), 1);
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
