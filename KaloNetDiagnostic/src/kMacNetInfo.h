#pragma once
// The host name and the addresses of the machine's wired and wireless interfaces.

#include <kNetDiagnostic/KaloNetDiagnostic.h>

class kMacNetInfo {
public:
    void setFamily(int family) { m_family = family; }
    // Appends one entry per interface named "en...", "eth..." or "wl..." that is up or running
    // and has an address, in byte order of the names; sets the host name.
    void fill(NetDiagNetworkInfo *out) const;

private:
    int m_family = 4;
};
