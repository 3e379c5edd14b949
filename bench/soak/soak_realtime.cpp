// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor soak: races back to back in real time on the real main window, with the program's own
// clock and generator, for ten minutes: betting and free races in turn, each to its winner, then
// Restart; the player's input goes through the window's own widgets. After every race the game's
// counters and labels must equal the soak's own tally exactly; the resident memory is sampled
// every second, and its peak may not grow by 1 MiB or more after the first minute.
//
//   soak_realtime [seconds]    (default 600; runs on QT_QPA_PLATFORM, offscreen by default)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "SoakSupport.h"
#include "assets/Fonts.h"
#include "forms/Main.h"
#include "forms/widgets/RadioGroup.h"
#include "forms/widgets/StakeBox.h"

using namespace zandor;

namespace {

constexpr qint64 kWarmUpMs = 60000;

class Soak : public QObject {
  public:
    explicit Soak(qint64 durationMs) : durationMs_(durationMs) {
        main_.show();
        samples_.reserve(static_cast<std::size_t>(durationMs / 1000 + 10));
        connect(&sampler_, &QTimer::timeout, this, [this] { sample(); });
        connect(&poll_, &QTimer::timeout, this, [this] { step(); });
    }

    int run() {
        clock_.start();
        sampler_.start(1000);
        poll_.start(5);
        QTimer::singleShot(0, this, [this] { startRace(); });
        loop_.exec();
        return report();
    }

  private:
    const game::MainState& state() const { return main_.rules().state(); }

    void startRace() {
        betting_ = player_() % 2 == 0;
        stake_ = static_cast<std::int32_t>(player_() % 10000);
        horse_ = 1 + static_cast<int>(player_() % 10);
        main_.RGModo->item(betting_ ? 1 : 0)->click();
        if (betting_) {
            main_.EApuesta->setText(QString::number(stake_));
            main_.ECaballo->setCurrentIndex(horse_ - 1);
        }
        main_.BtnCorrer->click();
        if (main_.BtnCorrer->isEnabled()) fail("the race did not start");
    }

    // Every 5 ms: once the judge has named the winner (and in betting mode settled), the race is
    // counted and the next one starts after Restart.
    void step() {
        if (state().LGanador.empty() || (betting_ && state().TWinner.enabled)) return;
        tally_.race(soak::winnerLane(state().LGanador), betting_, stake_, horse_);
        if (const std::string d = tally_.differences(state()); !d.empty()) {
            fail(d);
            return;
        }
        main_.BtnRestart->click();
        if (clock_.elapsed() >= durationMs_) {
            loop_.quit();
            return;
        }
        startRace();
    }

    void sample() {
        const soak::Memory m = soak::memoryNow();
        samples_.push_back({clock_.elapsed(), m});
        if (clock_.elapsed() >= durationMs_ + 300000) fail("the last race did not end");
    }

    void fail(const std::string& what) {
        std::fprintf(stderr, "race %ld: %s\n", tally_.races + 1, what.c_str());
        failed_ = true;
        loop_.quit();
    }

    int report() {
        const soak::Memory end = soak::memoryNow();
        soak::Memory atWarmUp = end;
        for (const auto& s : samples_)
            if (s.ms >= kWarmUpMs) {
                atWarmUp = s.memory;
                break;
            }
        long lowest = end.rssKiB, highest = end.rssKiB;
        for (const auto& s : samples_) {
            if (s.ms < kWarmUpMs) continue;
            lowest = std::min(lowest, s.memory.rssKiB);
            highest = std::max(highest, s.memory.rssKiB);
        }
        std::printf("duration: %.1f s; races: %ld (%ld bets, %ld won); cash %d\n",
                    clock_.elapsed() / 1000.0, tally_.races, tally_.bets, tally_.betsWon,
                    tally_.cash);
        std::printf("counters: %s\n", failed_ ? "WRONG" : "exact after every race");
        std::printf(
            "memory: RSS %ld KiB at 1 min, %ld KiB at the end (%ld..%ld KiB after the "
            "first minute); peak %ld KiB at 1 min, %ld KiB at the end: growth %ld KiB\n",
            atWarmUp.rssKiB, end.rssKiB, lowest, highest, atWarmUp.peakKiB, end.peakKiB,
            end.peakKiB - atWarmUp.peakKiB);
        const bool flat = end.peakKiB - atWarmUp.peakKiB < 1024;
        std::printf("verdict: %s\n", flat ? "memory flat" : "MEMORY GREW BY 1 MiB OR MORE");
        std::printf("samples (s, RSS KiB):");
        for (std::size_t i = 0; i < samples_.size(); i += 30)
            std::printf(" %lld:%ld", samples_[i].ms / 1000, samples_[i].memory.rssKiB);
        std::printf("\n");
        return failed_ || !flat ? 1 : 0;
    }

    struct Sample {
        qint64 ms;
        soak::Memory memory;
    };

    forms::TFMain main_;  // the program's own clock and generator
    qint64 durationMs_;
    QElapsedTimer clock_;
    QTimer sampler_;
    QTimer poll_;
    QEventLoop loop_;
    std::mt19937 player_{20042};
    soak::Tally tally_;
    std::vector<Sample> samples_;
    bool betting_ = false;
    std::int32_t stake_ = 0;
    int horse_ = 1;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const long seconds = argc > 1 ? std::atol(argv[1]) : 600;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: soak_realtime [seconds]\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    assets::registerFonts();
    Soak soak(seconds * 1000);
    return soak.run();
}
