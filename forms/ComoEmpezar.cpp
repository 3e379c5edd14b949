// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the How-to-start window FComoEmpezar: a help text on how the main window works, the
// studio's contacts and a Back button, on the desktop background colour.
#include "forms/ComoEmpezar.h"

#include <QLabel>
#include <QPushButton>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/FormColour.h"
#include "forms/widgets/PushButton.h"

namespace zandor::forms {

namespace {

using assets::Face;
using palette::kActiveTitleBar;
using palette::kButtonFace;
using palette::kDesktopBackground;
using palette::kLightBlue;
using palette::kWhite;

// The lowest control, the Back button, ends at 416 + 25 = 441, which leaves 4 of the 445 rows
// free; the widest text ends at 8 + 431 = 439 of 444 columns.
constexpr QSize kClientSize{444, 445};

// Builds a label without placing it: each caller passes the result on to placeCentred or
// fitWrappedLabel, which measure the text in the font set here. The parent owns the label, so
// callers must not delete it.
QLabel* makeLabel(const QString& name, const QString& text, const QFont& font, const QColor& colour,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps the line breaks and leading spaces that indent the help paragraphs; rich
    // text would collapse them.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // Works on a copy of the label's palette, so the roles other than the text colour stay as they
    // were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    return label;
}

// A one-line label sized to its text at the designed top edge, its centre where the designed
// label (at `designed`, `designedWidth` wide) had it.
void placeCentred(QLabel* label, QPoint designed, int designedWidth) {
    // The fit comes first because the position that centres the label depends on its final width.
    fitLabelToText(label);
    label->move(label->x(), designed.y());
    centreOnDesigned(label, designed.x(), designedWidth);
}

// A label that breaks its text into lines at word boundaries within `width`, its height following
// the text.
void fitWrappedLabel(QLabel* label, QPoint topLeft, int width) {
    // Wrapping, margin and indent are set before the height is asked for, since heightForWidth
    // counts the lines they produce.
    label->setWordWrap(true);
    label->setMargin(0);
    label->setIndent(0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height is not capped. Label1 starts at 88 and may use 273 rows, to 361, just before
    // Label2 at 362; a longer text would run into it.
    label->setGeometry(topLeft.x(), topLeft.y(), width, label->heightForWidth(width));
}

}  // namespace

// The line breaks here only separate paragraphs, and six spaces indent each one; breaks within a
// paragraph come from fitWrappedLabel. Any change of wording can change the height, which must
// stay within kHelpHeight.
QString TFComoEmpezar::helpText() {
    // One paragraph per part of the main window, each indented like the first line.
    return QStringLiteral(
        "      \"Zandor\" is a horse race left to pure chance: bet on it or not, whenever you "
        "wish.\n"
        "      At the bottom of the main window is the race \"MODE\": \"Wihout Bets\" or "
        "\"With Bets\".\n"
        "      Only in the \"WITH BETS\" mode is the \"BET\" field active, where you choose the "
        "cash you bet, together with the \"Horse to bet\" choice among the 10 horses; beside "
        "them, \"Total Cash\" shows the money you have left to bet.\n"
        "      The \"ACTIONS\" panel starts the race and restarts it once it has finished: "
        "pressing Start starts the race, and the \"RESTART\" button stays disabled until the "
        "race finishes. Only in \"WITHOUT BETS\" mode can a race be restarted before it "
        "finishes; in both modes it can be restarted once it has finished.\n"
        "      At the top of the main window are the panels that keep you informed: \"SCORE\", "
        "how many times each horse has won since a new game was started; \"WINNER\", which "
        "horse won the race; and the date and time of the game in progress.\n"
        "      At the very top of the window are the menus: a command that starts a new game, "
        "resetting the cash won and each horse's wins and bringing all the horses back to the "
        "start line, also reached with \"Ctrl + N\"; \"EXIT\", which does just what its name "
        "says; \"OPTIONS\", holding \"Video\", which changes the screen resolution for a better "
        "game experience; and \"Help\", holding \"About\", with information on the author, the "
        "game's version and more, and \"How to Start?\", which is this very window.");
}

QString TFComoEmpezar::contactText() {
    return QStringLiteral(
        "      Write to us at quimbo@example.com or quimbodesign@example.org with your questions "
        "about the game, your offers of money or your criticism. We answer every letter, "
        "the ones with money first.");
}

// Each child is created with this window as its parent, so Qt deletes them together with it.
TFComoEmpezar::TFComoEmpezar(QWidget* parent)
    : FormWindow(QStringLiteral("How to Start...?"), kClientSize, false, parent) {
    setObjectName(QStringLiteral("FComoEmpezar"));
    setFormColour(this, kDesktopBackground);
    const QFont windowFont = assets::font(Face::MsSansSerif, 11, false);
    setFont(windowFont);

    LTitulo = makeLabel(QStringLiteral("LTitulo"), QStringLiteral("Zandor 2004"),
                        assets::font(Face::ComicSansMs, 35, true), kWhite, this);
    // The designed centre is about 64 + 309 / 2 = 218, whatever width the font in use gives the
    // title.
    placeCentred(LTitulo, {64, 0}, 309);

    LComoEmpezar = makeLabel(QStringLiteral("LComoEmpezar"), QStringLiteral("How to Start...?"),
                             assets::font(Face::ComicSansMs, 21, true), kActiveTitleBar, this);
    placeCentred(LComoEmpezar, {136, 48}, 176);

    Label1 = makeLabel(QStringLiteral("Label1"), helpText(), windowFont, kLightBlue, this);
    fitWrappedLabel(Label1, {8, 88}, kHelpWidth);

    Label2 = makeLabel(QStringLiteral("Label2"), contactText(), windowFont, kLightBlue, this);
    // With its full 39 rows this paragraph ends at 362 + 39 = 401, 15 rows above the button.
    fitWrappedLabel(Label2, {8, 362}, kContactWidth);

    Button1 =
        makeButton(QStringLiteral("Button1"), QStringLiteral("Back"), {184, 416, 89, 25},
                   EnterKey::NoDefaultButton, this, assets::font(Face::MsSansSerif, 11, true));
    // Buttons show the system's button face, not the window's blue.
    QPalette face = Button1->palette();
    face.setColor(QPalette::Button, kButtonFace);
    Button1->setPalette(face);
    connect(Button1, &QPushButton::clicked, this, &TFComoEmpezar::Button1Click);
    // Qt remembers this focus until the window is shown and activated, so the space bar can press
    // Back at once.
    Button1->setFocus();
}

void TFComoEmpezar::Button1Click() {
    // Sends the same close event as the title bar's close box, so both ways out take one path.
    close();
}

}  // namespace zandor::forms
