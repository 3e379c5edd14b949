// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the track picture with the ten horse sprites drawn over it. The sprites are no widgets
// of their own: the track paints them, each with its picture's bottom-left colour left out, and a
// moved sprite repaints only the band it left and the band it now covers.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>

class QTimer;

namespace zandor::forms {

// A hidden image that only holds a picture for sprites to show (Cab1, Cab2). The picture is
// prepared once for transparent drawing: every pixel of its bottom-left pixel's colour is left out.
class PictureHolder : public QObject {
    Q_OBJECT
  public:
    PictureHolder(const QString& name, const QImage& picture, QObject* parent);
    const QImage& picture() const { return picture_; }
    const QPixmap& transparentPixmap() const { return transparent_; }
    QSize size() const { return picture_.size(); }

  private:
    QImage picture_;
    QPixmap transparent_;
};

// One horse sprite (C1..C10): its left edge in window coordinates and the picture it shows.
// The track draws a sprite where it stood at the last frame (shownLeft, shownPicture), which
// trails left and picture by up to one frame while the horse runs.
class SpriteItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(int left READ left)
  public:
    SpriteItem(const QString& name, int windowTop, const PictureHolder* picture, QObject* parent);
    int left() const { return left_; }
    int top() const { return top_; }
    const PictureHolder* picture() const { return picture_; }
    int shownLeft() const { return shownLeft_; }
    const PictureHolder* shownPicture() const { return shownPicture_; }

  private:
    friend class RaceTrack;
    std::int32_t left_ = 0;
    int top_ = 0;
    const PictureHolder* picture_ = nullptr;
    std::int32_t shownLeft_ = 0;
    const PictureHolder* shownPicture_ = nullptr;
};

class RaceTrack : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLanes = 10;

    // `geometry` is the track picture's place in the window (it may start left of the window).
    // The picture becomes the track's pixmap in place: pass a temporary or move it in, and the
    // program holds it once.
    RaceTrack(const QString& name, QImage track, const QRect& geometry,
              const std::array<int, kLanes>& spriteTops, const PictureHolder* firstPicture,
              QWidget* parent);

    // Repaints are gathered into frames at most this far apart: each step would otherwise cost
    // one paint and one transfer to the display server, hundreds of times a second.
    static constexpr int kFrameMs = 16;

    SpriteItem* sprite(int lane) const { return sprites_[lane - 1]; }
    // Moves sprite `lane` (1..10) and sets its picture; at the next frame, the sprite is shown
    // there: the track repaints the rectangles it covered before and covers now, and nothing
    // else.
    void setSprite(int lane, std::int32_t left, const PictureHolder* picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The part of a sprite's rectangle that lies on the track, in track coordinates.
    QRect visibleSpriteRect(std::int32_t left, int top, const PictureHolder* picture) const;
    // Shows every sprite moved since the last frame at its new place: a paint always draws the
    // shown places, and every change of them asks for its old and new rectangles at once, so
    // no paint, however late it comes or whatever it was asked for, clips a sprite.
    void showFrame();

    QPixmap track_;
    std::array<SpriteItem*, kLanes> sprites_{};
    QTimer* frame_ = nullptr;  // single shot, started by the first step of a frame
};

}  // namespace zandor::forms
