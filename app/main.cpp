// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: start-up, the window set, the event loop and ending.
#include <QApplication>

#include "app/StartUp.h"
#include "assets/Fonts.h"
#include "assets/Pictures.h"
#include "forms/Main.h"
#include "forms/SecondaryWindows.h"
#include "platform/DisplayService.h"

int main(int argc, char* argv[]) {
    // Picks the platform and settles the environment before the toolkit starts; ends here with
    // one line and status 1 when there is no display to run on.
    const std::string platform = zandor::app::prepareStartUp();

    // Arguments are ignored: the toolkit gets the program name alone, so none of its own options
    // (-reverse, -style, -platform, -qwindowgeometry, ...) applies. Both live as long as `app`.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {zandor::app::programNameOnly(argc, argv), nullptr};
    zandor::app::StartUpFailureGuard guard(platform);
    QApplication app(toolkitArgc, toolkitArgv);
    guard.release();

    // Lets desktops (Wayland above all) match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Zandor"));
    zandor::assets::registerFonts();
    QApplication::setWindowIcon(zandor::assets::programIcon());

    const auto display = zandor::platform::makeSystemDisplayService();

    // The main window; the three others are made when the menu first shows them, and live
    // until the end with it.
    zandor::forms::TFMain FMain;
    zandor::forms::attachSecondaryWindows(FMain, *display);
    QObject::connect(&FMain, &zandor::forms::TFMain::terminationRequested, &app,
                     [] { QCoreApplication::exit(0); });

    FMain.show();
    QApplication::exec();
    return 0;
}
