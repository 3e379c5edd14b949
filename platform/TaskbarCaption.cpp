// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the caption of a window's taskbar button (its icon name), apart from its title bar.
#include "platform/TaskbarCaption.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef ZANDOR_DISPLAY_X11
// Xlib's macros (None, Bool, Status, ...) clash with Qt names, so its headers come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace zandor::platform {

void setTaskbarCaption(QWidget* window, const QString& caption) {
    if (window == nullptr || !window->isWindow()) return;
    window->setWindowIconText(caption);
#ifdef ZANDOR_DISPLAY_X11
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return;  // another platform (Wayland, offscreen)
    QByteArray utf8 = caption.toUtf8();
    char* list[] = {utf8.data()};
    XTextProperty property{};
    // STRING where the text is Latin-1, compound text otherwise: what WM_ICON_NAME may hold.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) < Success)
        return;
    XSetWMIconName(display, static_cast<::Window>(window->winId()), &property);
    XFree(property.value);
    XFlush(display);
#endif
}

}  // namespace zandor::platform
