// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: whether the main window's widgets show the rules' state. The widgets keep a copy
// of MainState (texts, enabled flags, selections, sprites, timers); this names every copy that
// differs, so a test can check it after each step.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "forms/Main.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/RaceTrack.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"

namespace zandor::test {

// The widgets that do not show the rules' state, by name ("C3's frame", "LTotal", ...); empty
// when every widget shows it. A step timer runs exactly while it is enabled with an interval
// above 0: the window stops a timer of interval 0 instead of letting Qt spin it.
inline QStringList widgetsNotShowingTheRules(const forms::TFMain& main) {
    const game::MainState& s = main.rules().state();
    const auto text = [](const std::string& t) { return QString::fromStdString(t); };
    QStringList wrong;
    const auto expect = [&wrong](bool same, const QString& what) {
        if (!same) wrong << what;
    };
    for (int k = 1; k <= game::kLanes; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const game::Sprite& c = s.C[i];
        const forms::SpriteItem* sprite = main.track()->sprite(k);
        expect(sprite->left() == c.left, QStringLiteral("C%1's place").arg(k));
        expect(sprite->picture() == (c.frame == game::Frame::Cab1 ? main.Cab1 : main.Cab2),
               QStringLiteral("C%1's frame").arg(k));
        const game::TimerState& t = s.T[i];
        expect(main.T[i]->isActive() == s.timerRuns(game::stepTimer(k)) &&
                   main.T[i]->interval() == t.interval,
               QStringLiteral("T%1").arg(k));
        expect(main.LPC[i]->text() == text(s.LPC[i]), QStringLiteral("LPC%1").arg(k));
    }
    expect(main.TWinner->isActive() == s.TWinner.enabled, QStringLiteral("TWinner"));
    expect(main.BtnCorrer->isEnabled() == s.BtnCorrerEnabled, QStringLiteral("BtnCorrer"));
    expect(main.BtnRestart->isEnabled() == s.BtnRestartEnabled, QStringLiteral("BtnRestart"));
    expect(main.RGModo->isEnabled() == s.RGModoEnabled && main.RGModo->itemIndex() == s.RGModoItem,
           QStringLiteral("RGModo"));
    expect(main.EApuesta->isEnabled() == s.EApuestaEnabled &&
               main.EApuesta->text() == text(s.EApuestaText),
           QStringLiteral("EApuesta"));
    expect(
        main.ECaballo->isEnabled() == s.ECaballoEnabled &&
            main.ECaballo->currentText() == text(s.ECaballoText) &&
            main.ECaballo->currentIndex() == s.ECaballoItem,
        QStringLiteral("ECaballo (the box: %1, '%2', item %3; the rules: %4, '%5', item %6)")
            .arg(main.ECaballo->isEnabled() ? "enabled" : "disabled", main.ECaballo->currentText())
            .arg(main.ECaballo->currentIndex())
            .arg(s.ECaballoEnabled ? "enabled" : "disabled", text(s.ECaballoText))
            .arg(s.ECaballoItem));
    expect(main.LGanador->text() == text(s.LGanador), QStringLiteral("LGanador"));
    expect(main.LTotal->text() == text(s.LTotal), QStringLiteral("LTotal"));
    return wrong;
}

}  // namespace zandor::test
