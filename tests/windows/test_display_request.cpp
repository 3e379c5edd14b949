// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the display-mode request of the Windows display settings, with a plain record of
// DEVMODEA's field names and recording stand-ins for EnumDisplaySettingsA and
// ChangeDisplaySettingsA. The Windows build runs the same template with the SDK's record.
#include <QtTest>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/win32/DisplayModeRequest.h"

using namespace zandor::platform::win32;

namespace {

// The fields of DEVMODEA the request touches or must leave alone, with the SDK's field types.
struct PlainDevMode {
    std::uint16_t dmSize = 0;
    std::uint16_t dmDriverExtra = 0;
    std::uint32_t dmFields = 0;
    std::uint32_t dmBitsPerPel = 0;
    std::uint32_t dmPelsWidth = 0;
    std::uint32_t dmPelsHeight = 0;
    std::uint32_t dmDisplayFrequency = 0;
    char padding[100] = {};  // the rest of the record, so its size is not a field's value
};

// Mode 0 as a display device might list it: every field named, 32 bits at 60 Hz.
constexpr std::uint32_t kDmBitsPerPel = 0x00040000;
constexpr std::uint32_t kDmDisplayFrequency = 0x00400000;
PlainDevMode modeZero() {
    PlainDevMode m;
    m.dmSize = 124;  // Wine writes the size of the display part back
    m.dmFields = kDmBitsPerPel | kPelsWidthField | kPelsHeightField | kDmDisplayFrequency;
    m.dmBitsPerPel = 32;
    m.dmPelsWidth = 640;
    m.dmPelsHeight = 480;
    m.dmDisplayFrequency = 60;
    return m;
}

struct Calls {
    bool enumerationFails = false;
    std::vector<PlainDevMode> enumerated;  // the record as the enumeration received it
    std::vector<std::uint32_t> modeNumbers;
    std::vector<PlainDevMode> changed;  // the record as the change received it
    std::vector<std::uint32_t> flags;

    void request(std::int32_t width, std::int32_t height) {
        requestDisplayMode<PlainDevMode>(
            width, height,
            [this](PlainDevMode& mode, std::uint32_t modeNumber) {
                enumerated.push_back(mode);
                modeNumbers.push_back(modeNumber);
                if (enumerationFails) return 0;  // FALSE, the record untouched
                mode = modeZero();
                return 1;
            },
            [this](PlainDevMode& mode, std::uint32_t f) {
                changed.push_back(mode);
                flags.push_back(f);
                return -2;  // DISP_CHANGE_BADMODE: not looked at
            });
    }
};

}  // namespace

class DisplayRequestTest : public QObject {
    Q_OBJECT
  private slots:
    void maskNamesTheWidthAndTheHeightOnly() {
        // DM_PELSWIDTH | DM_PELSHEIGHT of wingdi.h; the Windows build asserts the SDK agrees.
        QCOMPARE(kResolutionFields, 0x180000u);
        QCOMPARE(kChangeFlags, 0u);
        QCOMPARE(kEnumeratedMode, 0u);
    }

    void requestNamesOnlyTheSizeOverModeZero_data() {
        QTest::addColumn<std::int32_t>("width");
        QTest::addColumn<std::int32_t>("height");
        QTest::addColumn<bool>("enumerationFails");
        QTest::newRow("800 x 600") << 800 << 600 << false;
        QTest::newRow("1024 x 768") << 1024 << 768 << false;
        QTest::newRow("1152 x 864") << 1152 << 864 << false;
        QTest::newRow("a size no screen offers")
            << 1 << std::numeric_limits<std::int32_t>::max() << false;
        // The enumeration's result is not looked at: the change is asked for all the same.
        QTest::newRow("failed enumeration") << 1024 << 768 << true;
    }
    void requestNamesOnlyTheSizeOverModeZero() {
        QFETCH(std::int32_t, width);
        QFETCH(std::int32_t, height);
        QFETCH(bool, enumerationFails);
        Calls calls;
        calls.enumerationFails = enumerationFails;
        calls.request(width, height);

        QCOMPARE(calls.enumerated.size(), 1u);
        const PlainDevMode& asked = calls.enumerated.front();
        QCOMPARE(calls.modeNumbers.front(), 0u);
        QCOMPARE(asked.dmSize, std::uint16_t(sizeof(PlainDevMode)));
        QCOMPARE(asked.dmDriverExtra, std::uint16_t(0));
        QCOMPARE(asked.dmFields, 0u);

        QCOMPARE(calls.changed.size(), 1u);
        const PlainDevMode& sent = calls.changed.front();
        QCOMPARE(calls.flags.front(), 0u);
        QCOMPARE(sent.dmFields, 0x180000u);
        QCOMPARE(sent.dmPelsWidth, std::uint32_t(width));
        QCOMPARE(sent.dmPelsHeight, std::uint32_t(height));
        QCOMPARE(sent.dmDriverExtra, std::uint16_t(0));
        // Everything else stays as the enumeration left it: the depth and rate are the system's.
        const PlainDevMode base = enumerationFails ? asked : modeZero();
        QCOMPARE(sent.dmSize, base.dmSize);
        QCOMPARE(sent.dmBitsPerPel, base.dmBitsPerPel);
        QCOMPARE(sent.dmDisplayFrequency, base.dmDisplayFrequency);
    }

    void sizeBelowOneAsksForNothing_data() {
        QTest::addColumn<std::int32_t>("width");
        QTest::addColumn<std::int32_t>("height");
        QTest::newRow("zero width") << 0 << 600;
        QTest::newRow("zero height") << 800 << 0;
        QTest::newRow("negative width") << -800 << 600;
        QTest::newRow("smallest height") << 800 << std::numeric_limits<std::int32_t>::min();
    }
    void sizeBelowOneAsksForNothing() {
        QFETCH(std::int32_t, width);
        QFETCH(std::int32_t, height);
        Calls calls;
        calls.request(width, height);
        QVERIFY(calls.enumerated.empty());
        QVERIFY(calls.changed.empty());
    }

    void everyRequestStartsFromAFreshRecord() {
        // A second request must not inherit the first one's record (Wine shrinks dmSize).
        Calls calls;
        calls.request(800, 600);
        calls.request(1152, 864);
        QCOMPARE(calls.enumerated.size(), 2u);
        QCOMPARE(calls.enumerated.back().dmSize, std::uint16_t(sizeof(PlainDevMode)));
        QCOMPARE(calls.enumerated.back().dmFields, 0u);
        QCOMPARE(calls.changed.back().dmPelsWidth, 1152u);
        QCOMPARE(calls.changed.back().dmPelsHeight, 864u);
    }
};

QTEST_GUILESS_MAIN(DisplayRequestTest)
#include "test_display_request.moc"
