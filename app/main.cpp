// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: start-up, the window set, the event loop and ending.
#include <QApplication>

#include "app/StartUp.h"
#include "assets/Fonts.h"
#include "assets/Pictures.h"
#include "forms/AcercaDe.h"
#include "forms/ComoEmpezar.h"
#include "forms/Main.h"
#include "forms/Video.h"
#include "platform/DisplayService.h"

int main(int argc, char* argv[]) {
    // Picks the platform and settles the environment before the toolkit starts; ends here with
    // one line and status 1 when there is no display to run on.
    const zandor::app::PreparedStart prepared = zandor::app::prepareStartUp();

    // Arguments are ignored: the toolkit gets the program name alone, so none of its own options
    // (-reverse, -style, -platform, -qwindowgeometry, ...) applies. Both live as long as `app`.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {zandor::app::programNameOnly(argc, argv), nullptr};
    zandor::app::StartUpFailureGuard guard(prepared.platform, prepared.runtimeLookupFails);
    QApplication app(toolkitArgc, toolkitArgv);
    guard.release();
    zandor::app::finishStartUp(prepared);

    // Lets desktops (Wayland above all) match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Zandor"));
    zandor::assets::registerFonts();
    QApplication::setWindowIcon(zandor::assets::programIcon());

    const auto display = zandor::platform::makeSystemDisplayService();

    // The four windows, in this order; the first one is the main window. They live until the end.
    zandor::forms::TFMain FMain;
    zandor::forms::TFVideo FVideo(*display);
    zandor::forms::TFAcercaDe FAcercaDe;
    zandor::forms::TFComoEmpezar FComoEmpezar;
    FMain.setSecondaryWindows(&FVideo, &FAcercaDe, &FComoEmpezar);
    QObject::connect(&FMain, &zandor::forms::TFMain::terminationRequested, &app,
                     [] { QCoreApplication::exit(0); });

    FMain.show();
    QApplication::exec();
    return 0;
}
