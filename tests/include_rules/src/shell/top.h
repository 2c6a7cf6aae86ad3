/*
 * Declares the shell's top() and brings in ui/low.h for its includers.
 */
#pragma once
#include "ui/low.h"

namespace shell {
int top();
}
