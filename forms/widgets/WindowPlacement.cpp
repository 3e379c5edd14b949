// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: where every window and box of the program lies on its screen: the rule, and the glue
// that applies it to the windows when they show and when their screen changes size.
#include "forms/widgets/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/WindowFrame.h"

namespace zandor::forms {
namespace {

// The start of a span of `size` within the span [start, start + length): the least move from
// `pos`, or the span's start when it does not fit.
int fitSpan(int pos, int size, int start, int length) {
    if (size >= length) return start;
    return std::clamp(pos, start, start + (length - size));
}

int centredSpan(int size, int start, int length) {
    return start + (length - size) / 2;
}

// The frame of the program's windows last reported by the window manager: a stand-in for a
// window that is not framed yet, since one window manager frames them all alike.
QMargins lastKnownFrame;

// Keeps one window placed: chooses its place at each showing, corrects it once the window is
// exposed (the window manager's frame is then known) and when its screen changes size.
class WindowPlacer final : public QObject {
    Q_OBJECT

  public:
    explicit WindowPlacer(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("WindowPlacer"));
        for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
        connect(qApp, &QGuiApplication::screenAdded, this,
                [this](QScreen* screen) { watchScreen(screen); });
    }

    static WindowPlacer* of(QWidget* window) {
        auto* placer = window->findChild<WindowPlacer*>(QStringLiteral("WindowPlacer"),
                                                        Qt::FindDirectChildrenOnly);
        return placer != nullptr ? placer : new WindowPlacer(window);
    }

    void placeForShowing() {
        const Showing showing = shownBefore_ ? Showing::Again : Showing::First;
        shownBefore_ = true;
        watchHandle();
        place(showing, frameMargins(true));
        // Placed again at the first exposure, with the frame the window manager then reports.
        pending_ = showing;
        hasPending_ = true;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == handle_ && event->type() == QEvent::Expose && hasPending_ &&
            handle_->isExposed()) {
            hasPending_ = false;
            place(pending_, frameMargins(false));
        } else if (watched == handle_ && event->type() == QEvent::Hide) {
            hasPending_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void watchScreen(QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this, screen] {
            if (window_->isVisible() && window_->screen() == screen)
                place(Showing::Again, frameMargins(false));
        });
    }

    void watchHandle() {
        QWindow* handle = window_->windowHandle();
        if (handle == handle_) return;
        if (handle_ != nullptr) handle_->removeEventFilter(this);
        handle_ = handle;
        if (handle_ != nullptr) handle_->installEventFilter(this);
    }

    // The window manager's frame around the window; before the window is framed (no frame
    // reported yet), the last frame reported for any window of the program when `guess` is set.
    QMargins frameMargins(bool guess) const {
        const QMargins reported = platform::systemFrameMargins(handle_);
        if (!reported.isNull()) {
            lastKnownFrame = reported;
            return reported;
        }
        return guess ? lastKnownFrame : reported;
    }

    void place(Showing showing, const QMargins& frame) {
        const QScreen* screen = window_->screen();
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return;
        const QRect client = window_->geometry();
        const QPoint frameTopLeft =
            placedFrameTopLeft(screen->geometry(), client.marginsAdded(frame), showing);
        // The client area's place is set rather than the frame's, so the result does not depend
        // on what the toolkit believes the frame to be at this moment.
        const QPoint clientTopLeft = frameTopLeft + QPoint(frame.left(), frame.top());
        if (clientTopLeft != client.topLeft())
            window_->setGeometry(QRect(clientTopLeft, client.size()));
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    bool shownBefore_ = false;
    bool hasPending_ = false;
    Showing pending_ = Showing::First;
};

}  // namespace

QPoint placedFrameTopLeft(const QRect& screen, const QRect& frame, Showing showing) {
    if (screen.isEmpty()) return frame.topLeft();
    QPoint at = frame.topLeft();
    if (showing == Showing::First) {
        at = QPoint(centredSpan(frame.width(), screen.x(), screen.width()),
                    centredSpan(frame.height(), screen.y(), screen.height()));
    }
    return QPoint(fitSpan(at.x(), frame.width(), screen.x(), screen.width()),
                  fitSpan(at.y(), frame.height(), screen.y(), screen.height()));
}

void placeOnShowing(QWidget* window) {
    if (window == nullptr || !window->isWindow()) return;
    WindowPlacer::of(window)->placeForShowing();
}

}  // namespace zandor::forms

#include "WindowPlacement.moc"
