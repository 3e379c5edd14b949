// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the pictures built into the program (track, gallop frames, icon, About scene).
// Every picture is decoded once, on first use, and kept for the life of the process.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

namespace zandor::assets {

// Every picture below is QImage::Format_RGB32 (fully opaque), and so is what decodeJpeg returns.

// Decodes a JPEG with libjpeg-turbo (TurboJPEG API). Returns a null QImage and sets *error on
// failure (empty, damaged or truncated data, an unsupported colour space, or a picture larger
// than 16384 pixels on a side or 64 megapixels); on success *error is cleared.
QImage decodeJpeg(const QByteArray& jpeg, QString* error = nullptr);

// The two large pictures are decoded afresh at each call and kept by no cache: the window that
// shows one turns it into its pixmap in place (QPixmap::fromImage of the temporary), so that the
// program holds each of them once.
QImage track();                        // 795 x 361, from the built-in JPEG
const QImage& gallopFrame(int frame);  // frame 1 or 2, 64 x 33, lossless (PNG); a null image
                                       // and a warning for any other number
const QImage& iconPicture();           // 32 x 32, fully opaque
QIcon programIcon();                   // the window icon of all four windows (needs a
                                       // QGuiApplication, like every QPixmap)
QImage aboutPicture();                 // 404 x 109, from the built-in JPEG

// A sprite is drawn transparently by a colour key: the pixels whose colour equals the picture's
// bottom-left pixel (alpha ignored) are left out. The picture as ARGB32 with those pixels fully
// transparent (0) and the others as they are; a null picture gives a null image.
QImage withoutColourKey(const QImage& picture);

// The same colour key as a mask: the pixels whose colour equals the picture's
// bottom-left pixel (alpha ignored) are left out. Format_MonoLSB with the colour table
// {white, black}: bit 1 (black) where the picture is drawn, bit 0 (white) where it is left out,
// which is what QBitmap::fromImage() and QPixmap::setMask() expect. A null picture gives a
// null mask.
QImage transparentMask(const QImage& picture);

}  // namespace zandor::assets
