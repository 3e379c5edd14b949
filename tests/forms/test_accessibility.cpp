// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: what a screen reader finds through QAccessible: every control and every label the
// player reads in the four windows has a name and the right role, the menus are named, and the
// labels whose text changes (winner, scores, cash, date, time) are read with their current text,
// a win is announced once, and the clock tells the reader only of real changes.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "assets/Fonts.h"
#include "forms/AcercaDe.h"
#include "forms/ComoEmpezar.h"
#include "forms/Main.h"
#include "forms/Video.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"
#include "tests/support/AccessibleEventLog.h"
#include "tests/support/FakeDisplayService.h"
#include "tests/support/Fakes.h"
#include "tests/support/RunLoop.h"

using namespace zandor;

namespace {

// The four windows of the program; horse 1 runs a step every 3 ms, the others every 140 ms, so a
// race ends in about two seconds with horse 1 the winner.
struct Windows {
    test::FixedTimeOfDay clock;
    test::ScriptedRandom random;
    test::FakeDisplayService display;
    forms::TFMain main{&clock, &random};
    forms::TFVideo video{display};
    forms::TFAcercaDe about;
    forms::TFComoEmpezar howTo;
    Windows() {
        random.draws = {3, 140, 140, 140, 140, 140, 140, 140, 140, 140};
        main.setSecondaryWindows(&video, &about, &howTo);
    }
    QWidget* window(const QString& name) {
        for (QWidget* w : std::initializer_list<QWidget*>{&main, &video, &about, &howTo})
            if (w->objectName() == name) return w;
        return nullptr;
    }
};

// The name a screen reader announces: the interface's own, or else that of the label that the
// relations name for it (on Linux an editable combo box's name is its text, and its label is
// found through the relation).
QString spokenName(QAccessibleInterface* iface) {
    const QString name = iface->text(QAccessible::Name);
    if (!name.isEmpty()) return name;
    for (const auto& relation : iface->relations(QAccessible::Label))
        if (relation.first != nullptr) return relation.first->text(QAccessible::Name);
    return {};
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Windows> w_;

    QAccessibleInterface* interfaceOf(const QString& window, const QString& name) {
        QWidget* top = w_->window(window);
        if (top == nullptr) return nullptr;
        QObject* object = top->objectName() == name ? top : top->findChild<QObject*>(name);
        return object != nullptr ? QAccessible::queryAccessibleInterface(object) : nullptr;
    }

  private slots:
    void initTestCase() {
        assets::registerFonts();
        // Not shown: the interfaces need no screen, and a race unpainted runs at its own pace.
        w_ = std::make_unique<Windows>();
    }
    void cleanupTestCase() { w_.reset(); }

    void everyControlAndLabelHasItsNameAndRole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("spoken");
        auto row = [](const char* window, const char* name, QAccessible::Role role,
                      const QString& spoken) {
            QTest::addRow("%s %s", window, name)
                << QString::fromLatin1(window) << QString::fromLatin1(name) << int(role) << spoken;
        };
        using A = QAccessible;
        row("FMain", "FMain", A::Window, "Zandor");
        row("FMain", "BtnCorrer", A::PushButton, "Start");
        row("FMain", "BtnRestart", A::PushButton, "Restart");
        row("FMain", "EApuesta", A::EditableText, "Bet");
        row("FMain", "ECaballo", A::ComboBox, "Horse to Bet");
        row("FMain", "RGModo", A::Grouping, "Mode");
        row("FMain", "RGModo0", A::RadioButton, "Without Bets");
        row("FMain", "RGModo1", A::RadioButton, "With Bets");
        row("FMain", "Pista", A::Graphic, "Race track");
        row("FMain", "LGanadorInfo", A::StaticText, "Winner");
        row("FMain", "LGanador", A::StaticText, "Winner");
        row("FMain", "LTotalEfectivo", A::StaticText, "Total Cash");
        row("FMain", "LTotal", A::StaticText, "Total Cash: 10000");
        row("FMain", "Dia", A::StaticText, "Date: 00/00/2004");
        row("FMain", "Hora", A::StaticText, "Time: HH:MM:SS");
        row("FMain", "Label1", A::StaticText, "Horse to Bet");
        row("FMain", "LApuestaInfo", A::StaticText, "Bet");
        row("FMain", "LPuntuaciones", A::StaticText, "Score");
        for (int k = 1; k <= 10; ++k) {
            QTest::addRow("FMain LC%d", k) << "FMain" << QStringLiteral("LC%1").arg(k)
                                           << int(A::StaticText) << QStringLiteral("C%1:").arg(k);
            QTest::addRow("FMain LPC%d", k)
                << "FMain" << QStringLiteral("LPC%1").arg(k) << int(A::StaticText)
                << QStringLiteral("Wins of horse %1: 0").arg(k);
        }
        row("FVideo", "FVideo", A::Dialog, "Video");
        row("FVideo", "RGResoluciones", A::Grouping, "Resolution");
        row("FVideo", "Button1", A::PushButton, "OK");
        row("FVideo", "Cancelar", A::PushButton, "Cancel");
        row("FVideo", "Aplicar", A::PushButton, "Apply");
        row("FAcercaDe", "FAcercaDe", A::Dialog, "About...");
        row("FAcercaDe", "IAcercade", A::Graphic, "A horse race");
        row("FComoEmpezar", "FComoEmpezar", A::Dialog, "How to Start...?");
        row("FComoEmpezar", "Button1", A::PushButton, "Back");
    }
    void everyControlAndLabelHasItsNameAndRole() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, spoken);
        QAccessibleInterface* iface = interfaceOf(window, name);
        QVERIFY2(iface != nullptr && iface->isValid(), qPrintable(name));
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(spokenName(iface), spoken);
    }

    void resolutionChoicesAreNamedRadioButtons() {
        for (int i = 0; i < w_->video.RGResoluciones->count(); ++i) {
            QAccessibleInterface* iface =
                QAccessible::queryAccessibleInterface(w_->video.RGResoluciones->item(i));
            QVERIFY(iface != nullptr);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->text(QAccessible::Name),
                     QString::fromLatin1(forms::TFVideo::kResolutions[std::size_t(i)].caption));
        }
    }

    void noWindowHasAControlOrLabelWithoutAName_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"FMain", "FVideo", "FAcercaDe", "FComoEmpezar"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void noWindowHasAControlOrLabelWithoutAName() {
        // Whatever takes the focus or shows text or a picture: a control or label added later
        // without a name fails here.
        QFETCH(QString, window);
        QWidget* top = w_->window(window);
        QVERIFY(top != nullptr);
        QStringList unnamed;
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            // Popups (the combo box's list) are windows of their own; hidden parts are not read.
            if (widget->window() != top || !widget->isVisibleTo(top)) continue;
            const bool label = qobject_cast<QLabel*>(widget) != nullptr;
            const bool control =
                widget->focusPolicy() != Qt::NoFocus && qobject_cast<QMenuBar*>(widget) == nullptr;
            if (!label && !control) continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            if (iface == nullptr || spokenName(iface).trimmed().isEmpty())
                unnamed << widget->objectName() + QLatin1Char(' ') +
                               QLatin1String(widget->metaObject()->className());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void menusAndTheirItemsAreNamed() {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w_->main.Menu);
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        const QList<QPair<QMenu*, QStringList>> menus{
            {w_->main.Juego1, {"New", "Exit"}},
            {w_->main.Opciones1, {"Video"}},
            {w_->main.Ayuda1, {"About...", "How to start"}},
        };
        const QStringList titles{"Game", "Options", "Help"};
        QCOMPARE(bar->childCount(), int(menus.size()));
        for (int m = 0; m < menus.size(); ++m) {
            QCOMPARE(bar->child(m)->role(), QAccessible::MenuItem);
            QCOMPARE(bar->child(m)->text(QAccessible::Name), titles[m]);
            QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menus[m].first);
            QVERIFY(popup != nullptr);
            QCOMPARE(popup->role(), QAccessible::PopupMenu);
            QCOMPARE(popup->text(QAccessible::Name), titles[m]);
            QCOMPARE(popup->childCount(), int(menus[m].second.size()));
            for (int i = 0; i < popup->childCount(); ++i) {
                QCOMPARE(popup->child(i)->role(), QAccessible::MenuItem);
                QCOMPARE(popup->child(i)->text(QAccessible::Name), menus[m].second[i]);
                // The shortcut is read with the item.
                QVERIFY(!popup->child(i)->text(QAccessible::Accelerator).isEmpty());
            }
        }
    }

    void aWinIsAnnouncedOnceWithTheWinnerAndInBettingModeTheCash_data() {
        QTest::addColumn<QString>("stake");  // empty: free mode
        QTest::addColumn<QString>("horse");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("free mode")
            << ""
            << "" << QStringList{"Winner: Horse number 1", "Winner: Horse number 1"};
        QTest::newRow("bet won") << "100"
                                 << "1"
                                 << QStringList{"Winner: Horse number 1. Total Cash: 10100",
                                                "Winner: Horse number 1. Total Cash: 10200"};
        QTest::newRow("bet lost") << "250"
                                  << "2"
                                  << QStringList{"Winner: Horse number 1. Total Cash: 9750",
                                                 "Winner: Horse number 1. Total Cash: 9500"};
    }
    void aWinIsAnnouncedOnceWithTheWinnerAndInBettingModeTheCash() {
        QFETCH(QString, stake);
        QFETCH(QString, horse);
        QFETCH(QStringList, announced);
        // Horse 1 steps every 3 ms and wins; horse 2, every 6 ms, arrives about two seconds
        // later; the others are far behind.
        Windows w;
        w.random.draws = {3, 6, 140, 140, 140, 140, 140, 140, 140, 140};
        forms::TFMain& m = w.main;
        test::AccessibleEventLog log;
        if (!stake.isEmpty()) {
            m.RGModo->item(1)->click();
            m.EApuesta->setFocus();
            QTest::keyClicks(m.EApuesta, stake);
            m.ECaballo->setFocus();
            QTest::keyClicks(m.ECaballo, horse);
        }
        auto raceToTheWinner = [&] {
            m.BtnCorrer->click();
            return test::runLoopUntil([&] { return !m.LGanador->text().isEmpty(); }, 30000);
        };

        // The judge's ticks before the win name nobody; the win is announced at once.
        QVERIFY(raceToTheWinner());
        QCOMPARE(log.announcements(), announced.mid(0, 1));
        // A later arrival, and further judge ticks after it, announce nothing.
        QVERIFY(test::runLoopUntil([&] { return m.rules().state().C[1].left > 681; }, 30000));
        test::runLoopUntil([] { return false; }, 600);
        QCOMPARE(log.announcements(), announced.mid(0, 1));
        // After Restart the judge ticks on in free mode, naming nobody; the next win is
        // announced again, with the cash after its own settlement.
        QVERIFY(m.BtnRestart->isEnabled());
        m.BtnRestart->click();
        test::runLoopUntil([] { return false; }, 600);
        QCOMPARE(log.announcements(), announced.mid(0, 1));
        QVERIFY(raceToTheWinner());
        QCOMPARE(log.announcements(), announced);
        // Nothing on the screen changes for it: the notice stays hidden.
        auto* notice = m.findChild<QWidget*>(QStringLiteral("WinnerNotice"));
        QVERIFY(notice != nullptr);
        QVERIFY(notice->isHidden());
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    }

    void theClockRenamesTheDateOnlyWhenItChanges() {
        Windows w;
        forms::TFMain& m = w.main;
        // After the first tick the placeholders are gone; two more ticks follow.
        QVERIFY(
            test::runLoopUntil([&] { return m.Hora->text() != QLatin1String("HH:MM:SS"); }, 5000));
        const QString date = m.Dia->text();
        test::AccessibleEventLog log;
        QStringList times{m.Hora->text()};
        QVERIFY(test::runLoopUntil(
            [&] {
                if (m.Hora->text() != times.last()) times << m.Hora->text();
                return times.size() == 3;
            },
            10000));
        QCOMPARE(log.count(QAccessible::NameChanged, m.Hora), 2);
        // Unless the two ticks crossed midnight, the date stayed and said nothing.
        QCOMPARE(log.count(QAccessible::NameChanged, m.Dia), m.Dia->text() == date ? 0 : 1);
    }

    void changingLabelsAreReadWithTheirCurrentText() {
        forms::TFMain& m = w_->main;
        auto nameOf = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };

        // The clock's first tick replaces the placeholders.
        QTRY_VERIFY_WITH_TIMEOUT(m.Hora->text() != QLatin1String("HH:MM:SS"), 3000);
        QCOMPARE(nameOf(m.Hora), QStringLiteral("Time: ") + m.Hora->text());
        QCOMPARE(nameOf(m.Dia), QStringLiteral("Date: ") + m.Dia->text());

        // A betting race on horse 1, who wins it.
        m.RGModo->item(1)->click();
        QVERIFY(m.EApuesta->isEnabled());
        m.EApuesta->setFocus();
        QTest::keyClicks(m.EApuesta, QStringLiteral("100"));
        m.ECaballo->setFocus();
        QTest::keyClicks(m.ECaballo, QStringLiteral("1"));
        m.BtnCorrer->click();
        QVERIFY(test::runLoopUntil([&] { return !m.LGanador->text().isEmpty(); }, 20000));

        const QString winner = QString::fromUtf8("Horse n°1");
        QCOMPARE(m.LGanador->text(), winner);
        QCOMPARE(nameOf(m.LGanador), QStringLiteral("Winner: Horse number 1"));
        QCOMPARE(nameOf(m.LPC[0]), QStringLiteral("Wins of horse 1: 1"));
        QCOMPARE(nameOf(m.LPC[1]), QStringLiteral("Wins of horse 2: 0"));
        QCOMPARE(nameOf(m.LTotal), QStringLiteral("Total Cash: 10100"));

        // Restart clears the winner: the label is read by its caption alone again.
        QTRY_VERIFY(m.BtnRestart->isEnabled());
        m.BtnRestart->click();
        QCOMPARE(m.LGanador->text(), QString());
        QCOMPARE(nameOf(m.LGanador), QStringLiteral("Winner"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
