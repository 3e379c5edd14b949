// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the small pieces the windows are built from: access keys, the application title,
// the error box's text, the radio group's layout, centring labels, the track's clipping and what
// the self-sizing label tells a screen reader.
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "assets/Fonts.h"
#include "forms/widgets/AccessKeys.h"
#include "forms/widgets/AutoLabel.h"
#include "forms/widgets/MessageBoxes.h"
#include "forms/widgets/RaceTrack.h"
#include "forms/widgets/RadioGroup.h"
#include "tests/support/AccessibleEventLog.h"

using namespace zandor::forms;

// Checks the small form helpers and widgets one at a time, each test building what it needs as
// locals so that no state passes between them. Qt Test runs the private slots, and a slot whose
// name ends in _data fills a table from which its partner runs once per row. The partner reads the
// row back with QFETCH, so the column names and types in the two must agree. The text and position
// helpers are compared by return value, while the widgets are driven by calls or clicks and then
// judged by their signals, accessible names, geometry or painted pixels.
class WidgetsTest : public QObject {
    Q_OBJECT
  private slots:
    void accessKeysTakeTheFirstFreeLetterOrDigit_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("menu bar") << QStringList{"Game", "Options", "Help"}
                                  << QStringList{"&Game", "&Options", "&Help"};
        QTest::newRow("help menu")
            << QStringList{"About...", "How to start"} << QStringList{"&About...", "&How to start"};
        // Captions are served in list order and each takes its first letter still free. Save takes
        // S, Start finds S gone and takes t, and Stop finds both gone and takes o.
        QTest::newRow("clash moves on")
            << QStringList{"Save", "Start", "Stop"} << QStringList{"&Save", "S&tart", "St&op"};
        QTest::newRow("case does not matter")
            << QStringList{"exit", "Edit"} << QStringList{"&exit", "E&dit"};
        QTest::newRow("skips signs and digits count")
            << QStringList{"...", "1 more", "- x"} << QStringList{"...", "&1 more", "- &x"};
        // A literal ampersand is doubled so that Qt draws it instead of reading it as a key
        // marker; the marker for R is added besides.
        QTest::newRow("ampersand stays text") << QStringList{"R&D"} << QStringList{"&R&&D"};
        // The third caption finds both a and b in use and comes back unmarked instead of sharing a
        // key.
        QTest::newRow("all taken")
            << QStringList{"ab", "ba", "ab"} << QStringList{"&ab", "&ba", "ab"};
    }
    void accessKeysTakeTheFirstFreeLetterOrDigit() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(withAccessKeys(captions), marked);
    }

    // The expected name is the caption, a colon and the text; with no caption it is the text
    // alone, and with empty text the caption alone. The count is 1 when the text differs from the
    // one before, otherwise 0.
    void aLabelTellsAScreenReaderOnlyOfRealChanges_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("spellsNumber");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("nameChanges");
        QTest::addColumn<QString>("name");
        const QString three = QString::fromUtf8("Horse n\u00B03");
        const QString ten = QString::fromUtf8("Horse n\u00B010");
        QTest::newRow("the clock's date again") << "Date" << false << "22/12/2026"
                                                << "22/12/2026" << 0 << "Date: 22/12/2026";
        QTest::newRow("the next day") << "Date" << false << "22/12/2026"
                                      << "23/12/2026" << 1 << "Date: 23/12/2026";
        QTest::newRow("uncaptioned, same text") << "" << false << "Bets"
                                                << "Bets" << 0 << "Bets";
        QTest::newRow("uncaptioned, new text") << "" << false << "Bets"
                                               << "Cash" << 1 << "Cash";
        // The spoken name differs from the text on screen: the n and degree sign are replaced by
        // "number ", so the reader says "Horse number 3" while the label still shows the short
        // form.
        QTest::newRow("winner named")
            << "Winner" << true << "" << three << 1 << "Winner: Horse number 3";
        QTest::newRow("two-digit winner")
            << "Winner" << true << "" << ten << 1 << "Winner: Horse number 10";
        QTest::newRow("winner cleared") << "Winner" << true << three << "" << 1 << "Winner";
        QTest::newRow("same winner again")
            << "Winner" << true << three << three << 0 << "Winner: Horse number 3";
    }
    void aLabelTellsAScreenReaderOnlyOfRealChanges() {
        QFETCH(QString, caption);
        QFETCH(bool, spellsNumber);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, nameChanges);
        QFETCH(QString, name);
        // The parent is declared before the label so that it is destroyed after it. The other way
        // round, the parent would delete a child that lives on the stack.
        QWidget parent;
        AutoLabel label(QStringLiteral("L"), before, {0, 0}, parent.font(),
                        AutoLabel::Background::Transparent, &parent);
        if (!caption.isEmpty()) label.setReaderCaption(caption);
        if (spellsNumber)
            label.setReaderSpelling(QString::fromUtf8("n\u00B0"), QStringLiteral("number "));
        const QSize sizeBefore = label.size();

        // The log starts only after the caption and spelling are set, so that name changes from
        // the setup are not counted with those of setLabelText.
        zandor::test::AccessibleEventLog log;
        label.setLabelText(after);
        QCOMPARE(log.count(QAccessible::NameChanged, &label), nameChanges);
        QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), name);
        // The label shows the text as written and fits it.
        QCOMPARE(label.text(), after);
        if (before == after) QCOMPARE(label.size(), sizeBefore);
        // The size follows the text as shown, not the longer spelling given to the reader, and
        // must hold for empty text too.
        QCOMPARE(label.size(), label.fontMetrics().size(Qt::TextSingleLine, after));
    }

    // The title is the file name up to its first dot, with its first character kept as it is and
    // the rest lowered. GameOne.Final.exe therefore gives Gameone, and zANDOR gives zandor with
    // its small z. A name that starts with a dot leaves nothing.
    void theApplicationTitleComesFromTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("example") << "C:/Games/GameOne.Final.exe"
                                 << "Gameone";
        QTest::newRow("installed") << "/usr/games/Zandor"
                                   << "Zandor";
        QTest::newRow("lower case") << "/opt/zANDOR"
                                    << "zandor";
        QTest::newRow("no folder") << "HORSES.exe"
                                   << "Horses";
        QTest::newRow("leading dot") << "/tmp/.hidden"
                                     << "";
        QTest::newRow("non-latin") << QString::fromUtf8("/x/ÉQUIDÉ") << QString::fromUtf8("Équidé");
    }
    void theApplicationTitleComesFromTheExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(applicationTitleFor(path), title);
    }

    // The test is whether the last character's code is higher than that of the full stop, 46. The
    // digit 7 is 55 and gets one; the quote is 39 and the blank 32, so they do not. A closing full
    // stop is not doubled, and an empty message stays empty.
    void theErrorBoxAddsAFullStopAfterAHigherCharacter_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "'x' is not a valid integer value"
                                << "'x' is not a valid integer value.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("quote is lower") << "said 'x'"
                                        << "said 'x'";
        QTest::newRow("digit is higher") << "code 7"
                                         << "code 7.";
        QTest::newRow("blank is lower") << "end "
                                        << "end ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void theErrorBoxAddsAFullStopAfterAHigherCharacter() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }

    void aCentredLabelKeepsTheDesignedCentreWithinItsColumn_data() {
        QTest::addColumn<int>("designedLeft");
        QTest::addColumn<int>("designedWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lowestCentre");  // 0, 0: no column
        QTest::addColumn<int>("highestCentre");
        QTest::addColumn<int>("left");
        // The designed centre is 64 + 309 / 2 = 218.5; taking off half of 101, 50.5, gives 168.
        QTest::newRow("narrower, whole pixel") << 64 << 309 << 101 << 0 << 0 << 168;
        QTest::newRow("a half pixel rounds left") << 0 << 11 << 4 << 0 << 0 << 3;
        // The centre 0.5 less 2 is -1.5, which must become -2. Rounding is towards the left, not
        // towards zero as integer division in C++ would do.
        QTest::newRow("wider, left of zero") << 0 << 1 << 4 << 0 << 0 << -2;
        // The designed centre 5 lies below the column's 202, so it is raised to 202, and 202 - 5 =
        // 197. The next row does the reverse: 450 is lowered to 211, giving 206.
        QTest::newRow("held up to the column") << 0 << 10 << 10 << 202 << 211 << 197;
        QTest::newRow("held down to the column") << 400 << 100 << 10 << 202 << 211 << 206;
        // The centre is raised to 202, and 202 - 2.5 = 199.5 would round left to 199. That puts
        // the real centre at 201.5, outside the column, so 200 is expected.
        QTest::newRow("rounding never leaves the column") << 0 << 0 << 5 << 202 << 211 << 200;
    }
    void aCentredLabelKeepsTheDesignedCentreWithinItsColumn() {
        QFETCH(int, designedLeft);
        QFETCH(int, designedWidth);
        QFETCH(int, width);
        QFETCH(int, lowestCentre);
        QFETCH(int, highestCentre);
        QFETCH(int, left);
        // Two zeros in a row select the overload without limits, so a row cannot describe a column
        // that really runs from 0 to 0.
        const int got =
            lowestCentre == 0 && highestCentre == 0
                ? centredLeft(designedLeft, designedWidth, width)
                : centredLeft(designedLeft, designedWidth, width, lowestCentre, highestCentre);
        QCOMPARE(got, left);
    }

    // The rectangles are relative to the group, not to its parent. Each item starts at x 8 and is
    // 10 narrower than the group, so 121 gives 111, and each begins where the one above ends: 14 +
    // 23 = 37.
    void theRadioGroupStacksItsItemsInOneColumn_data() {
        QTest::addColumn<QRect>("group");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<QRect>>("rects");
        // (64 - 13 - 5) / 2 = 23 high, the first at 13 + 1.
        QTest::newRow("two items, no height left over")
            << QRect(8, 17, 121, 64) << QStringList{"a", "b"}
            << QList<QRect>{{8, 14, 111, 23}, {8, 37, 111, 23}};
        // The Video dialog's group: (137 - 13 - 5) / 3 = 39 high; the 2 rows left over are
        // shared above and below, so the first starts one row lower.
        QTest::newRow("three items, two rows left over")
            << QRect(48, 40, 177, 137) << QStringList{"800 x 600", "1024 x 768", "1152 x 864"}
            << QList<QRect>{{8, 15, 167, 39}, {8, 54, 167, 39}, {8, 93, 167, 39}};
    }
    void theRadioGroupStacksItsItemsInOneColumn() {
        QFETCH(QRect, group);
        QFETCH(QStringList, items);
        QFETCH(QList<QRect>, rects);
        const QFont font = zandor::assets::font(zandor::assets::Face::MsSansSerif, 11, false);
        RadioGroup g(QStringLiteral("G"), group, items, font, nullptr);
        QCOMPARE(g.geometry(), group);
        QCOMPARE(g.count(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QRadioButton* item = g.item(i);
            // QVERIFY leaves the test on failure, so the lines below never use a null item.
            QVERIFY(item != nullptr);
            QCOMPARE(item->parentWidget(), &g);
            QCOMPARE(item->objectName(), QStringLiteral("G%1").arg(i));
            QCOMPARE(item->text(), items[i]);
            QCOMPARE(item->geometry(), rects[i]);
        }
    }

    // The signal count stays at 1 throughout: the first click moves the choice, the second does
    // not, setItemIndex is silent, and the last click lands on an item already chosen from code.
    void theRadioGroupReportsOnlyMovesAndKeepsItsChoice() {
        const QFont font = zandor::assets::font(zandor::assets::Face::MsSansSerif, 11, false);
        RadioGroup group(QStringLiteral("G"), {8, 17, 121, 64}, {"a", "b"}, font, nullptr);
        QCOMPARE(group.itemIndex(), -1);
        QCOMPARE(group.item(0)->focusPolicy(), Qt::ClickFocus);  // no tab stop while none is chosen
        QSignalSpy clicked(&group, &RadioGroup::itemClicked);
        group.item(1)->click();
        group.item(1)->click();  // the selected item again: no move
        QCOMPARE(clicked.count(), 1);
        // The chosen item becomes reachable with Tab, where before the choice item 0 took focus by
        // click only.
        QCOMPARE(group.item(1)->focusPolicy(), Qt::StrongFocus);
        group.setItemIndex(0);  // from code: no click
        QCOMPARE(group.itemIndex(), 0);
        group.item(0)->click();
        QCOMPARE(clicked.count(), 1);
    }

    // -1 is a valid index and clears the choice. Other indexes outside 0 to 2 are ignored, so item
    // 1 stays chosen; 3, equal to the count, is the nearest such case.
    void theRadioGroupRefusesItemsThatDoNotExist_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        // Item 1 of three is chosen first.
        QTest::newRow("another item") << 2 << 2;
        QTest::newRow("none") << -1 << -1;
        QTest::newRow("past the last item") << 3 << 1;
        QTest::newRow("far past the last item") << 7 << 1;
        QTest::newRow("below none") << -2 << 1;
    }
    void theRadioGroupRefusesItemsThatDoNotExist() {
        QFETCH(int, index);
        QFETCH(int, expected);
        const QFont font = zandor::assets::font(zandor::assets::Face::MsSansSerif, 11, false);
        RadioGroup group(QStringLiteral("G"), {8, 17, 121, 90}, {"a", "b", "c"}, font, nullptr);
        QSignalSpy clicked(&group, &RadioGroup::itemClicked);
        group.setItemIndex(1);
        group.setItemIndex(index);
        QCOMPARE(group.itemIndex(), expected);
        // The buttons are counted as well as the index read, since the two could disagree: one
        // must be checked, or none after -1.
        int checked = 0;
        for (int i = 0; i < group.count(); ++i) checked += group.item(i)->isChecked() ? 1 : 0;
        QCOMPARE(checked, expected == -1 ? 0 : 1);
        if (index < 0 || index >= group.count()) QCOMPARE(group.item(index), nullptr);
        QCOMPARE(clicked.count(), 0);  // a choice from code is no click
    }

    void aSpriteIsDrawnWithoutItsWhiteAndClippedAtTheWindowsEdge() {
        QImage trackPicture(795, 361, QImage::Format_RGB32);
        trackPicture.fill(Qt::yellow);
        QImage frame(64, 33, QImage::Format_RGB32);
        frame.fill(Qt::white);
        // One black row in a white frame lets the same sprite show both what is drawn and what is
        // left out.
        for (int x = 0; x < 64; ++x) frame.setPixel(x, 10, qRgb(0, 0, 0));
        // The window outlives the track, its child on the stack, and the holder outlives the track
        // that is given its address.
        QWidget window;
        window.resize(792, 546);
        PictureHolder holder(QStringLiteral("Cab1"), frame, nullptr);
        RaceTrack track(QStringLiteral("Pista"), trackPicture, {-3, 73, 795, 361},
                        {74, 111, 147, 183, 219, 255, 292, 328, 364, 400}, &holder, &window);
        // Far past the edge and at the ends of the 32-bit range: nothing to draw, no overflow.
        for (std::int32_t left : {760, 791, 792, 100000, 2147483647, -2147483647 - 1})
            track.setSprite(1, left, &holder);
        // The sprite spans window x 740 to 803, but the window ends at 791, so its last 12 columns
        // must be cut off.
        track.setSprite(1, 740, &holder);
        QTRY_COMPARE(track.sprite(1)->shownLeft(), 740);  // shown at the next frame
        const QImage shot = track.grab().toImage();
        // Turns window coordinates into the track's own: lane 1 starts at 74, the black row is 10
        // further down, and the track's top is at 73, giving 11. Across, the track starts at -3,
        // so window x 740 is column 743.
        const int row = 74 + 10 - 73;
        QCOMPARE(QColor(shot.pixel(742, row)), QColor(Qt::yellow));      // left of the sprite
        QCOMPARE(QColor(shot.pixel(743, row)), QColor(Qt::black));       // window x 740
        QCOMPARE(QColor(shot.pixel(794, row)), QColor(Qt::black));       // window x 791, the edge
        QCOMPARE(QColor(shot.pixel(760, row + 1)), QColor(Qt::yellow));  // white left out
        QCOMPARE(QColor(shot.pixel(760, row - 1)), QColor(Qt::yellow));
    }
};

// Supplies main with a QApplication, which the widgets above need. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(WidgetsTest)
#include "test_widgets.moc"
