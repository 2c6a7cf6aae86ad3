/*
 * Includes the shell's header from ui through a macro-named path.
 */
#pragma once
#define TOP_HEADER "shell/top.h"
#include TOP_HEADER
