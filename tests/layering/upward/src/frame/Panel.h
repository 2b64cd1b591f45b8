// A frame header that reaches up into progression: the layer check must refuse it.
#pragma once
#include "progression/Upgrades.h"
