#pragma once
// The meeting state is declared in common/, below every folder that names it; this name stays for the includes that
// still use it.

#include "common/KRConnectionState.h"
