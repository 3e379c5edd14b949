// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the icon files made from the 32 x 32 program icon for the desktops: copies enlarged by
// whole pixels for the icon theme, and the Windows .ico that the executable carries.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zandor::packaging {

// The largest factor and the largest .ico side accepted.
inline constexpr int kMaxFactor = 16;
inline constexpr int kMaxIcoSide = 256;

// `picture` enlarged `factor` times: every pixel becomes a factor x factor block of its own
// colour, with no smoothing, so pixel art stays crisp. Format_ARGB32 when the picture has an alpha
// channel, else Format_RGB32. A null picture or a factor outside 1 .. kMaxFactor gives a null
// image and sets *error; on success *error is cleared.
QImage scaledByWholePixels(const QImage& picture, int factor, QString* error = nullptr);

// A Windows icon file holding `picture` as one 24-bit image: the colours bottom-up in BGR order
// and a transparency mask in which only fully transparent pixels are masked (none for an opaque
// picture). A null picture or a side above kMaxIcoSide gives an empty array and sets *error; on
// success *error is cleared.
QByteArray icoFile(const QImage& picture, QString* error = nullptr);

}  // namespace zandor::packaging
