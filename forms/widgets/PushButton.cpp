// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a push button of a window at its pixel place.
#include "forms/widgets/PushButton.h"

#include "forms/widgets/ActionButton.h"

namespace zandor::forms {

QPushButton* makeButton(const QString& name, const QString& text, const QRect& geometry,
                        EnterKey enter, QWidget* parent, const std::optional<QFont>& font) {
    // Its access key clicks it at once, so keys act in the order they were pressed.
    auto* button = new ActionButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (font) button->setFont(*font);
    button->setAutoDefault(enter == EnterKey::PressesFocusedButton);
    button->setDefault(false);
    return button;
}

}  // namespace zandor::forms
