#pragma once
#include "ui/low.h"
