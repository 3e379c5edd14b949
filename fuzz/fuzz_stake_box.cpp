// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor fuzzer: the real stake box (typed keys through the rules' filter, pastes, cursor moves,
// selections, the four-character limit) against the plain box. An input is a list of operations
// as StakeBoxCheck reads them.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game/MainRules.h"
#include "tests/support/StakeBoxCheck.h"

namespace {

struct Fixture {
    int argc = 1;
    char name[16] = "fuzz_stake_box";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<zandor::forms::StakeBox> box;
    std::unique_ptr<zandor::test::StakeBoxCheck> check;

    Fixture() {
        // The fuzzer's own arguments are not the toolkit's: the application gets none of them.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        box = std::make_unique<zandor::forms::StakeBox>(QStringLiteral("EApuesta"),
                                                        QRect(0, 0, 73, 21), 4, nullptr);
        box->setKeyFilter(&zandor::game::MainRules::EApuestaKeyPress);
        check = std::make_unique<zandor::test::StakeBoxCheck>(*box);
    }
};

// Never destroyed: the toolkit's own globals go before the exit handlers would reach it, and a
// QApplication destroyed after them crashes. The process ends with the fuzzer.
Fixture& fixture() {
    static Fixture* const f = new Fixture;
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& f = fixture();
    f.check->reset();
    const std::string difference = f.check->run(data, size);
    if (!difference.empty()) {
        std::fprintf(stderr, "stake box: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
