#pragma once
#include "../shell/top.h"
