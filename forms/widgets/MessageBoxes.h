// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's two message boxes and the guard that keeps a handler's error inside the
// handler, and the application title that captions both boxes.
#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "game/InputError.h"

namespace zandor::forms {

// The title derived from an executable's path: the file name without its folder, cut before its
// first dot, every character after the first in lower case ("GameOne.Final.exe" -> "Gameone").
QString applicationTitleFor(const QString& executablePath);
// The title of the running program, from its own executable.
QString applicationTitle();

// The simple message box: the text wrapped at half the screen's width, one "OK" that is both
// default and cancel, no icon, centred, captioned with the application title. Modal; returns when
// the player has closed it.
void showMessageBox(const QString& text);

// The text an error box shows: the message with a full stop added when its last character has a
// higher code than ".".
QString errorBoxText(const QString& message);
// The error box: error icon, "OK", errorBoxText(message), the application title. Modal.
void showErrorBox(const QString& message);

// Runs one event handler. An error escaping it ends the handler there and is shown in the error
// box; the program then goes on with the next event.
template <typename Handler>
void runHandler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const game::InputError& e) {
        showErrorBox(QString::fromStdString(e.message()));
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()));
    }
}

}  // namespace zandor::forms
