// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: drives the real stake box and the plain one through the same keys and pastes and
// reports the first difference. Shared by the stake box's model test and its fuzzer: the bytes of
// an input are read as a list of operations.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/widgets/StakeBox.h"
#include "tests/support/PlainStake.h"

namespace zandor::test {

// Characters worth typing or pasting into the stake box: digits, what the conversion reads
// besides digits, blanks and control characters, digits of other scripts, a letter outside
// Latin-1 and one character outside the Basic Multilingual Plane (two UTF-16 units).
inline constexpr char32_t kStakeAlphabet[] = {
    U'0',   U'1',   U'4',   U'9',   U'a',   U'F',   U'x',   U'X',   U'$',    U'+',
    U'-',   U' ',   U'.',   U'\r',  U'\n',  0x1B,   0x01,   0x16,   0x7F,    0x00A0,
    0x0660, 0x0663, 0x06F5, 0xFF11, 0x00E9, 0x4E03, 0x200B, 0xFEFF, 0x1F40E, U'7'};
inline constexpr std::size_t kStakeAlphabetSize = std::size(kStakeAlphabet);

class StakeBoxCheck {
  public:
    explicit StakeBoxCheck(forms::StakeBox& box) : box_(box) {}

    // Empties both boxes.
    void reset() {
        box_.clear();
        plain_ = plain::StakeBox{};
        step_ = 0;
    }

    // Runs the operations encoded in `data`; returns "" or a description of the first difference.
    std::string run(const std::uint8_t* data, std::size_t size) {
        std::size_t i = 0;
        auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
        while (i < size) {
            const std::uint8_t op = next();
            std::string what;
            switch (op % 12) {
                case 0:
                case 1:
                case 2: {
                    const char32_t c = kStakeAlphabet[next() % kStakeAlphabetSize];
                    what = "type U+" + hex(c);
                    typeCharacter(c);
                    break;
                }
                case 3:
                    what = "Backspace";
                    sendKey(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
                    plain_.backspace();
                    break;
                case 4:
                    what = "Delete";
                    sendKey(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
                    plain_.del();
                    break;
                case 5:
                case 6: {
                    const bool shift = (op / 12) % 2 == 1;
                    const int which = (op / 24) % 4;
                    static constexpr Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left,
                                                       Qt::Key_Right};
                    static constexpr const char* names[] = {"Home", "End", "Left", "Right"};
                    what = std::string(shift ? "Shift+" : "") + names[which];
                    sendKey(keys[which], shift ? Qt::ShiftModifier : Qt::NoModifier, QString());
                    moveThePlainCursor(which, shift);
                    break;
                }
                case 7:
                case 8: {
                    // A paste: a length, then the characters; now and then a long one.
                    const std::uint8_t n = next();
                    std::u16string text;
                    const std::size_t length = n >= 250 ? 5000 + n : n % 12;
                    const std::uint8_t pick = n >= 250 ? next() : 0;
                    for (std::size_t k = 0; k < length; ++k) {
                        const std::uint8_t c = n >= 250 ? pick : next();
                        appendUtf16(text, kStakeAlphabet[c % kStakeAlphabetSize]);
                    }
                    what = "paste of " + std::to_string(text.size()) + " units";
                    paste(text);
                    break;
                }
                case 9: {
                    // Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z type control characters, which the filter
                    // drops like any other non-digit.
                    static constexpr Qt::Key keys[] = {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_Z};
                    const int which = (op / 12) % 4;
                    what = "Ctrl+letter";
                    sendKey(keys[which], Qt::ControlModifier,
                            QString(QChar(char16_t(keys[which] - Qt::Key_A + 1))));
                    break;
                }
                case 10:
                    what = "Backspace typed as a character";
                    typeCharacter(8);
                    break;
                default:
                    what = "a key with no text";
                    sendKey(Qt::Key_F5, Qt::NoModifier, QString());
                    break;
            }
            ++step_;
            if (trace)
                trace->push_back(what + " -> '" + escaped(box_.text()) + "' cursor " +
                                 std::to_string(box_.cursorPosition()) + ", plain '" +
                                 escaped(toQString(plain_.text)) + "' cursor " +
                                 std::to_string(plain_.cursor));
            if (std::string d = difference(); !d.empty())
                return "step " + std::to_string(step_) + " (" + what + "): " + d;
        }
        return {};
    }

    // When set, every step adds a line: the operation and both boxes after it.
    std::vector<std::string>* trace = nullptr;

  private:
    static std::string escaped(const QString& s) {
        std::string out;
        for (const QChar c : s) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                out += static_cast<char>(c.unicode());
            else
                out += "\\u" + hex(c.unicode()).substr(2);
        }
        return out;
    }
    static std::string hex(char32_t c) {
        static constexpr char digits[] = "0123456789ABCDEF";
        std::string s;
        for (int shift = 20; shift >= 0; shift -= 4) s += digits[(c >> shift) & 0xF];
        return s;
    }
    static void appendUtf16(std::u16string& s, char32_t c) {
        if (c < 0x10000) {
            s.push_back(static_cast<char16_t>(c));
        } else {
            s.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            s.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    static QString toQString(std::u16string_view s) {
        return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
    }

    void sendKey(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(&box_, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(&box_, &release);
    }

    // A typed character comes as one key press carrying its text, as the keyboard sends it.
    void typeCharacter(char32_t c) {
        std::u16string units;
        appendUtf16(units, c);
        const Qt::Key key = c >= U'0' && c <= U'9'   ? Qt::Key(Qt::Key_0 + (c - U'0'))
                            : c >= U'a' && c <= U'z' ? Qt::Key(Qt::Key_A + (c - U'a'))
                            : c == 8                 ? Qt::Key_Backspace
                            : c == U'\r'             ? Qt::Key_Return
                            : c == 0x1B              ? Qt::Key_Escape
                            : c == U' '              ? Qt::Key_Space
                                                     : Qt::Key_unknown;
        sendKey(key, Qt::NoModifier, toQString(units));
        // The filter judges the one character; the box inserts what passes.
        if (c == 8) {
            plain_.backspace();
        } else if (plain::stakeKey(c) != 0) {
            plain_.insert(units);
        }
    }

    void paste(const std::u16string& text) {
        QApplication::clipboard()->setText(toQString(text));
        sendKey(Qt::Key_Insert, Qt::ShiftModifier, QString());
        plain_.paste(text);
    }

    void moveThePlainCursor(int which, bool shift) {
        switch (which) {
            case 0:
                plain_.home(shift);
                break;
            case 1:
                plain_.end(shift);
                break;
            case 2:
                plain_.left(shift);
                break;
            default:
                plain_.right(shift);
                break;
        }
    }

    std::string difference() const {
        const QString expected = toQString(plain_.text);
        if (box_.text() != expected)
            return "the box reads '" + box_.text().toStdString() + "', the plain box '" +
                   expected.toStdString() + "'";
        if (box_.text().size() > static_cast<qsizetype>(plain::StakeBox::kMaxLength))
            return "the box holds more than four characters";
        if (box_.cursorPosition() != static_cast<int>(plain_.cursor))
            return "the cursor is at " + std::to_string(box_.cursorPosition()) +
                   ", in the plain box at " + std::to_string(plain_.cursor);
        const int selStart = box_.hasSelectedText() ? box_.selectionStart() : -1;
        const int plainStart =
            plain_.hasSelection() ? static_cast<int>(plain_.selectionStart()) : -1;
        if (selStart != plainStart ||
            box_.selectedText().size() !=
                static_cast<qsizetype>(plain_.selectionEnd() - plain_.selectionStart()))
            return "the selections differ";
        return {};
    }

    forms::StakeBox& box_;
    plain::StakeBox plain_;
    int step_ = 0;
};

}  // namespace zandor::test
