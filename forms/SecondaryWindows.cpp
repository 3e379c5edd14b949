// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's secondary windows, made at first use.
#include "forms/SecondaryWindows.h"

#include "forms/AcercaDe.h"
#include "forms/ComoEmpezar.h"
#include "forms/Main.h"
#include "forms/Video.h"

namespace zandor::forms {

void attachSecondaryWindows(TFMain& main, platform::DisplayService& display) {
    main.setSecondaryWindowMakers([&display] { return std::make_unique<TFVideo>(display); },
                                  [] { return std::make_unique<TFAcercaDe>(); },
                                  [] { return std::make_unique<TFComoEmpezar>(); });
}

}  // namespace zandor::forms
