// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the one way a top-level window or box of the program is kept.
//
// The owner link on native Wayland is also what keeps a minimized modal window from wedging the
// game. Qt draws the title bar itself there (the bradient decoration) with a minimize button on
// every window, whatever Qt::WindowMinimizeButtonHint says, and its click asks the compositor for
// the minimized state before the program hears of it; xdg-shell has no request that undoes it, and
// a compositor without a taskbar (weston) has none to restore the window from. The main window
// stays blocked meanwhile, and Qt hands the program none of the clicks on it. weston 10 activates
// a window's last owned window in its place, minimized or not, so a click on the blocked main
// window brings the minimized window back above it, with the keyboard. weston 14 counts a
// minimized window as unmapped and passes it over: the click activates the blocked main window
// itself, and the window stays minimized. So the program does it: when the blocked main
// window takes the keyboard while the modal window over it is minimized, that window is hidden and
// shown again, which maps it anew; the compositor places it, as it places every new window, and
// gives it the keyboard. Its nested event loop and its contents carry on (isBeingRemapped()).
// So no button is hidden and no state refused (either would mean replacing Qt's decoration):
// every modal window carries the link, and minimizing one behaves as on a desktop with a taskbar,
// the main window disabled until the window is back and closed.
//
// The maximize button of that decoration cannot be hidden either, short of dropping the whole
// title bar. Its click asks the compositor for the maximized state at once
// (xdg_toplevel.set_maximized), before the program sees anything. The compositor then configures
// the window to the work area's size, and a window whose minimum and maximum sizes are equal
// answers with its fixed size, which weston treats as a protocol error and ends the program
// ("xdg_surface geometry does not match the configured maximized state"). Neither xdg-shell nor
// Qt offers a way to withdraw the request. So the window lets go of its maximum size the moment
// the request is made, takes the maximized size when the compositor configures it, asks for the
// normal state again at once, and is fixed to its own size again when the compositor has given
// the normal size back. The player sees the window flash to full size and come back; nothing of
// the game changes.
#include "forms/windowing/TopLevel.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "assets/Pictures.h"
#include "platform/WindowFrame.h"

namespace zandor::forms {
namespace {

using Kind = TopLevelRole::Kind;

// The main window, owner of the others; clears itself when that window is destroyed.
QPointer<QWidget>& ownerRecord() {
    static QPointer<QWidget> main;
    return main;
}

// Native Wayland, where the compositor places the windows and Qt draws their title bars.
bool onNativeWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The window that is being hidden and shown again to bring it back from the minimized state.
QPointer<QWidget>& remapRecord() {
    static QPointer<QWidget> window;
    return window;
}

QMargins reportedFrame(const QWidget* window) {
    return platform::systemFrameMargins(window->windowHandle());
}

// Moves `window` to its place for `showing` on its screen, `frame` being the window manager's
// frame around it.
void place(QWidget* window, Showing showing, const QMargins& frame) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect client = window->geometry();
    const QPoint frameTopLeft =
        placedFrameTopLeft(screen->geometry(), client.marginsAdded(frame), showing);
    // The client area's place is set rather than the frame's, so the result does not depend on
    // what the toolkit believes the frame to be at this moment.
    const QPoint clientTopLeft = frameTopLeft + QPoint(frame.left(), frame.top());
    if (clientTopLeft != client.topLeft()) window->setGeometry(QRect(clientTopLeft, client.size()));
}

// Keeps one adopted window: a child of it, watching the widget and its native window.
class AdoptedWindow final : public QObject {
    Q_OBJECT

  public:
    AdoptedWindow(QWidget* window, Kind kind)
        : QObject(window), window_(window), kind_(kind), wayland_(onNativeWayland()) {
        window->installEventFilter(this);
        watchHandle();
        for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
        connect(qApp, &QGuiApplication::screenAdded, this,
                [this](QScreen* screen) { watchScreen(screen); });
    }

    static AdoptedWindow* of(const QWidget* window) {
        return window->findChild<AdoptedWindow*>(QString(), Qt::FindDirectChildrenOnly);
    }

    void placeForShowing() {
        const Showing showing = shownBefore_ ? Showing::Again : Showing::First;
        shownBefore_ = true;
        place(window_, showing, frameForShowing());
        // Placed again at the first exposure, with the frame the window manager then reports.
        pending_ = showing;
        hasPending_ = true;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_)
            windowEvent(event);
        else if (watched == handle_)
            handleEvent(event);
        return false;
    }

  private:
    enum class Refusal { Idle, Lifted, Restoring };

    // The widget's own events. A spontaneous show or hide is a restore from, or a move into, the
    // minimized state: the window stays open and keeps its place.
    void windowEvent(QEvent* event) {
        switch (event->type()) {
            case QEvent::Show:
                if (event->spontaneous()) break;
                // The native window exists from here on; its own show comes after the widget's.
                watchHandle();
                if (remapRecord() == window_) break;  // the same showing goes on
                minimized_ = false;
                modalShowing_ = kind_ != Kind::Main && window_->isModal();
                if (modalShowing_) {
                    QWidget* active = QApplication::activeWindow();
                    previous_ = active != window_ ? active : nullptr;
                }
                break;
            case QEvent::Hide:
                if (event->spontaneous() || !modalShowing_ || remapRecord() == window_) break;
                modalShowing_ = false;
                handKeyboardBack();
                break;
            case QEvent::WindowStateChange:
                if (wayland_ && refusal_ == Refusal::Lifted && window_->isMaximized()) {
                    refusal_ = Refusal::Restoring;
                    // Outside the compositor's state event, which is still being delivered.
                    QTimer::singleShot(0, this, [this] {
                        if (window_->isMaximized()) window_->showNormal();
                    });
                }
                break;
            case QEvent::Resize:
                if (wayland_ && refusal_ == Refusal::Restoring && !window_->isMaximized() &&
                    window_->size() == fixedSize_) {
                    // Only now: fixing the size while the compositor still holds the maximized
                    // state would be the very protocol error this avoids.
                    window_->setMaximumSize(fixedSize_);
                    refusal_ = Refusal::Idle;
                }
                break;
            default:
                break;
        }
    }

    // The native window's events: its show comes after the widget's showEvent(), in which a
    // dialog places itself and a message box takes its final size, and before it is mapped.
    void handleEvent(QEvent* event) {
        if (event->type() == QEvent::Show) {
            const bool first = !shownBefore_;
            placeForShowing();
            if (kind_ != Kind::Main) linkToOwner();
            if (kind_ == Kind::Main && first) window_->activateWindow();
        } else if (event->type() == QEvent::Expose && hasPending_ && handle_->isExposed()) {
            hasPending_ = false;
            place(window_, pending_, reportedFrame(window_));
        } else if (event->type() == QEvent::Hide) {
            hasPending_ = false;
        } else if (event->type() == QEvent::FocusIn) {
            if (kind_ != Kind::Main)
                minimized_ = false;  // shown again by the compositor, or never hidden
            else if (wayland_)
                bringBackMinimizedModal();
        }
    }

    // The main window has taken the keyboard. While a modal window is open, a compositor gives it
    // the keyboard only when that window is not shown: it was minimized, and the compositor did not
    // bring it back in the main window's place. Mapped anew, it comes back above the main window.
    void bringBackMinimizedModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == window_ || !modal->isVisible()) return;
        AdoptedWindow* adopted = of(modal);
        if (adopted == nullptr || !adopted->minimized_) return;
        adopted->minimized_ = false;
        // Outside the focus event, which Qt is still delivering.
        QTimer::singleShot(0, adopted, [adopted] { adopted->remap(); });
    }

    void remap() {
        if (!window_->isVisible() || remapRecord() != nullptr) return;
        remapRecord() = window_;
        window_->hide();
        window_->show();
        remapRecord() = nullptr;
    }

    void watchHandle() {
        QWindow* handle = window_->windowHandle();
        if (handle == handle_) return;
        if (handle_ != nullptr) {
            handle_->removeEventFilter(this);
            handle_->disconnect(this);
        }
        handle_ = handle;
        if (handle_ == nullptr) return;
        handle_->installEventFilter(this);
        // Emitted inside QWindow::setWindowStates(), right after the request went to the
        // compositor and before any answer can arrive.
        if (wayland_)
            connect(handle_, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
                if (state == Qt::WindowMinimized) {
                    // Qt reports the state back as normal at once: the protocol has no minimized
                    // state to report.
                    minimized_ = kind_ != Kind::Main && modalShowing_;
                    return;
                }
                if (refusal_ != Refusal::Idle || state != Qt::WindowMaximized) return;
                if (window_->minimumSize() != window_->maximumSize()) return;  // not fixed-size
                fixedSize_ = window_->maximumSize();
                refusal_ = Refusal::Lifted;
                window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            });
    }

    void watchScreen(QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this, screen] {
            if (window_->isVisible() && window_->screen() == screen)
                place(window_, Showing::Again, reportedFrame(window_));
        });
    }

    // The frame the window manager reports around the window or, before it has framed it, around
    // the owner window.
    QMargins frameForShowing() const {
        const QMargins own = reportedFrame(window_);
        if (!own.isNull()) return own;
        const QWidget* owner = ownerRecord().data();
        return owner != nullptr && owner != window_ ? reportedFrame(owner) : own;
    }

    // Makes the owner window the transient parent (WM_TRANSIENT_FOR on X11, xdg_toplevel.set_parent
    // on Wayland), which the platforms read when the window is mapped. It moves nothing.
    void linkToOwner() {
        QWidget* main = ownerRecord().data();
        if (main == nullptr || handle_ == nullptr) return;
        main = main->window();
        if (main == window_ || main->windowHandle() == nullptr) return;
        handle_->setTransientParent(main->windowHandle());
    }

    // `previous_` is only a hint: a box opened by a key that arrived while the window behind was
    // not yet active again (keys typed faster than the program handles them) finds no active
    // window.
    void handKeyboardBack() {
        const auto usable = [this](QWidget* w) {
            return w != nullptr && w != window_ && w->isWindow() && w->isVisible();
        };
        QWidget* owner = ownerRecord().data();
        QWidget* target = nullptr;
        if (QWidget* modal = QApplication::activeModalWidget(); usable(modal))
            target = modal;
        else if (usable(previous_.data()))
            target = previous_.data();
        else if (owner != nullptr && usable(owner->window()))
            target = owner->window();
        if (target != nullptr) target->activateWindow();
    }

    QWidget* window_;
    const Kind kind_;
    const bool wayland_;
    QPointer<QWindow> handle_;
    bool shownBefore_ = false;
    bool hasPending_ = false;
    Showing pending_ = Showing::First;
    bool modalShowing_ = false;
    bool minimized_ = false;  // a modal window the player minimized on Wayland, not shown since
    QPointer<QWidget> previous_;
    Refusal refusal_ = Refusal::Idle;
    QSize fixedSize_;
};

}  // namespace

void adoptTopLevel(QWidget* window, TopLevelRole role) {
    if (window == nullptr || AdoptedWindow::of(window) != nullptr) return;
    if (role.kind != Kind::Box) applyFixedFrame(window, role.clientSize, role.minimizeButton);
    if (role.kind == Kind::Secondary) window->setWindowFlag(Qt::Dialog);
    if (role.kind == Kind::Main) ownerRecord() = window;
    new AdoptedWindow(window, role.kind);
}

void applyFixedFrame(QWidget* w, QSize clientSize, bool minimizeButton) {
    if (w == nullptr) return;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
#if defined(Q_OS_WIN)
    // Without it Windows gives every top-level window a sizing border (WS_THICKFRAME), whatever
    // its fixed size: a thicker frame than the window's own, which Wine's window managers then
    // frame as resizable, with a sizing handle that puts the whole frame off centre.
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    w->setWindowFlags(flags);
    // Equal minimum and maximum sizes: the window manager offers no resizing and, with the flags
    // above, no maximize button.
    w->setFixedSize(clientSize);
    w->setWindowIcon(assets::programIcon());
}

bool remapsMinimizedModals() {
    return onNativeWayland();
}

bool isBeingRemapped(const QWidget* window) {
    return window != nullptr && remapRecord() == window;
}

void placeOnShowing(QWidget* window) {
    if (window == nullptr || !window->isWindow()) return;
    if (AdoptedWindow* adopted = AdoptedWindow::of(window))
        adopted->placeForShowing();
    else
        place(window, Showing::First, reportedFrame(window));
}

}  // namespace zandor::forms

#include "TopLevel.moc"
