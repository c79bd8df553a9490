#pragma once
// Set-up and tear-down of the in-house utilities for a process: the crypto library that their
// GUIDs and keys draw on. Counted, so that the terminator matching the first initializer releases
// what it set up; an initializer run again while the utilities are up changes nothing.

namespace Pmx {

class PmxUtilInitializer {
public:
    void DoInitialize();
};

class PmxUtilTerminator {
public:
    void DoTerminate();
};

} // namespace Pmx
