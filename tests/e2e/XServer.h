// Zandor tests: the X server helper now lives in the test-support library; this name still works.
#pragma once

#include "../support/XServer.h"
