// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the About and How-to-start windows (layout, texts, keys) and the frames of the
// three secondary windows.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "assets/Fonts.h"
#include "assets/Palette.h"
#include "assets/Pictures.h"
#include "forms/AcercaDe.h"
#include "forms/ComoEmpezar.h"
#include "forms/Video.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/FakeDisplayService.h"

using zandor::assets::Face;
using zandor::forms::FormWindow;
using zandor::forms::TFAcercaDe;
using zandor::forms::TFComoEmpezar;
using zandor::forms::TFVideo;
using zandor::test::FakeDisplayService;
using zandor::test::hasFont;
using zandor::test::whileShownModally;

namespace {

constexpr QColor kWhite{255, 255, 255};

// The three secondary windows, as the program creates them.
struct Windows {
    // Members are built in declaration order and destroyed in reverse, so this must stand before
    // video: the dialog's constructor takes it by reference, and it has to outlive the dialog.
    FakeDisplayService display;
    TFVideo video{display};
    TFAcercaDe about;
    TFComoEmpezar howTo;

    // Falls back to howTo for every name but the first two, so a misspelled name in a table is not
    // caught here; the frames test catches it by comparing objectName() first. The pointer belongs
    // to this struct and is valid only while the struct lives.
    FormWindow* byName(const QString& name) {
        if (name == "FVideo") {
            return &video;
        }
        if (name == "FAcercaDe") {
            return &about;
        }
        return &howTo;
    }
};

// Gives twice the centre so that half pixels stay whole numbers: a label at x 64 and 309 wide
// gives 2 * 64 + 309 = 437, which is a centre of 218.5. Limits compared with it must be doubled
// too.
int centreTwice(const QWidget* w) {
    return 2 * w->x() + w->width();
}

// Reads the palette role a QLabel draws its text with. A button uses ButtonText instead, so the
// button branch of howToLayoutIsAsDesigned reads that role itself.
QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot with a twin named _data runs once for each
// row the twin adds, with QFETCH reading the columns by name. Each test builds its own windows, so
// no state passes from one test or row to the next.
class TestInfoWindows : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this slot once, before the first test. The font checks and the text
    // measurements below count on the registered faces.
    void initTestCase() { zandor::assets::registerFonts(); }

    void framesAreFixedWithTheirCaptionsAndColours_data();
    void framesAreFixedWithTheirCaptionsAndColours();
    void componentsAreCreatedInOrder_data();
    void componentsAreCreatedInOrder();

    void aboutLabelsStandInTheirRows_data();
    void aboutLabelsStandInTheirRows();
    void aboutTextsFormOneCentredColumn();
    void aboutTextsNameTheStudioAndItsContacts_data();
    void aboutTextsNameTheStudioAndItsContacts();
    void aboutPictureIsDrawnUnscaledAtItsPlace();
    void aboutClosesOnlyByItsCloseBox();

    void howToLayoutIsAsDesigned_data();
    void howToLayoutIsAsDesigned();
    void howToTextsFitTheirHeights_data();
    void howToTextsFitTheirHeights();
    void helpTextQuotesTheMainWindowInOutlineOrder();
    void contactParagraphGivesTheAboutAddresses();
    void howToHasNoScrollBarsAndOnlyBackTakesTheFocus();
    void backHasTheFocusAndKeysPressIt_data();
    void backHasTheFocusAndKeysPressIt();
};

// One row per window. The minimize column is the only frame flag that differs: Video and About can
// be minimized, the How-to window cannot.
void TestInfoWindows::framesAreFixedWithTheirCaptionsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<QColor>("background");
    QTest::newRow("FVideo") << "FVideo"
                            << "Video" << QSize(261, 235) << true << zandor::palette::kButtonFace;
    QTest::newRow("FAcercaDe") << "FAcercaDe"
                               << "About..." << QSize(404, 302) << true << QColor(43, 108, 60);
    QTest::newRow("FComoEmpezar") << "FComoEmpezar"
                                  << "How to Start...?" << QSize(444, 445) << false
                                  << zandor::palette::kDesktopBackground;
}

void TestInfoWindows::framesAreFixedWithTheirCaptionsAndColours() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, minimize);
    QFETCH(QColor, background);
    Windows windows;
    FormWindow* w = windows.byName(name);
    // Comes first because it proves that byName() returned the window the row means; the later
    // checks would otherwise describe another window.
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->isWindow());
    QVERIFY(!w->isVisible());
    QCOMPARE(w->size(), client);
    // A minimum and a maximum equal to the size are what keep the user from resizing the window.
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    QCOMPARE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), minimize);
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(w->autoFillBackground());
    // The palette only names the colour; autoFillBackground() is what makes the widget paint it.
    // Both are needed, and the grabbed image then confirms the result.
    QCOMPARE(w->palette().color(QPalette::Window), background);
    // The background reaches the pixels: a corner no component covers shows it.
    const QImage shot = w->grab().toImage();
    QCOMPARE(shot.size(), client);
    // Pixel indexes end one short of the size, so a 261 x 235 window is sampled at (260, 234). A
    // component laid over that last corner would break this check although the background is
    // right.
    QCOMPARE(QColor(shot.pixel(client.width() - 1, client.height() - 1)), background);
}

void TestInfoWindows::componentsAreCreatedInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("components");
    QTest::newRow("FAcercaDe") << "FAcercaDe"
                               << QStringList{"LTitulo",   "LVersion",      "LFecha",
                                              "IAcercade", "LQuimboDesign", "LCopyRight",
                                              "LEmail",    "LHecho",        "Label1"};
    QTest::newRow("FComoEmpezar") << "FComoEmpezar"
                                  << QStringList{"LTitulo", "LComoEmpezar", "Label1", "Label2",
                                                 "Button1"};
}

void TestInfoWindows::componentsAreCreatedInOrder() {
    QFETCH(QString, name);
    QFETCH(QStringList, components);
    Windows windows;
    // Whole lists are compared, so a missing, additional or swapped component fails. A deliberate
    // change of the order has to be made in the table as well.
    QCOMPARE(zandor::test::childNames(windows.byName(name)), components);
}

void TestInfoWindows::aboutLabelsStandInTheirRows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("text");  // empty: a text of the studio's own, checked elsewhere
    // The face travels through the table as an int and is cast back to Face in the test.
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    // Tells whether the label fills its own rectangle or lets the window show through.
    QTest::addColumn<bool>("opaque");
    const int sans = int(Face::MsSansSerif);
    const int comic = int(Face::ComicSansMs);
    QTest::newRow("LTitulo") << "LTitulo" << 0 << "Zandor 2004" << comic << 35 << true << kWhite
                             << false;
    QTest::newRow("LVersion") << "LVersion" << 64 << "Version 1.0" << sans << 11 << false
                              << QColor(192, 220, 192) << false;
    QTest::newRow("LFecha") << "LFecha" << 48 << "13/4/2004 - 16/4/2004" << sans << 11 << false
                            << QColor(0, 255, 0) << false;
    QTest::newRow("LQuimboDesign")
        << "LQuimboDesign" << 80 << "" << comic << 21 << true << QColor(0, 255, 255) << false;
    QTest::newRow("LCopyRight") << "LCopyRight" << 288 << "" << sans << 11 << false
                                << QColor(255, 255, 0) << true;
    QTest::newRow("LEmail") << "LEmail" << 128 << "" << sans << 11 << false << kWhite << true;
    QTest::newRow("LHecho") << "LHecho" << 112 << "" << sans << 11 << false << kWhite << true;
    // Shares top 128 with LEmail: the two addresses form one row, whose horizontal placing
    // aboutTextsFormOneCentredColumn checks.
    QTest::newRow("Label1") << "Label1" << 128 << "" << sans << 11 << false << kWhite << true;
}

void TestInfoWindows::aboutLabelsStandInTheirRows() {
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(QString, text);
    QFETCH(int, face);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(bool, opaque);
    TFAcercaDe w;
    auto* label = w.findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->parentWidget(), &w);
    QCOMPARE(label->y(), top);
    // An empty text in the row means that the wording is not compared here. The label must still
    // show something, which the check after this block demands of every row.
    if (!text.isEmpty()) {
        QCOMPARE(label->text(), text);
    }
    QVERIFY(!label->text().isEmpty());
    QVERIFY(hasFont(label, static_cast<Face>(face), pixelHeight, bold));
    QCOMPARE(textColour(label), colour);
    // The dark green of the next check is expected in the palette of every label, but only the
    // opaque ones paint it.
    QCOMPARE(label->autoFillBackground(), opaque);
    QCOMPARE(label->palette().color(QPalette::Window), zandor::palette::kDarkGreen);
    // Sized to its text, on one line, inside the window.
    QCOMPARE(label->size(), label->fontMetrics().size(Qt::TextSingleLine, label->text()));
    QVERIFY(!label->wordWrap());
    QVERIFY(label->x() >= 0);
    // QRect::right() is the last covered pixel, x + width - 1, so "less than the width" still lets
    // a label end on the window's last column.
    QVERIFY(label->geometry().right() < w.width());
}

// Labels are as wide as their text, so their left edges depend on the font metrics and cannot be
// fixed numbers. The test asks instead that each centre falls between kColumnLeft and
// kColumnRight, both limits included and doubled to match centreTwice().
void TestInfoWindows::aboutTextsFormOneCentredColumn() {
    TFAcercaDe w;
    const int lowest = 2 * TFAcercaDe::kColumnLeft;
    const int highest = 2 * TFAcercaDe::kColumnRight;
    // LEmail and Label1 are left out on purpose: neither is centred alone, and they are checked as
    // a pair below.
    for (const QLabel* label :
         {w.LTitulo, w.LVersion, w.LFecha, w.LQuimboDesign, w.LCopyRight, w.LHecho}) {
        const int centre2 = centreTwice(label);
        QVERIFY2(
            centre2 >= lowest && centre2 <= highest,
            qPrintable(
                QStringLiteral("%1 is centred at %2").arg(label->objectName()).arg(centre2 / 2.0)));
    }
    // The two addresses stand side by side in one row and are centred as a pair.
    QCOMPARE(w.LEmail->y(), w.Label1->y());
    // Compares the last pixel of one with the first of the other: they may touch but not overlap.
    QVERIFY(w.LEmail->geometry().right() < w.Label1->x());
    // The pair's left edge plus the edge just past its right end is twice its middle. A pair
    // covering pixels 100 to 299 gives 100 + 299 + 1 = 400, a centre of 200.
    const int pair2 = w.LEmail->x() + w.Label1->geometry().right() + 1;
    QVERIFY2(pair2 >= lowest && pair2 <= highest,
             qPrintable(QStringLiteral("the addresses are centred at %1").arg(pair2 / 2.0)));
}

void TestInfoWindows::aboutTextsNameTheStudioAndItsContacts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    // The text must begin with a visible character, hold two registered signs and end with the
    // second.
    QTest::newRow("studio with trade-mark signs") << "LQuimboDesign"
                                                  << "^\\S.*\u00AE.*\u00AE$";
    QTest::newRow("rights line") << "LCopyRight"
                                 << "2004.*[Rr]ights reserved";
    // Anchored at both ends, so the label may hold the bare address only, with no prefix or blank
    // around it. That matters to contactParagraphGivesTheAboutAddresses, which looks for the
    // label's whole text inside the paragraph.
    QTest::newRow("first address") << "LEmail"
                                   << "^[a-z0-9.]+@example\\.(com|org)$";
    QTest::newRow("second address") << "Label1"
                                    << "^[a-z0-9.]+@example\\.(com|org)$";
#if defined(Q_OS_WIN)
    // The expected platform is chosen at compile time: Windows builds must name Windows, and all
    // others Linux.
    QTest::newRow("made with") << "LHecho"
                               << "C\\+\\+.*Qt.*Windows";
#else
    QTest::newRow("made with") << "LHecho"
                               << "C\\+\\+.*Qt.*Linux";
#endif
}

void TestInfoWindows::aboutTextsNameTheStudioAndItsContacts() {
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    TFAcercaDe w;
    auto* label = w.findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    // hasMatch() accepts a match anywhere in the text, so a pattern without anchors, such as the
    // one for the rights line, allows other words around it.
    QVERIFY2(QRegularExpression(pattern).match(label->text()).hasMatch(),
             qPrintable(label->text()));
    // The studio's name in the rights line is the one shown in the heading, signs aside.
    QString studio = w.LQuimboDesign->text();
    // The signs are taken out on both sides before comparing, so the two labels may place them
    // differently. What is left, blanks included, must appear unbroken in the rights line.
    studio.remove(QChar(0x00AE));
    // text() returns a copy, so remove() leaves the label itself unchanged.
    QVERIFY(w.LCopyRight->text().remove(QChar(0x00AE)).contains(studio));
    QVERIFY(w.LEmail->text() != w.Label1->text());
}

void TestInfoWindows::aboutPictureIsDrawnUnscaledAtItsPlace() {
    TFAcercaDe w;
    const QImage& picture = zandor::assets::aboutPicture();
    // The picture is as wide as the window, 404 pixels, and its 109 rows fill the window's rows
    // 144 to 252.
    QCOMPARE(picture.size(), QSize(404, 109));
    QCOMPARE(w.IAcercade->parentWidget(), &w);
    QCOMPARE(w.IAcercade->geometry(), QRect(0, 144, 404, 109));
    QVERIFY(!w.IAcercade->hasScaledContents());
    const QImage shot = w.grab().toImage();
    // Two opposite corners and two inner points are compared, each moved down by 144 rows to get
    // from picture to window coordinates. A scaled or shifted picture would generally show other
    // pixels there.
    for (const QPoint p : {QPoint(0, 0), QPoint(403, 108), QPoint(200, 50), QPoint(10, 100)}) {
        QCOMPARE(QColor(shot.pixel(p + QPoint(0, 144))), QColor(picture.pixel(p)));
    }
}

void TestInfoWindows::aboutClosesOnlyByItsCloseBox() {
    TFAcercaDe w;
    // With no button of any kind in the window, there is nothing for Return, Enter or Space to
    // press.
    QVERIFY(w.findChildren<QAbstractButton*>().isEmpty());
    // Both flags start at the value that fails, so the test cannot pass if the body below does not
    // run.
    bool openAfterKeys = false;
    bool openAfterClose = true;
    // The body only records what it sees, and the checks follow the call: a failing QVERIFY inside
    // a lambda would return from the lambda alone and let the test go on.
    whileShownModally(w, [&]() {
        for (const auto key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QTest::keyClick(&w, key);
        }
        // Taken after all four keys and before close(), so one key that closes the window is
        // enough to fail.
        openAfterKeys = w.isVisible() && w.isShownModally();
        w.close();
        openAfterClose = w.isVisible();
    });
    QVERIFY(openAfterKeys);
    QVERIFY(!openAfterClose);
}

void TestInfoWindows::howToLayoutIsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");  // height 0: follows the text; width 0 too: one line
    // For a one-line label: the designed width, whose centre its own centre keeps within half a
    // pixel; 0 keeps the left edge.
    QTest::addColumn<int>("designedWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    const int sans = int(Face::MsSansSerif);
    const int comic = int(Face::ComicSansMs);
    const QColor lightBlue(57, 175, 215);
    QTest::newRow("LTitulo") << "LTitulo" << QRect(64, 0, 0, 0) << 309 << "Zandor 2004" << comic
                             << 35 << true << kWhite;
    QTest::newRow("LComoEmpezar") << "LComoEmpezar" << QRect(136, 48, 0, 0) << 176
                                  << "How to Start...?" << comic << 21 << true
                                  << zandor::palette::kActiveTitleBar;
    // The width is given and the height left at 0, so the test works out the height by wrapping
    // the text at 431 pixels. Label2 is handled the same way at 407.
    QTest::newRow("Label1") << "Label1" << QRect(8, 88, 431, 0) << 0 << TFComoEmpezar::helpText()
                            << sans << 11 << false << lightBlue;
    QTest::newRow("Label2") << "Label2" << QRect(8, 362, 407, 0) << 0
                            << TFComoEmpezar::contactText() << sans << 11 << false << lightBlue;
    // The only row with a complete rectangle: the button's size does not follow its text.
    QTest::newRow("Button1") << "Button1" << QRect(184, 416, 89, 25) << 0 << "Back" << sans << 11
                             << true << zandor::palette::kWindowText;
}

void TestInfoWindows::howToLayoutIsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(int, designedWidth);
    QFETCH(QString, text);
    QFETCH(int, face);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    TFComoEmpezar w;
    auto* widget = w.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget(), &w);
    QVERIFY(hasFont(widget, static_cast<Face>(face), pixelHeight, bold));
    const QFontMetrics metrics = widget->fontMetrics();
    // Fills in what the row left open before the geometry is compared. Button1 takes neither
    // branch and is compared as it stands.
    if (rect.width() == 0) {
        rect.setSize(metrics.size(Qt::TextSingleLine, text));
        if (designedWidth > 0) {
            // For LTitulo this is 2 * 64 + 309 = 437. A title 300 pixels wide at x 68 gives 436
            // and passes, since a difference of 1 between doubled centres is half a pixel.
            const int designedCentre2 = 2 * rect.x() + designedWidth;
            QVERIFY(std::abs(centreTwice(widget) - designedCentre2) <= 1);
            // The centre has been accepted, so the left edge is taken from the widget; the
            // comparison below then tests only the top and the size.
            rect.moveLeft(widget->x());
        }
    } else if (rect.height() == 0) {
        // The 100000 is only ample room downwards, so that the width alone decides where lines
        // break.
        rect.setHeight(
            metrics.boundingRect(QRect(0, 0, rect.width(), 100000), Qt::TextWordWrap, text)
                .height());
    }
    QCOMPARE(widget->geometry(), rect);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(textColour(label), colour);
        QVERIFY(!label->autoFillBackground());
        // With plain text, Qt shows the string as it is and does not try to recognise markup in
        // it.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->palette().color(QPalette::ButtonText), colour);
        // A default or auto-default button could be pressed by Enter without the player having
        // moved to it, and Qt may draw it differently.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // The face shows the system's button face, as Video's buttons do, not the window's blue.
        QCOMPARE(button->palette().color(QPalette::Button), zandor::palette::kButtonFace);
        // Grabs what the style really paints, since the palette alone does not show it. The sample
        // is 6 pixels in from the left at half height, (6, 12) on this 89 x 25 button.
        const QImage look = button->grab().toImage();
        const QColor left(look.pixel(6, look.height() / 2));
        // The style shades the face from that colour: warm grey, never blue.
        QVERIFY2(left.blue() <= left.red() && left.red() - left.blue() <= 24,
                 qPrintable(left.name()));
    }
}

void TestInfoWindows::howToTextsFitTheirHeights_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The most lines the text may wrap to: at the 13 pixels per line measured below, 21 lines are
    // 273 pixels and 3 lines are 39.
    QTest::addColumn<int>("lines");
    QTest::newRow("help text") << TFComoEmpezar::helpText() << TFComoEmpezar::kHelpWidth
                               << TFComoEmpezar::kHelpHeight << 21;
    QTest::newRow("contact paragraph")
        << TFComoEmpezar::contactText() << TFComoEmpezar::kContactWidth
        << TFComoEmpezar::kContactHeight << 3;
}

// Guards the texts against growing: each must stay within the height reserved for it and within
// its number of lines. It needs no window, only the font the labels use, at the widths the form
// declares.
void TestInfoWindows::howToTextsFitTheirHeights() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, lines);
    const QFontMetrics metrics(zandor::assets::font(Face::MsSansSerif, 11, false));
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
    QVERIFY2(wrapped.height() <= height,
             qPrintable(QStringLiteral("%1 px high").arg(wrapped.height())));
    // Laid out without hinting, a line of the window font takes 13 pixels, which its rounded
    // lineSpacing() does not tell: measure one line the same way instead.
    const int lineHeight =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, "X").height();
    QVERIFY2(wrapped.height() <= lines * lineHeight,
             qPrintable(QStringLiteral("%1 lines").arg(wrapped.height() / lineHeight)));
    // A single word longer than the line cannot be wrapped and would make the rectangle wider than
    // asked.
    QVERIFY(wrapped.width() <= width);
    // A few blanks indent the first line.
    QVERIFY(QRegularExpression("^ {2,8}\\S").match(text).hasMatch());
}

// Each search starts after the previous find, so a phrase that is present but out of order fails.
// The final count closes the other side: 20 phrases allow exactly 40 quote characters, so an
// additional quotation in the help text fails until it is listed here.
void TestInfoWindows::helpTextQuotesTheMainWindowInOutlineOrder() {
    const QString text = TFComoEmpezar::helpText();
    // The main window's own texts, as they stand, in the order the help walks through them.
    const QStringList quoted{"Zandor",    "MODE",     "Wihout Bets",  "With Bets",
                             "WITH BETS", "BET",      "Horse to bet", "Total Cash",
                             "ACTIONS",   "RESTART",  "WITHOUT BETS", "SCORE",
                             "WINNER",    "Ctrl + N", "EXIT",         "OPTIONS",
                             "Video",     "Help",     "About",        "How to Start?"};
    qsizetype from = 0;
    for (const QString& phrase : quoted) {
        // The quotes belong to the search, so "BET" is not found inside "WITH BETS". The search
        // minds case, which keeps "With Bets" and "WITH BETS" apart.
        const qsizetype at = text.indexOf('"' + phrase + '"', from);
        QVERIFY2(at >= 0, qPrintable(phrase));
        // Steps over the phrase and its two quotes: "MODE" moves the start 4 + 2 = 6 characters
        // past its opening quote.
        from = at + phrase.size() + 2;
    }
    // Every quotation is one of these: the quotes pair up.
    QCOMPARE(text.count('"'), 2 * quoted.size());
    QVERIFY(text.contains("10 horses"));
}

// Compares with the labels of a real About window, not with literals, so changing an address in
// only one of the two windows fails.
void TestInfoWindows::contactParagraphGivesTheAboutAddresses() {
    const TFAcercaDe about;
    const QString text = TFComoEmpezar::contactText();
    QVERIFY(text.contains(about.LEmail->text()));
    QVERIFY(text.contains(about.Label1->text()));
}

void TestInfoWindows::howToHasNoScrollBarsAndOnlyBackTakesTheFocus() {
    TFComoEmpezar w;
    QVERIFY(w.findChildren<QAbstractScrollArea*>().isEmpty());
    QVERIFY(w.findChildren<QScrollBar*>().isEmpty());
    // findChildren() searches the whole tree below the window, so nested widgets are covered too.
    for (const QWidget* child : w.findChildren<QWidget*>()) {
        if (child != w.Button1) {
            QCOMPARE(child->focusPolicy(), Qt::NoFocus);
        }
    }
    // One empty row between the help text and the contact paragraph, and room above Back.
    QVERIFY(w.Label1->geometry().bottom() <= w.Label2->y() - 2);
    QVERIFY(w.Label2->geometry().bottom() < w.Button1->y());
}

void TestInfoWindows::backHasTheFocusAndKeysPressIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    // Escape must neither close the window nor click Back, so this row expects no clicks at all.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestInfoWindows::backHasTheFocusAndKeysPressIt() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    TFComoEmpezar w;
    // Created before the window opens, so that no click is missed.
    QSignalSpy clicked(w.Button1, &QPushButton::clicked);
    QWidget* focused = nullptr;
    bool openAfter = false;
    whileShownModally(w, [&]() {
        // QApplication reports a focus widget only for the active window, so it is read after
        // activation. If the window never becomes active, the pointer stays null and the
        // comparison below fails.
        if (QTest::qWaitForWindowActive(&w)) {
            focused = QApplication::focusWidget();
        }
        // The Enter key of the number pad arrives with the keypad modifier, Return without it; the
        // test sends each as a keyboard would.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        // The key goes straight to the button whatever has the focus, which is why the focus is
        // checked separately.
        QTest::keyClick(w.Button1, static_cast<Qt::Key>(key), modifiers);
        openAfter = w.isVisible();
    });
    QCOMPARE(focused, w.Button1);
    QCOMPARE(openAfter, !closes);
    QCOMPARE(clicked.count(), closes ? 1 : 0);
}

// Supplies main() with the application object that widgets need. The .moc include after it has to
// stay, because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestInfoWindows)
#include "test_info_windows.moc"
