// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the main window.
#include "forms/Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "assets/Pictures.h"
#include "forms/widgets/AccessKeys.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/BevelPanel.h"
#include "forms/widgets/FormColour.h"
#include "forms/widgets/FormWindow.h"
#include "forms/widgets/MenuShortcutsFirst.h"
#include "forms/widgets/MessageBoxes.h"
#include "forms/widgets/PushButton.h"
#include "forms/widgets/RaceTrack.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/ReaderNotice.h"
#include "forms/widgets/StakeBox.h"
#include "forms/windowing/TopLevel.h"
#include "platform/TaskbarCaption.h"

namespace zandor::forms {
namespace {

using assets::Face;
using Bg = AutoLabel::Background;

using palette::kButtonFace;
using palette::kDarkGreen;
using palette::kDesktopBackground;
using palette::kLime;
using palette::kSkyBlue;
using palette::kWhite;

constexpr int kStakeLength = 4;
constexpr int kClockInterval = 1000;
constexpr QRect kTrackGeometry{-3, 73, 795, 361};
constexpr std::array<int, game::kLanes> kSpriteTops{74,  111, 147, 183, 219,
                                                    255, 292, 328, 364, 400};

// A font of the layout: the designed face, its character height and weight.
struct DesignedFont {
    Face face;
    int pixelHeight;
    bool bold;
    QFont font() const { return assets::font(face, pixelHeight, bold); }
};
constexpr DesignedFont kWindowFont{Face::MsSansSerif, 11, false};
constexpr DesignedFont kTitleFont{Face::ComicSansMs, 19, true};
constexpr DesignedFont kPanelFont{Face::MsSansSerif, 13, true};
constexpr DesignedFont kWinnerFont{Face::Verdana, 19, true};

QFont windowFont() {
    return kWindowFont.font();
}

// A label in one of the layout's fonts, its text standing on the designed line: the baseline
// lies the designed face's ascent under the label's top, where the substitute's own ascent
// would put it a pixel or more higher or lower (four higher for the titles, which would then
// rise over their panels' top edges).
AutoLabel* makeLabel(const QString& name, const QString& text, QPoint topLeft,
                     const DesignedFont& font, Bg background, QWidget* parent) {
    auto* label = new AutoLabel(name, text, topLeft, font.font(), background, parent);
    label->setBaseline(assets::designedAscent(font.face, font.pixelHeight));
    return label;
}

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TFMain::TFMain(game::TimeOfDay* clock, game::RandomGenerator* random)
    : ownClock_(clock ? nullptr : std::make_unique<game::SystemTimeOfDay>()),
      ownRandom_(random ? nullptr : std::make_unique<game::TwisterRandom>()),
      rules_(*this, clock ? *clock : *ownClock_, random ? *random : *ownRandom_),
      clockFormats_(platform::clockFormatsFor(QLocale::system())) {
    // Once the horses are off the track the step timers rest: idle, only the judge and the clock
    // wake the program.
    rules_.letStepTimersRest(&steadyClock_);
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Zandor"));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("FMainClient"));
    client_->setFixedSize(kClientSize);
    client_->setFont(windowFont());
    setFormColour(client_, kDarkGreen);
    setCentralWidget(client_);

    buildPictureLayer();
    buildBetsPanel();
    buildActionsPanel();
    buildModePanel();
    buildScorePanel();
    buildTimers();
    buildMenu();
    setTabOrderAndFocus();

    // The owner of the secondary windows and the message boxes; its inside holds the menu bar.
    const QSize inside(kClientSize.width(), kClientSize.height() + Menu->sizeHint().height());
    adoptTopLevel(this, TopLevelRole::mainWindow(inside));
    // The controls the rules own take their start-up states from the rules' state.
    for (auto id : {game::ControlId::BtnCorrer, game::ControlId::BtnRestart,
                    game::ControlId::RGModo, game::ControlId::EApuesta, game::ControlId::ECaballo})
        controlChanged(id);
    rules_.addListener(this);
    FormCreate();
}

TFMain::~TFMain() {
    rules_.removeListener(this);
}

void TFMain::setSecondaryWindows(FormWindow* video, FormWindow* about, FormWindow* howToStart) {
    video_ = SecondaryWindow{video, nullptr, nullptr};
    about_ = SecondaryWindow{about, nullptr, nullptr};
    howToStart_ = SecondaryWindow{howToStart, nullptr, nullptr};
}

void TFMain::setSecondaryWindowMakers(WindowMaker video, WindowMaker about,
                                      WindowMaker howToStart) {
    video_ = SecondaryWindow{nullptr, nullptr, std::move(video)};
    about_ = SecondaryWindow{nullptr, nullptr, std::move(about)};
    howToStart_ = SecondaryWindow{nullptr, nullptr, std::move(howToStart)};
}

FormWindow* TFMain::windowOf(SecondaryWindow& secondary) {
    if (secondary.window == nullptr && secondary.make) {
        secondary.made = secondary.make();
        secondary.window = secondary.made.get();
        secondary.make = nullptr;
    }
    return secondary.window;
}

void TFMain::buildPictureLayer() {
    Cab1 = new PictureHolder(QStringLiteral("Cab1"), assets::gallopFrame(1), client_);
    Cab2 = new PictureHolder(QStringLiteral("Cab2"), assets::gallopFrame(2), client_);

    Label3 = new QLabel(QStringLiteral("Quimbo Design \u00A9 2004"), client_);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(642, 530, 141, 13);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Its text on the designed line too: the designed ascent under its top.
    Label3->setContentsMargins(
        0,
        std::max(0, assets::designedAscent(kWindowFont.face, kWindowFont.pixelHeight) -
                        Label3->fontMetrics().ascent()),
        0, 0);
    QPalette sky = Label3->palette();
    sky.setColor(QPalette::WindowText, kSkyBlue);
    Label3->setPalette(sky);

    Pista = new RaceTrack(QStringLiteral("Pista"), assets::track(), kTrackGeometry, kSpriteTops,
                          Cab1, client_);
    Pista->setAccessibleName(QStringLiteral("Race track"));
    Pista->setAccessibleDescription(
        QStringLiteral("Ten lanes, one horse in each, running from the left to the finish line"));
}

void TFMain::buildBetsPanel() {
    PApuestas =
        new BevelPanel(QStringLiteral("PApuestas"), {152, 442, 457, 87}, kButtonFace, client_);
    Apuestas = makeLabel(QStringLiteral("Apuestas"), QStringLiteral("Bets"), {216, -5}, kTitleFont,
                         Bg::Transparent, PApuestas);

    PTotalEfectivo =
        new BevelPanel(QStringLiteral("PTotalEfectivo"), {8, 24, 113, 57}, kButtonFace, PApuestas);
    LTotal = makeLabel(QStringLiteral("LTotal"), QStringLiteral("10000"), {46, 33}, kPanelFont,
                       Bg::Transparent, PTotalEfectivo);
    LTotal->setReaderCaption(QStringLiteral("Total Cash"));
    ruleLabels_[game::LabelId::LTotal] = LTotal;
    LTotalEfectivo = makeLabel(QStringLiteral("LTotalEfectivo"), QStringLiteral("Total Cash"),
                               {8, 10}, kPanelFont, Bg::Opaque, PTotalEfectivo);
    LPesos = makeLabel(QStringLiteral("LPesos"), QStringLiteral("$"), {30, 33}, kPanelFont,
                       Bg::Transparent, PTotalEfectivo);

    PApuesta1 =
        new BevelPanel(QStringLiteral("PApuesta1"), {124, 24, 185, 57}, kButtonFace, PApuestas);
    LApuestaInfo = makeLabel(QStringLiteral("LApuestaInfo"), QStringLiteral("Bet"), {80, 2},
                             kPanelFont, Bg::Opaque, PApuesta1);
    EApuesta = new StakeBox(QStringLiteral("EApuesta"), {56, 20, 73, 21}, kStakeLength, PApuesta1);
    EApuesta->setAccessibleName(QStringLiteral("Bet"));
    LApuestaInfo->setBuddy(EApuesta);  // screen readers find the box's label through it
    EApuesta->setKeyFilter(&game::MainRules::EApuestaKeyPress);
    connect(EApuesta, &QLineEdit::textChanged, this, [this](const QString& text) {
        runHandler([&] { rules_.SetApuestaText(text.toStdString()); });
    });
    ruleControls_[game::ControlId::EApuesta] = {EApuesta, &TFMain::showStakeText};

    PCaballoApostar = new BevelPanel(QStringLiteral("PCaballoApostar"), {312, 24, 137, 57},
                                     kButtonFace, PApuestas);
    LCaballoInfo = makeLabel(QStringLiteral("LCaballoInfo"), QString::fromUtf8("Horse N°"), {6, 33},
                             kPanelFont, Bg::Opaque, PCaballoApostar);
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Horse to Bet"), {11, 2},
                       kPanelFont, Bg::Opaque, PCaballoApostar);
    ECaballo = new QComboBox(PCaballoApostar);
    ECaballo->setObjectName(QStringLiteral("ECaballo"));
    ECaballo->setGeometry(88, 28, 41, 21);
    ECaballo->setEditable(true);
    // No length limit of its own: the largest the box allows, not Qt's 32767.
    ECaballo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    ECaballo->setInsertPolicy(QComboBox::NoInsert);  // typed text never becomes a list item
    ECaballo->setMaxVisibleItems(8);
    for (int lane = 1; lane <= game::kLanes; ++lane) ECaballo->addItem(QString::number(lane));
    ECaballo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ECaballo->setCurrentIndex(-1);
    ECaballo->setAccessibleName(QStringLiteral("Horse to Bet"));
    ECaballo->lineEdit()->setAccessibleName(QStringLiteral("Horse to Bet"));
    Label1->setBuddy(ECaballo);
    auto reportHorse = [this] {
        runHandler([&] {
            rules_.SetCaballo(ECaballo->currentText().toStdString(), ECaballo->currentIndex());
        });
    };
    connect(ECaballo, &QComboBox::editTextChanged, this, reportHorse);
    connect(ECaballo, &QComboBox::currentIndexChanged, this, reportHorse);
    ruleControls_[game::ControlId::ECaballo] = {ECaballo, &TFMain::showHorse};
}

void TFMain::buildActionsPanel() {
    PAcciones =
        new BevelPanel(QStringLiteral("PAcciones"), {616, 442, 169, 87}, kButtonFace, client_);
    Acciones = makeLabel(QStringLiteral("Acciones"), QStringLiteral("Actions"), {46, -5},
                         kTitleFont, Bg::Transparent, PAcciones);
    BtnCorrer = makeButton(QStringLiteral("BtnCorrer"), QStringLiteral("&Start"), {16, 40, 65, 33},
                           EnterKey::PressesFocusedButton, PAcciones);
    BtnRestart = makeButton(QStringLiteral("BtnRestart"), QStringLiteral("&Restart"),
                            {88, 40, 65, 33}, EnterKey::PressesFocusedButton, PAcciones);
    connect(BtnCorrer, &QPushButton::clicked, this, [this] { BtnCorrerClick(); });
    connect(BtnRestart, &QPushButton::clicked, this, [this] { BtnRestartClick(); });
    ruleControls_[game::ControlId::BtnCorrer] = {BtnCorrer, nullptr};
    ruleControls_[game::ControlId::BtnRestart] = {BtnRestart, nullptr};
}

void TFMain::buildModePanel() {
    PModo = new BevelPanel(QStringLiteral("PModo"), {8, 442, 137, 87}, kButtonFace, client_);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Mode"), {46, -5}, kTitleFont,
                       Bg::Transparent, PModo);
    RGModo = new RadioGroup(QStringLiteral("RGModo"), {8, 17, 121, 64},
                            {QStringLiteral("Without Bets"), QStringLiteral("With Bets")},
                            windowFont(), PModo);
    RGModo->setItemIndex(game::kModeWithoutBets);
    RGModo->setAccessibleName(QStringLiteral("Mode"));
    connect(RGModo, &RadioGroup::itemClicked, this, [this](int item) { RGModoClick(item); });
    ruleControls_[game::ControlId::RGModo] = {RGModo, &TFMain::showModeItem};
}

void TFMain::buildScorePanel() {
    PPuntuaciones =
        new BevelPanel(QStringLiteral("PPuntuaciones"), {8, 6, 681, 62}, kButtonFace, client_);
    LPuntuaciones = makeLabel(QStringLiteral("LPuntuaciones"), QStringLiteral("Score"), {24, -7},
                              kTitleFont, Bg::Transparent, PPuntuaciones);
    LPCaballos = new BevelPanel(QStringLiteral("LPCaballos"), {168, 4, 281, 53}, kDesktopBackground,
                                PPuntuaciones);
    // Two rows of five: odd horses above, even below; the counts of 9 and 10 stand further right.
    auto namePlace = [](int lane) { return QPoint(16 + 48 * ((lane - 1) / 2), lane % 2 ? 6 : 32); };
    for (int lane = 1; lane <= game::kLanes; ++lane) {
        LC[lane - 1] = makeLabel(QStringLiteral("LC%1").arg(lane), QStringLiteral("C%1:").arg(lane),
                                 namePlace(lane), kPanelFont, Bg::Opaque, LPCaballos);
        LC[lane - 1]->setColour(kWhite);
    }
    for (int lane = 1; lane <= game::kLanes; ++lane) {
        QPoint place = namePlace(lane) + QPoint(lane >= 9 ? 32 : 24, 0);
        LPC[lane - 1] = makeLabel(QStringLiteral("LPC%1").arg(lane), QStringLiteral("0"), place,
                                  kPanelFont, Bg::Opaque, LPCaballos);
        LPC[lane - 1]->setColour(kLime);
        ruleLabels_[game::scoreLabel(lane)] = LPC[lane - 1];
    }

    PDia = new BevelPanel(QStringLiteral("PDia"), {16, 20, 129, 37}, kButtonFace, PPuntuaciones);
    Dia = makeLabel(QStringLiteral("Dia"), QStringLiteral("00/00/2004"), {41, 4}, kWindowFont,
                    Bg::Opaque, PDia);
    Hora = makeLabel(QStringLiteral("Hora"), QStringLiteral("HH:MM:SS"), {40, 20}, kWindowFont,
                     Bg::Opaque, PDia);

    PGanador =
        new BevelPanel(QStringLiteral("PGanador"), {475, 4, 185, 53}, kButtonFace, PPuntuaciones);
    LGanadorInfo = makeLabel(QStringLiteral("LGanadorInfo"), QStringLiteral("Winner"), {56, 0},
                             kWinnerFont, Bg::Transparent, PGanador);
    LGanador = makeLabel(QStringLiteral("LGanador"), QString(), {40, 24}, kWinnerFont,
                         Bg::Transparent, PGanador);
    ruleLabels_[game::LabelId::LGanador] = LGanador;

    for (int lane = 1; lane <= game::kLanes; ++lane)
        LPC[lane - 1]->setReaderCaption(QStringLiteral("Wins of horse %1").arg(lane));
    Dia->setReaderCaption(QStringLiteral("Date"));
    Hora->setReaderCaption(QStringLiteral("Time"));
    LGanador->setReaderCaption(QStringLiteral("Winner"));
    // "Horse n°3" is read "Horse number 3", not "Horse n degree 3".
    LGanador->setReaderSpelling(QString::fromUtf8("n\u00B0"), QStringLiteral("number "));
    // Speaks the winner, and in betting mode the new cash, at the judge's tick that names him.
    winnerNotice_ = new ReaderNotice(QStringLiteral("WinnerNotice"), PGanador);
}

void TFMain::buildTimers() {
    const game::MainState& s = rules_.state();
    for (int lane = 1; lane <= game::kLanes; ++lane) {
        QTimer* t = new QTimer(this);
        t->setObjectName(QStringLiteral("T%1").arg(lane));
        t->setTimerType(Qt::PreciseTimer);
        t->setInterval(s.T[lane - 1].interval);
        connect(t, &QTimer::timeout, this, [this, lane] { StepTimer(lane); });
        T[lane - 1] = t;
        ruleTimers_[game::stepTimer(lane)] = t;
    }
    TWinner = new QTimer(this);
    TWinner->setObjectName(QStringLiteral("TWinner"));
    TWinner->setTimerType(Qt::PreciseTimer);
    TWinner->setInterval(s.TWinner.interval);
    connect(TWinner, &QTimer::timeout, this, [this] { TWinnerTimer(); });
    ruleTimers_[game::TimerId::TWinner] = TWinner;

    THora = new QTimer(this);
    THora->setObjectName(QStringLiteral("THora"));
    THora->setTimerType(Qt::PreciseTimer);
    connect(THora, &QTimer::timeout, this, [this] { THoraTimer(); });
    THora->start(kClockInterval);  // runs from the window's creation; ticks once the loop runs
}

void TFMain::buildMenu() {
    Menu = menuBar();
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->setNativeMenuBar(false);

    const QStringList bar =
        withAccessKeys({QStringLiteral("Game"), QStringLiteral("Options"), QStringLiteral("Help")});
    const QStringList game = withAccessKeys({QStringLiteral("New"), QStringLiteral("Exit")});
    const QStringList options = withAccessKeys({QStringLiteral("Video")});
    const QStringList help =
        withAccessKeys({QStringLiteral("About..."), QStringLiteral("How to start")});

    auto addItem = [this](QMenu* menu, const QString& name, const QString& caption,
                          const QKeySequence& key, void (TFMain::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };

    Juego1 = Menu->addMenu(bar[0]);
    Juego1->setObjectName(QStringLiteral("Juego1"));
    Juego1->setAccessibleName(QStringLiteral("Game"));
    Nuevo1 = addItem(Juego1, QStringLiteral("Nuevo1"), game[0], QKeySequence(Qt::CTRL | Qt::Key_N),
                     &TFMain::Nuevo1Click);
    Salir1 = addItem(Juego1, QStringLiteral("Salir1"), game[1], QKeySequence(Qt::CTRL | Qt::Key_S),
                     &TFMain::Salir1Click);
    Opciones1 = Menu->addMenu(bar[1]);
    Opciones1->setObjectName(QStringLiteral("Opciones1"));
    Opciones1->setAccessibleName(QStringLiteral("Options"));
    Video1 = addItem(Opciones1, QStringLiteral("Video1"), options[0],
                     QKeySequence(Qt::CTRL | Qt::Key_V), &TFMain::Video1Click);
    Ayuda1 = Menu->addMenu(bar[2]);
    Ayuda1->setObjectName(QStringLiteral("Ayuda1"));
    Ayuda1->setAccessibleName(QStringLiteral("Help"));
    Acercade1 = addItem(Ayuda1, QStringLiteral("Acercade1"), help[0], QKeySequence(Qt::Key_F2),
                        &TFMain::Acercade1Click);
    Comoempezar1 = addItem(Ayuda1, QStringLiteral("Comoempezar1"), help[1],
                           QKeySequence(Qt::Key_F1), &TFMain::Comoempezar1Click);

    // A focused box must not take the menu's keys (Ctrl+V would paste instead of opening Video).
    qApp->installEventFilter(
        new MenuShortcutsFirst(this, {Nuevo1, Salir1, Video1, Acercade1, Comoempezar1}, this));
}

std::array<QWidget*, 5> TFMain::tabOrder() const {
    return {EApuesta, ECaballo, BtnCorrer, BtnRestart, RGModo};
}

void TFMain::setTabOrderAndFocus() {
    // Each control follows the one before it; the mode group takes its place through its items,
    // one after the other.
    QWidget* previous = nullptr;
    auto follow = [this, &previous](QWidget* stop) {
        if (previous != nullptr) setTabOrder(previous, stop);
        previous = stop;
    };
    for (QWidget* control : tabOrder()) {
        if (control != RGModo) {
            follow(control);
            continue;
        }
        for (int i = 0; i < RGModo->count(); ++i) follow(RGModo->item(i));
    }
    BtnCorrer->setFocus();
}

// ---- Handlers --------------------------------------------------------------------------------

void TFMain::FormCreate() {
    rules_.FormCreate();
}

void TFMain::BtnCorrerClick() {
    runHandler([this] { rules_.BtnCorrerClick(); });
}

void TFMain::BtnRestartClick() {
    runHandler([this] { rules_.BtnRestartClick(); });
}

void TFMain::RGModoClick(int item) {
    runHandler([this, item] { rules_.SelectModo(item); });
}

void TFMain::StepTimer(int lane) {
    runHandler([this, lane] { rules_.StepTimer(lane); });
}

void TFMain::TWinnerTimer() {
    runHandler([this] { rules_.TWinnerTimer(); });
}

void TFMain::THoraTimer() {
    // Two readings of the clock, the time first: across midnight the time may still show the
    // old day's last second while the date shows the new day.
    Hora->setLabelText(platform::formatClockTime(clockFormats_, QTime::currentTime()));
    Dia->setLabelText(platform::formatClockDate(clockFormats_, QDate::currentDate()));
}

void TFMain::Nuevo1Click() {
    runHandler([this] { rules_.Nuevo1Click(); });
}

void TFMain::Salir1Click() {
    runHandler([this] { rules_.Salir1Click(); });
}

void TFMain::Video1Click() {
    if (FormWindow* w = windowOf(video_)) w->showModal();
}

void TFMain::Acercade1Click() {
    if (FormWindow* w = windowOf(about_)) w->showModal();
}

void TFMain::Comoempezar1Click() {
    if (FormWindow* w = windowOf(howToStart_)) w->showModal();
}

// ---- Events ----------------------------------------------------------------------------------

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || shownBefore_) return;
    shownBefore_ = true;
    // The taskbar button shows the application title; the title bar keeps "Zandor".
    platform::setTaskbarCaption(this, applicationTitle());
}

void TFMain::closeEvent(QCloseEvent* event) {
    // The close box ends the program as Exit does: no question, nothing saved.
    event->accept();
    Salir1Click();
}

void TFMain::keyPressEvent(QKeyEvent* event) {
    // S and R click Start and Restart while the focus is on a button or on the mode group, as
    // Alt+S and Alt+R do everywhere; the boxes take the letters as text and never pass them here.
    QWidget* focus = focusWidget();
    const bool onButtonOrGroup = qobject_cast<QPushButton*>(focus) != nullptr ||
                                 (focus != nullptr && focus->parentWidget() == RGModo);
    const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (onButtonOrGroup && mods == Qt::NoModifier) {
        QPushButton* target = event->key() == Qt::Key_S   ? BtnCorrer
                              : event->key() == Qt::Key_R ? BtnRestart
                                                          : nullptr;
        if (target != nullptr) {
            if (target->isEnabled()) target->click();
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

bool TFMain::focusNextPrevChild(bool next) {
    // Tab from a disabled control that kept the focus goes on from that control's place in the
    // tab order, to the next enabled control; with none enabled the focus stays put.
    if (parkedAt_.isNull() || focusWidget() != client_)
        return QMainWindow::focusNextPrevChild(next);
    const auto order = tabOrder();
    const auto n = int(order.size());
    const auto from = int(std::find(order.begin(), order.end(), parkedAt_.data()) - order.begin());
    for (int step = 1; step <= n; ++step) {
        QWidget* control = order[std::size_t((from + (next ? step : -step) + 2 * n) % n)];
        if (control->isEnabled() && control->isVisible()) {
            parkedAt_ = nullptr;
            focusTarget(control)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void TFMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        clockFormats_ = platform::clockFormatsFor(QLocale::system());
    QMainWindow::changeEvent(event);
}

// ---- Shell -----------------------------------------------------------------------------------

void TFMain::showMessage(std::string_view text) {
    showMessageBox(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TFMain::terminate() {
    emit terminationRequested();
}

// ---- Showing the rules' state ----------------------------------------------------------------

const PictureHolder* TFMain::pictureOf(game::Frame frame) const {
    return frame == game::Frame::Cab1 ? Cab1 : Cab2;
}

void TFMain::spriteChanged(int lane, const game::Sprite&) {
    const game::Sprite& now = rules_.state().C[lane - 1];
    Pista->setSprite(lane, now.left, pictureOf(now.frame));
}

void TFMain::labelChanged(game::LabelId id) {
    ruleLabels_[id]->setLabelText(fromStd(rules_.state().label(id)));
}

QWidget* TFMain::focusTarget(QWidget* control) const {
    if (control == RGModo) {
        // The group takes the focus on its selected item.
        QWidget* item = RGModo->item(RGModo->itemIndex());
        return item != nullptr ? item : RGModo->item(0);
    }
    return control;
}

void TFMain::setControlEnabled(QWidget* control, bool enabled) {
    if (!enabled && control->isEnabled()) {
        // Qt would hand the focus of a control it disables to the next one, so the second press
        // of a held Enter would click Restart after Start. The disabled control keeps the focus
        // instead, as the player sees it: the window holds it and keys press nothing until the
        // player clicks or tabs.
        QWidget* focus = focusWidget();
        if (focus != nullptr && (focus == control || control->isAncestorOf(focus))) {
            parkedAt_ = control;
            client_->setFocus(Qt::OtherFocusReason);
        }
    }
    control->setEnabled(enabled);
    // Enabled again while it still keeps the focus: it has it as before.
    if (enabled && parkedAt_ == control && focusWidget() == client_) {
        parkedAt_ = nullptr;
        focusTarget(control)->setFocus(Qt::OtherFocusReason);
    }
}

void TFMain::controlChanged(game::ControlId id) {
    const game::MainState& s = rules_.state();
    const RuleControl& control = ruleControls_[id];
    if (control.showContent == nullptr) {
        setControlEnabled(control.widget, s.enabled(id));
        return;
    }
    // Showing the rules' value is no input: the control's own signals stay quiet meanwhile.
    const QSignalBlocker block(control.widget);
    setControlEnabled(control.widget, s.enabled(id));
    (this->*control.showContent)(s);
}

void TFMain::showModeItem(const game::MainState& s) {
    RGModo->setItemIndex(s.RGModoItem);
}

void TFMain::showStakeText(const game::MainState& s) {
    if (EApuesta->text() != fromStd(s.EApuestaText)) EApuesta->setText(fromStd(s.EApuestaText));
}

void TFMain::showHorse(const game::MainState& s) {
    if (ECaballo->currentIndex() != s.ECaballoItem) ECaballo->setCurrentIndex(s.ECaballoItem);
    if (ECaballo->currentText() != fromStd(s.ECaballoText))
        ECaballo->setEditText(fromStd(s.ECaballoText));
}

void TFMain::runTimersOn(const game::SteadyClock& clock, game::StateListener& listener) {
    rules_.letStepTimersRest(&clock);
    rules_.addListener(&listener);
}

void TFMain::timerChanged(game::TimerId id) {
    // Every notice starts the period afresh. A timer that does not run is stopped, not started:
    // one of interval 0 (a started QTimer of 0 ms would fire on every pass of the event loop)
    // and a resting step timer.
    const game::TimerState& t = rules_.state().timer(id);
    QTimer* timer = ruleTimers_[id];
    timer->setInterval(t.interval);
    if (rules_.state().timerRuns(id))
        timer->start();
    else
        timer->stop();
}

void TFMain::winnerNamed(int) {
    // The notice comes after the settlement and the new texts of its tick, so the cash label
    // shows the new cash.
    QString text = LGanador->accessibleName();
    if (rules_.state().RGModoItem == game::kModeWithBets)
        text += QStringLiteral(". ") + LTotal->accessibleName();
    winnerNotice_->announce(text);
}

}  // namespace zandor::forms
