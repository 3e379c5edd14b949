// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: one whole session with the program's four windows, as a player plays it: start-up,
// a race to its winner, Restart, a bet won, a refused Start, an unreadable pasted stake, New,
// each dialog opened and closed, and Exit, after which the windows are destroyed as at the end of
// the program. It runs in the ordinary suite, under the sanitizers, and under valgrind's memcheck
// (scripts/checks/valgrind.sh), where no leak of the program's own may show.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "assets/Fonts.h"
#include "assets/Pictures.h"
#include "forms/AcercaDe.h"
#include "forms/ComoEmpezar.h"
#include "forms/Main.h"
#include "forms/Video.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"
#include "platform/DisplayService.h"
#include "tests/support/Fakes.h"
#include "tests/support/RunLoop.h"

using namespace zandor;

namespace {

// Under valgrind everything runs many times slower: the waits are long, and only bound a hang.
constexpr int kLimitMs = 600000;

// The one step of the session that runs while a modal window is open: it answers the window.
struct Answer {
    std::function<void(QWidget*)> onOpen;
    int opened = 0;
};

}  // namespace

class WholeSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void aWholeSessionEndsWithEveryWindowDestroyed() {
        assets::registerFonts();
        QApplication::setWindowIcon(assets::programIcon());
        const auto display = platform::makeSystemDisplayService();

        // The window set as the program builds it, with a clock and a generator that make the
        // races short: horse 2 alone runs, at 1 ms a step.
        test::FixedTimeOfDay clock;
        test::ScriptedRandom random;
        random.draws = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        auto FMain = std::make_unique<forms::TFMain>(&clock, &random);
        auto FVideo = std::make_unique<forms::TFVideo>(*display);
        auto FAcercaDe = std::make_unique<forms::TFAcercaDe>();
        auto FComoEmpezar = std::make_unique<forms::TFComoEmpezar>();
        FMain->setSecondaryWindows(FVideo.get(), FAcercaDe.get(), FComoEmpezar.get());
        QEventLoop programLoop;
        connect(FMain.get(), &forms::TFMain::terminationRequested, &programLoop,
                [&programLoop] { programLoop.exit(0); });
        FMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMain.get()));
        forms::TFMain& w = *FMain;
        const game::MainState& s = w.rules().state();

        // Modal windows are answered from a poll, as they open inside the handlers' calls.
        Answer answer;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !answer.onOpen) return;
            auto onOpen = std::move(answer.onOpen);
            answer.onOpen = nullptr;
            ++answer.opened;
            onOpen(modal);
        });
        poll.start(10);
        auto whenOpen = [&answer](std::function<void(QWidget*)> f) {
            answer.onOpen = std::move(f);
            answer.opened = 0;
        };

        // A free race to its winner, then Restart.
        w.BtnCorrer->click();
        QVERIFY(test::runLoopUntil([&s] { return !s.LGanador.empty(); }, kLimitMs));
        QCOMPARE(w.LGanador->text(), QString::fromUtf8("Horse n°2"));
        w.BtnRestart->click();
        QVERIFY(w.BtnCorrer->isEnabled());

        // Betting mode: a refused Start, an unreadable pasted stake, then a bet that wins.
        w.RGModo->item(1)->click();
        QString message;
        whenOpen([&message](QWidget* m) {
            message = qobject_cast<QMessageBox*>(m)->text();
            m->close();
        });
        w.BtnCorrer->click();
        QCOMPARE(message, QStringLiteral("You havent made any bet and you havent bet any horse"));

        w.EApuesta->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("12a"));
        w.EApuesta->paste();
        w.ECaballo->setCurrentIndex(1);
        whenOpen([&message](QWidget* m) {
            message = qobject_cast<QMessageBox*>(m)->text();
            m->close();
        });
        w.BtnCorrer->click();
        QCOMPARE(message, QStringLiteral("'\u206812a\u2069' is not a valid integer value."));

        w.EApuesta->clear();
        QTest::keyClicks(w.EApuesta, "500");
        w.BtnCorrer->click();
        QCOMPARE(s.MontoApuesta, 500);
        QVERIFY(test::runLoopUntil([&s] { return !s.TWinner.enabled; }, kLimitMs));
        QCOMPARE(w.LTotal->text(), QStringLiteral("10500"));

        // New, then each dialog, opened from its menu item and closed by its own button.
        w.Nuevo1->trigger();
        QCOMPARE(w.LTotal->text(), QStringLiteral("10000"));
        whenOpen([&FVideo](QWidget*) {
            FVideo->RGResoluciones->item(0)->click();
            FVideo->Cancelar->click();
        });
        w.Video1->trigger();
        QCOMPARE(answer.opened, 1);
        whenOpen([](QWidget* m) { m->close(); });
        w.Acercade1->trigger();
        QCOMPARE(answer.opened, 1);
        whenOpen([&FComoEmpezar](QWidget*) { FComoEmpezar->Button1->click(); });
        w.Comoempezar1->trigger();
        QCOMPARE(answer.opened, 1);

        // Exit ends the program's loop; then the windows go, in the reverse order of creation,
        // with their timers, as the program's end destroys them.
        QTimer::singleShot(0, &w, [&w] { w.Salir1->trigger(); });
        QCOMPARE(programLoop.exec(), 0);
        poll.stop();
        FComoEmpezar.reset();
        FAcercaDe.reset();
        FVideo.reset();
        FMain.reset();
    }
};

QTEST_MAIN(WholeSessionTest)
#include "test_whole_session.moc"
