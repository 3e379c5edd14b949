// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the resolution dialog FVideo: its choice, what OK, Apply, Cancel and the close box
// request, its keys and focus, and its layout to the pixel.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "assets/Fonts.h"
#include "forms/Video.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/FakeDisplayService.h"

using zandor::assets::Face;
using zandor::forms::TFVideo;
using zandor::test::FakeDisplayService;
using zandor::test::hasFont;
using zandor::test::whileShownModally;

using Sizes = QList<QSize>;

namespace {

// Keeps the order and the repeats, so applying the same size twice yields two entries. The window
// in each request is dropped here; requestNamesTheDialogsWindow checks it.
Sizes requested(const FakeDisplayService& display) {
    Sizes sizes;
    for (const auto& request : display.requests) {
        sizes << QSize(request.width, request.height);
    }
    return sizes;
}

// Translates the names used in the tables into the dialog's buttons. An unknown name gives
// nullptr, which the callers use without a check, so a new row must keep to these names.
QAbstractButton* control(TFVideo& w, const QString& name) {
    if (name == "OK") {
        return w.Button1;
    }
    if (name == "Cancel") {
        return w.Cancelar;
    }
    if (name == "Apply") {
        return w.Aplicar;
    }
    // The index follows the five characters of "item ", so "item 1" gives item 1.
    if (name.startsWith("item ")) {
        return w.RGResoluciones->item(name.mid(5).toInt());
    }
    return nullptr;
}

// Plays one action of the player on the open dialog: a button's click or the close box.
void act(TFVideo& w, const QString& action) {
    // Closes the window as its title bar would, through the close event and without touching any
    // button.
    if (action == "close box") {
        w.close();
    } else if (action.startsWith("choose ")) {
        // The index follows the seven characters of "choose ": "choose 2" clicks the third item. A
        // real mouse click is used, so the choice is made the way a player makes it.
        QTest::mouseClick(w.RGResoluciones->item(action.mid(7).toInt()), Qt::LeftButton);
    } else {
        QTest::mouseClick(control(w, action), Qt::LeftButton);
    }
}

}  // namespace

// Each test creates its own FakeDisplayService and then the dialog that refers to it, in that
// order, so the service outlives the dialog. The tests judge the dialog by the requests recorded
// there and by whether it is still open.
class TestVideoDialog : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { zandor::assets::registerFonts(); }

    void firstOpeningHasNoChoiceAndFocusOnOk();
    void buttonsRequestAndClose_data();
    void buttonsRequestAndClose();
    void requestNamesTheDialogsWindow();
    void choiceSurvivesReopening();
    void enterAndSpaceClickTheFocusedButton_data();
    void enterAndSpaceClickTheFocusedButton();
    void escapeDoesNothing();
    void tabSkipsTheGroupUntilASizeIsChosen();

    void layoutIsAsDesigned_data();
    void layoutIsAsDesigned();
    void eachSizeIsRequestedAsItsItemNamesIt();
    void componentsAreCreatedInOrder();
};

void TestVideoDialog::firstOpeningHasNoChoiceAndFocusOnOk() {
    FakeDisplayService display;
    TFVideo w(display);
    // -1 stands for no choice, so each item must be unchecked as well.
    QCOMPARE(w.RGResoluciones->itemIndex(), -1);
    for (int i = 0; i < w.RGResoluciones->count(); ++i) {
        QVERIFY(!w.RGResoluciones->item(i)->isChecked());
    }
    QWidget* focused = nullptr;
    whileShownModally(w, [&]() {
        if (QTest::qWaitForWindowActive(&w)) {
            focused = QApplication::focusWidget();
        }
    });
    QCOMPARE(focused, w.Button1);
    // Opening the dialog and giving OK the focus must not choose a size by themselves, and closing
    // it without a button must not request one.
    QCOMPARE(w.RGResoluciones->itemIndex(), -1);
    QVERIFY(display.requests.empty());
}

void TestVideoDialog::buttonsRequestAndClose_data() {
    // Played from first to last by act(), so a size must be chosen before the button that is to
    // request it.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<Sizes>("expected");
    QTest::addColumn<bool>("staysOpen");

    QTest::newRow("OK with 800 x 600")
        << QStringList{"choose 0", "OK"} << Sizes{{800, 600}} << false;
    QTest::newRow("OK with 1152 x 864")
        << QStringList{"choose 2", "OK"} << Sizes{{1152, 864}} << false;
    QTest::newRow("OK without a choice") << QStringList{"OK"} << Sizes{} << false;
    QTest::newRow("Apply with 1024 x 768")
        << QStringList{"choose 1", "Apply"} << Sizes{{1024, 768}} << true;
    QTest::newRow("Apply without a choice") << QStringList{"Apply"} << Sizes{} << true;
    QTest::newRow("Apply twice requests twice")
        << QStringList{"choose 1", "Apply", "Apply"} << Sizes{{1024, 768}, {1024, 768}} << true;
    QTest::newRow("Apply, another size, Apply")
        << QStringList{"choose 0", "Apply", "choose 2", "Apply"} << Sizes{{800, 600}, {1152, 864}}
        << true;
    // Cancel does not take back an earlier Apply: the one request stays and no second one follows
    // to restore the old size.
    QTest::newRow("Apply then Cancel keeps the applied size")
        << QStringList{"choose 1", "Apply", "Cancel"} << Sizes{{1024, 768}} << false;
    QTest::newRow("Cancel with a choice") << QStringList{"choose 2", "Cancel"} << Sizes{} << false;
    QTest::newRow("close box does what Cancel does")
        << QStringList{"choose 2", "close box"} << Sizes{} << false;
}

void TestVideoDialog::buttonsRequestAndClose() {
    QFETCH(QStringList, actions);
    QFETCH(Sizes, expected);
    QFETCH(bool, staysOpen);
    FakeDisplayService display;
    TFVideo w(display);
    bool openAfter = false;
    // Not a value itemIndex() gives for any choice or for none, so the comparison at the end fails
    // if the body did not run.
    int index = -2;
    whileShownModally(w, [&]() {
        for (const QString& action : actions) {
            act(w, action);
        }
        openAfter = w.isVisible() && w.isShownModally();
        // Read right after the last action, to be compared with the index once the modal call has
        // ended.
        index = w.RGResoluciones->itemIndex();
    });
    QCOMPARE(requested(display), expected);
    QCOMPARE(openAfter, staysOpen);
    // Closing the dialog never changes the choice.
    QCOMPARE(w.RGResoluciones->itemIndex(), index);
}

void TestVideoDialog::requestNamesTheDialogsWindow() {
    FakeDisplayService display;
    TFVideo w(display);
    whileShownModally(w, [&]() {
        act(w, "choose 1");
        act(w, "OK");
    });
    // Must come before front(): a failing QCOMPARE leaves the test, so front() is not called on an
    // empty list.
    QCOMPARE(display.requests.size(), std::size_t{1});
    QCOMPARE(display.requests.front().window, &w);
}

// Shows the same dialog object twice. The choice lives in that object, so it would be lost if the
// dialog were created anew for each opening.
void TestVideoDialog::choiceSurvivesReopening() {
    FakeDisplayService display;
    TFVideo w(display);
    whileShownModally(w, [&]() {
        act(w, "choose 2");
        act(w, "OK");
    });
    int indexOnReopening = -2;
    bool checkedOnReopening = false;
    whileShownModally(w, [&]() {
        // Read before any action of the second opening, so it can only come from the first.
        indexOnReopening = w.RGResoluciones->itemIndex();
        checkedOnReopening = w.RGResoluciones->item(2)->isChecked();
    });
    QCOMPARE(indexOnReopening, 2);
    QVERIFY(checkedOnReopening);
    QCOMPARE(w.RGResoluciones->item(2)->text(), QStringLiteral("1152 x 864"));
}

void TestVideoDialog::enterAndSpaceClickTheFocusedButton_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<Sizes>("expected");
    QTest::addColumn<bool>("staysOpen");
    // Item 0 (800 x 600) is chosen before the key.
    QTest::newRow("Return on OK") << "OK" << int(Qt::Key_Return) << Sizes{{800, 600}} << false;
    QTest::newRow("Enter on OK") << "OK" << int(Qt::Key_Enter) << Sizes{{800, 600}} << false;
    QTest::newRow("Return on Apply") << "Apply" << int(Qt::Key_Return) << Sizes{{800, 600}} << true;
    QTest::newRow("Space on Apply") << "Apply" << int(Qt::Key_Space) << Sizes{{800, 600}} << true;
    QTest::newRow("Return on Cancel") << "Cancel" << int(Qt::Key_Return) << Sizes{} << false;
    // A chosen item is not a push button, and no button is the default one, so Return on it
    // reaches none of the three.
    QTest::newRow("Return on the chosen item presses nothing")
        << "item 0" << int(Qt::Key_Return) << Sizes{} << true;
}

void TestVideoDialog::enterAndSpaceClickTheFocusedButton() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(Sizes, expected);
    QFETCH(bool, staysOpen);
    FakeDisplayService display;
    TFVideo w(display);
    bool openAfter = false;
    whileShownModally(w, [&]() {
        act(w, "choose 0");
        QAbstractButton* target = control(w, focused);
        // Comes after the choice, because clicking an item can move the focus to it.
        target->setFocus();
        // Only the number pad's Enter carries the keypad modifier.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        openAfter = w.isVisible();
    });
    QCOMPARE(requested(display), expected);
    QCOMPARE(openAfter, staysOpen);
}

void TestVideoDialog::escapeDoesNothing() {
    FakeDisplayService display;
    TFVideo w(display);
    bool openAfter = false;
    whileShownModally(w, [&]() {
        act(w, "choose 1");
        // Escape is tried from every kind of control, as each could treat the key in its own way.
        // The result is read once after the loop: one closing is enough to fail.
        for (QAbstractButton* target :
             {control(w, "OK"), control(w, "Cancel"), control(w, "Apply"), control(w, "item 1")}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        }
        openAfter = w.isVisible() && w.isShownModally();
    });
    QVERIFY(openAfter);
    QVERIFY(display.requests.empty());
    QCOMPARE(w.RGResoluciones->itemIndex(), 1);
}

void TestVideoDialog::tabSkipsTheGroupUntilASizeIsChosen() {
    FakeDisplayService display;
    TFVideo w(display);
    QStringList before;
    QStringList after;
    // Presses Tab four times and notes where the focus lands each time. Radio buttons are noted by
    // their text, the other controls by their object name.
    const auto walk = [&w](QStringList& names) {
        for (int i = 0; i < 4; ++i) {
            QWidget* focused = w.focusWidget();
            QTest::keyClick(focused, Qt::Key_Tab);
            QWidget* next = w.focusWidget();
            names << (qobject_cast<QRadioButton*>(next) != nullptr
                          ? next->property("text").toString()
                          : next->objectName());
        }
    };
    whileShownModally(w, [&]() {
        // Inside the lambda a failure returns only from the lambda; the lists then stay empty and
        // the comparisons at the end fail too.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Button1->setFocus();
        walk(before);
        act(w, "choose 1");
        // Both walks must start from OK, and choosing an item may have moved the focus.
        w.Button1->setFocus();
        walk(after);
    });
    // Without a choice the circle has three stops, so the fourth step is back at Cancel. With one,
    // the chosen item is the fourth stop and the walk ends on OK; the other two sizes are not
    // visited.
    QCOMPARE(before, (QStringList{"Cancelar", "Aplicar", "Button1", "Cancelar"}));
    QCOMPARE(after, (QStringList{"Cancelar", "Aplicar", "1024 x 768", "Button1"}));
}

void TestVideoDialog::layoutIsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");  // an empty size: sized to its one-line text
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    const int sans = int(Face::MsSansSerif);
    QTest::newRow("LPuntuaciones") << "LPuntuaciones" << QRect(88, 3, 0, 0) << "Resolution"
                                   << int(Face::ComicSansMs) << 19 << true;
    // The empty text is a real expectation here: the group must have no title.
    QTest::newRow("RGResoluciones")
        << "RGResoluciones" << QRect(48, 40, 177, 137) << "" << sans << 11 << false;
    // The three buttons are 75 wide and start 80 apart, at 16, 96 and 176, which leaves 5 pixels
    // between them.
    QTest::newRow("Button1") << "Button1" << QRect(16, 200, 75, 25) << "OK" << sans << 11 << false;
    QTest::newRow("Cancelar") << "Cancelar" << QRect(96, 200, 75, 25) << "Cancel" << sans << 11
                              << false;
    QTest::newRow("Aplicar") << "Aplicar" << QRect(176, 200, 75, 25) << "Apply" << sans << 11
                             << false;
}

void TestVideoDialog::layoutIsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(int, face);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    FakeDisplayService display;
    TFVideo w(display);
    auto* widget = w.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget(), &w);
    QVERIFY(hasFont(widget, static_cast<Face>(face), pixelHeight, bold));
    // Only the heading has an empty size in its row. It gets the size of its text, while its
    // corner stays as given.
    if (rect.isEmpty()) {
        const QSize textSize = widget->fontMetrics().size(Qt::TextSingleLine, text);
        rect.setSize(textSize);
    }
    QCOMPARE(widget->geometry(), rect);
    // Each kind of widget keeps its text in a different property, so the type decides which one is
    // compared.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        QVERIFY(!label->autoFillBackground());
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(group->title(), text);
    }
}

// Takes the expected sizes from the item texts, not from a table, so an item whose text and
// requested size differ is caught.
void TestVideoDialog::eachSizeIsRequestedAsItsItemNamesIt() {
    FakeDisplayService display;
    TFVideo w(display);
    QCOMPARE(w.RGResoluciones->count(), 3);
    Sizes named;
    whileShownModally(w, [&]() {
        for (int i = 0; i < w.RGResoluciones->count(); ++i) {
            QRadioButton* item = w.RGResoluciones->item(i);
            QCOMPARE(item->parentWidget(), w.RGResoluciones);
            QVERIFY(hasFont(item, Face::MsSansSerif, 11, false));
            // Stacked in one column, each item right under the one before, inside the group.
            QVERIFY(w.RGResoluciones->rect().contains(item->geometry()));
            if (i > 0) {
                const QRect above = w.RGResoluciones->item(i - 1)->geometry();
                QCOMPARE(item->x(), above.x());
                QCOMPARE(item->width(), above.width());
                // bottom() is the last row an item covers, so the next one starts exactly one row
                // later, with neither gap nor overlap.
                QCOMPARE(item->y(), above.bottom() + 1);
            }
            // "1024 x 768" splits into "1024" and "768"; a text written in another form fails the
            // size check that follows.
            const QStringList wh = item->text().split(QStringLiteral(" x "));
            QCOMPARE(wh.size(), 2);
            named << QSize(wh[0].toInt(), wh[1].toInt());
            act(w, QStringLiteral("choose %1").arg(i));
            // Apply leaves the dialog open, so the loop can go on to the next item; OK would close
            // it at the first.
            act(w, "Apply");
        }
    });
    QCOMPARE(requested(display), named);
    // Three different sizes, from the smallest up.
    QVERIFY(named[0].width() < named[1].width() && named[1].width() < named[2].width());
}

void TestVideoDialog::componentsAreCreatedInOrder() {
    FakeDisplayService display;
    TFVideo w(display);
    QCOMPARE(zandor::test::childNames(&w),
             (QStringList{"LPuntuaciones", "RGResoluciones", "Button1", "Cancelar", "Aplicar"}));
}

QTEST_MAIN(TestVideoDialog)
#include "test_video_dialog.moc"
