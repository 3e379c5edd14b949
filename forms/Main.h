// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the main window: the track and the horses, the score, mode, bets and actions panels,
// the clock and the menu. It shows the rules' state and turns the player's input into rule calls.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "game/MainRules.h"
#include "platform/RegionalFormats.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace zandor::forms {

class AutoLabel;
class BevelPanel;
class FormWindow;
class PictureHolder;
class RaceTrack;
class RadioGroup;
class ReaderNotice;
class StakeBox;

class TFMain : public QMainWindow, private game::Shell, private game::StateListener {
    Q_OBJECT
  public:
    static constexpr QSize kClientSize{792, 546};

    // The clock and the generator seed and draw each race's intervals; null takes the system
    // clock and the program's generator.
    explicit TFMain(game::TimeOfDay* clock = nullptr, game::RandomGenerator* random = nullptr);
    ~TFMain() override;

    // The windows the menu shows modally; created after this one.
    void setSecondaryWindows(FormWindow* video, FormWindow* about, FormWindow* howToStart);
    // Makes a secondary window; this window owns what it returns.
    using WindowMaker = std::function<std::unique_ptr<FormWindow>()>;
    // The same windows, each made when the menu first shows it, so that start-up does not pay
    // for their widgets and pictures. A maker left empty gives no window.
    void setSecondaryWindowMakers(WindowMaker video, WindowMaker about, WindowMaker howToStart);

    const game::MainRules& rules() const { return rules_; }
    // For tests that run the window's timers in virtual time: `clock` takes the place of the
    // system's steady clock for the step timers' rest, and `listener` hears every notice of the
    // rules after the window has shown it, so a timer's QTimer is already switched when it hears
    // of it. Both must outlive the window.
    void runTimersOn(const game::SteadyClock& clock, game::StateListener& listener);
    QWidget* clientArea() const { return client_; }
    RaceTrack* track() const { return Pista; }

    // Components, by their names.
    PictureHolder* Cab1 = nullptr;
    PictureHolder* Cab2 = nullptr;
    QLabel* Label3 = nullptr;  // the copyright line under the track
    RaceTrack* Pista = nullptr;
    BevelPanel* PApuestas = nullptr;
    AutoLabel* Apuestas = nullptr;
    BevelPanel* PTotalEfectivo = nullptr;
    AutoLabel* LTotal = nullptr;
    AutoLabel* LTotalEfectivo = nullptr;
    AutoLabel* LPesos = nullptr;
    BevelPanel* PApuesta1 = nullptr;
    AutoLabel* LApuestaInfo = nullptr;
    StakeBox* EApuesta = nullptr;
    BevelPanel* PCaballoApostar = nullptr;
    AutoLabel* LCaballoInfo = nullptr;
    AutoLabel* Label1 = nullptr;  // "Horse to Bet", ECaballo's caption
    QComboBox* ECaballo = nullptr;
    BevelPanel* PAcciones = nullptr;
    AutoLabel* Acciones = nullptr;
    QPushButton* BtnCorrer = nullptr;
    QPushButton* BtnRestart = nullptr;
    BevelPanel* PModo = nullptr;
    AutoLabel* Label2 = nullptr;  // "Mode", PModo's title
    RadioGroup* RGModo = nullptr;
    BevelPanel* PPuntuaciones = nullptr;
    AutoLabel* LPuntuaciones = nullptr;
    BevelPanel* LPCaballos = nullptr;
    std::array<AutoLabel*, game::kLanes> LC{};
    std::array<AutoLabel*, game::kLanes> LPC{};
    BevelPanel* PDia = nullptr;
    AutoLabel* Dia = nullptr;
    AutoLabel* Hora = nullptr;
    BevelPanel* PGanador = nullptr;
    AutoLabel* LGanadorInfo = nullptr;
    AutoLabel* LGanador = nullptr;
    std::array<QTimer*, game::kLanes> T{};
    QTimer* TWinner = nullptr;
    QTimer* THora = nullptr;
    QMenuBar* Menu = nullptr;
    QMenu* Juego1 = nullptr;
    QAction* Nuevo1 = nullptr;
    QAction* Salir1 = nullptr;
    QMenu* Opciones1 = nullptr;
    QAction* Video1 = nullptr;
    QMenu* Ayuda1 = nullptr;
    QAction* Acercade1 = nullptr;
    QAction* Comoempezar1 = nullptr;

  signals:
    // Exit, Ctrl+S or the close box asked the application to terminate.
    void terminationRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Handlers, named after their component and event.
    void FormCreate();
    void BtnCorrerClick();
    void BtnRestartClick();
    void RGModoClick(int item);
    void StepTimer(int lane);
    void TWinnerTimer();
    void THoraTimer();
    void Nuevo1Click();
    void Salir1Click();
    void Video1Click();
    void Acercade1Click();
    void Comoempezar1Click();

    void buildPictureLayer();
    void buildBetsPanel();
    void buildActionsPanel();
    void buildModePanel();
    void buildScorePanel();
    void buildTimers();
    void buildMenu();
    void setTabOrderAndFocus();

    // game::Shell
    void showMessage(std::string_view text) override;
    void terminate() override;
    // game::StateListener: show what the rules changed.
    void spriteChanged(int lane, const game::Sprite& before) override;
    void labelChanged(game::LabelId id) override;
    void controlChanged(game::ControlId id) override;
    void timerChanged(game::TimerId id) override;
    void winnerNamed(int lane) override;

    // Enables or disables a control the rules own; a control disabled while it has the focus
    // keeps it (see parkedAt_).
    void setControlEnabled(QWidget* control, bool enabled);
    // The controls in the order Tab visits them; the mode group by its items.
    std::array<QWidget*, 5> tabOrder() const;
    // The widget that takes the focus for a control of the tab order.
    QWidget* focusTarget(QWidget* control) const;

    // How the window shows a control's content from the rules' state (the mode's item, a box's
    // text and item).
    void showModeItem(const game::MainState& s);
    void showStakeText(const game::MainState& s);
    void showHorse(const game::MainState& s);

    const PictureHolder* pictureOf(game::Frame frame) const;

    std::unique_ptr<game::TimeOfDay> ownClock_;
    std::unique_ptr<game::RandomGenerator> ownRandom_;
    game::SystemSteadyClock steadyClock_;  // the step timers' rest counts steps with it
    game::MainRules rules_;
    platform::ClockFormats clockFormats_;
    QWidget* client_ = nullptr;
    // A secondary window, given or made at its first showing.
    struct SecondaryWindow {
        FormWindow* window = nullptr;
        std::unique_ptr<FormWindow> made;
        WindowMaker make;
    };
    static FormWindow* windowOf(SecondaryWindow& secondary);
    SecondaryWindow video_;
    SecondaryWindow about_;
    SecondaryWindow howToStart_;
    ReaderNotice* winnerNotice_ = nullptr;
    // The window's side of the rules' ids: the widget each id names, filled as the widgets are
    // made.
    game::IdArray<game::TimerId, QTimer*> ruleTimers_;
    game::IdArray<game::LabelId, AutoLabel*> ruleLabels_;
    // A control the rules own and how its content is shown; the buttons have none to show.
    struct RuleControl {
        QWidget* widget = nullptr;
        void (TFMain::*showContent)(const game::MainState&) = nullptr;
    };
    game::IdArray<game::ControlId, RuleControl> ruleControls_;
    bool shownBefore_ = false;
    // The disabled control that keeps the focus as the player sees it, while the window's client
    // area holds the real focus so that no key reaches a control.
    QPointer<QWidget> parkedAt_;
};

}  // namespace zandor::forms
