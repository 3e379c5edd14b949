// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the track picture with the ten horse sprites drawn over it.
#include "forms/widgets/RaceTrack.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <algorithm>

#include "assets/Pictures.h"
#include "forms/widgets/AccessibleRole.h"

namespace zandor::forms {

// Keeps a wanted and a shown state for each sprite and joins them once per frame. setSprite
// records the wanted state and starts a timer, showFrame copies it to the shown state and requests
// repaints, and paintEvent draws from the shown state alone. Both use visibleSpriteRect, so the
// area repainted and the sprites drawn follow one clipping rule.
PictureHolder::PictureHolder(const QString& name, const QImage& picture, QObject* parent)
    : QObject(parent), picture_(picture) {
    setObjectName(name);
    if (picture_.isNull()) return;
    transparent_ = QPixmap::fromImage(assets::withoutColourKey(picture_));
}

// Wanted and shown state start equal, so no frame is due until a sprite changes. The picture is
// only pointed to and must outlive its use here.
SpriteItem::SpriteItem(const QString& name, int windowTop, const PictureHolder* picture,
                       QObject* parent)
    : QObject(parent), top_(windowTop), picture_(picture), shownPicture_(picture) {
    setObjectName(name);
}

RaceTrack::RaceTrack(const QString& name, QImage track, const QRect& geometry,
                     const std::array<int, kLanes>& spriteTops, const PictureHolder* firstPicture,
                     QWidget* parent)
    : QWidget(parent), track_(QPixmap::fromImage(std::move(track))) {
    // Screen readers present the track as a picture, under its accessible name.
    presentToScreenReadersAs<RaceTrack, QAccessible::Graphic>();
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the track covers every pixel
    setFocusPolicy(Qt::NoFocus);
    for (int lane = 1; lane <= kLanes; ++lane)
        sprites_[lane - 1] = new SpriteItem(QStringLiteral("C%1").arg(lane), spriteTops[lane - 1],
                                            firstPicture, this);
    frame_ = new QTimer(this);
    frame_->setObjectName(QStringLiteral("PistaFrame"));
    frame_->setSingleShot(true);
    frame_->setTimerType(Qt::PreciseTimer);
    frame_->setInterval(kFrameMs);
    connect(frame_, &QTimer::timeout, this, &RaceTrack::showFrame);
}

// Clips by clamping both edges to the track: with the track at x -20, a 60 wide sprite at left -50
// has x -30, so it spans 0 to 30.
QRect RaceTrack::visibleSpriteRect(std::int32_t left, int top, const PictureHolder* picture) const {
    if (picture == nullptr) return {};
    const QSize size = picture->size();
    // Window x to track x in 64 bits: a sprite far past the edge must not overflow an int.
    const std::int64_t x = std::int64_t{left} - this->x();
    const std::int64_t x0 = std::clamp<std::int64_t>(x, 0, width());
    const std::int64_t x1 = std::clamp<std::int64_t>(x + size.width(), 0, width());
    // A sprite wholly past one side has both edges clamped to the same value.
    if (x1 <= x0) return {};
    return QRect(int(x0), top - y(), int(x1 - x0), size.height()).intersected(rect());
}

// `lane` is not checked; outside 1..10 it indexes past the array.
void RaceTrack::setSprite(int lane, std::int32_t left, const PictureHolder* picture) {
    SpriteItem* s = sprites_[lane - 1];
    s->left_ = left;
    s->picture_ = picture;
    // A running timer is left alone: restarting it at each step would put the frame off while
    // steps keep coming.
    if ((s->left_ != s->shownLeft_ || s->picture_ != s->shownPicture_) && !frame_->isActive())
        frame_->start();
}

void RaceTrack::showFrame() {
    QRegion dirty;
    for (SpriteItem* s : sprites_) {
        if (s->left_ == s->shownLeft_ && s->picture_ == s->shownPicture_) continue;
        // The old rectangle must be taken before the shown state is overwritten, or the sprite's
        // former image would stay on screen.
        dirty += visibleSpriteRect(s->shownLeft_, s->top_, s->shownPicture_);
        s->shownLeft_ = s->left_;
        s->shownPicture_ = s->picture_;
        dirty += visibleSpriteRect(s->shownLeft_, s->top_, s->shownPicture_);
    }
    if (!dirty.isEmpty()) update(dirty);
}

void RaceTrack::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawPixmap(r.topLeft(), track_, r);
    const QRect exposed = event->rect();
    for (const SpriteItem* s : sprites_) {
        const QRect visible = visibleSpriteRect(s->shownLeft_, s->top_, s->shownPicture_);
        // Also skips a sprite without a picture, whose rectangle is empty, before the pointer is
        // used below.
        if (!visible.intersects(exposed)) continue;
        const int x = int(std::int64_t{s->shownLeft_} - this->x());
        painter.drawPixmap(x, s->top_ - y(), s->shownPicture_->transparentPixmap());
    }
}

}  // namespace zandor::forms
