// Zandor tests: the fakes now live in the test-support library; this name still works.
#pragma once

#include "../support/Fakes.h"
