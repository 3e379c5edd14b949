// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: access keys given automatically to the captions of one menu level.
#pragma once

#include <QStringList>

namespace zandor::forms {

// Each caption, in order, takes the first of its characters that is a letter or digit and not yet
// taken on this level (case does not matter), marked with "&". A caption with no such character
// gets no mark. Ampersands already in a caption are doubled so they show as text.
QStringList withAccessKeys(const QStringList& captions);

}  // namespace zandor::forms
