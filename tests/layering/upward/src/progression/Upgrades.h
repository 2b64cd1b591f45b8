// Progression may include the frame below it.
#pragma once
#include "frame/Panel.h"
