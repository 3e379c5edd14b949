// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: start-up, the window set, the event loop and ending.
#include <QApplication>

#include "app/StartUp.h"
#include "assets/Fonts.h"
#include "assets/Pictures.h"
#include "forms/Main.h"
#include "forms/SecondaryWindows.h"
#include "forms/widgets/FixedLook.h"
#include "platform/DisplayService.h"

int main(int argc, char* argv[]) {
    // Picks the platform and settles the environment before the toolkit starts; ends here with
    // one line and status 1 when there is no display to run on.
    const zandor::app::PreparedStart prepared = zandor::app::prepareStartUp();

    // Arguments are ignored: the toolkit gets the program name and the window class alone, so
    // none of its own options (-reverse, -style, -platform, -qwindowgeometry, ...) applies.
    zandor::app::ToolkitCommandLine toolkitCommandLine(argc, argv);
    // The class part of the window class; read when the first window is created.
    QCoreApplication::setApplicationName(QLatin1String(zandor::app::kWindowClass));
    // The desktop's colours, fonts and style are not the game's (a theme plugin such as qt6ct
    // reads this before it applies its own).
    QGuiApplication::setDesktopSettingsAware(false);
    zandor::app::StartUpFailureGuard guard(prepared.platform, prepared.runtimeLookupFails);
    QApplication app(toolkitCommandLine.argc(), toolkitCommandLine.argv());
    guard.release();
    zandor::app::finishStartUp(prepared);

    // Lets desktops (Wayland above all) match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zandor"));
    zandor::assets::registerFonts();
    // The game's look is its own on every desktop: a dark or otherwise themed desktop changes
    // neither its style, nor its palette, nor its menus' font.
    zandor::forms::applyFixedLook();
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
