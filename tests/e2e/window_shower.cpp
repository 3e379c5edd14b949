// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: shows one window or box of the game on the current X display, as the game shows
// it (the main window first, then the window asked for over it), and prints that window's X id
// once it is exposed, so that a test can look at where it lies. Runs until it is ended.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "assets/Fonts.h"
#include "assets/Pictures.h"
#include "forms/Main.h"
#include "forms/SecondaryWindows.h"
#include "forms/widgets/MessageBoxes.h"
#include "game/MainState.h"
#include "platform/DisplayService.h"

using namespace zandor;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString which = app.arguments().value(1);
    assets::registerFonts();
    QApplication::setWindowIcon(assets::programIcon());
    const auto display = platform::makeSystemDisplayService();
    forms::TFMain FMain;
    forms::attachSecondaryWindows(FMain,
                                  *display);  // made at their first showing, as the game does
    FMain.show();

    // The window asked for: the main window, or the modal window open over it.
    auto target = [&]() -> QWidget* {
        return which == QLatin1String("main") ? &FMain : QApplication::activeModalWidget();
    };
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, &app, [&] {
        QWidget* w = target();
        if (w == nullptr || w->windowHandle() == nullptr || !w->windowHandle()->isExposed()) return;
        std::printf("%llu\n", static_cast<unsigned long long>(w->winId()));
        std::fflush(stdout);
        report.stop();
    });
    report.start(20);

    QTimer::singleShot(0, &app, [&] {
        if (which == QLatin1String("video")) FMain.Video1->trigger();
        if (which == QLatin1String("about")) FMain.Acercade1->trigger();
        if (which == QLatin1String("howto")) FMain.Comoempezar1->trigger();
        if (which == QLatin1String("message"))
            forms::showMessageBox(QString::fromUtf8(game::kMsgNoBetNoHorse.data(),
                                                    qsizetype(game::kMsgNoBetNoHorse.size())));
        if (which == QLatin1String("error"))
            forms::showErrorBox(QStringLiteral("'x1' is not a valid integer value"));
    });
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);  // never outlives a stuck test
    return QApplication::exec();
}
