#pragma once
// Text forms of the result records, as the module logs them.

#include <string>

#include <kNetDiagnostic/KaloNetDiagnostic.h>

std::string NetDiagAddressInfoText(const NetDiagAddressInfo &a);
std::string PacketSniffResultText(const PacketSniffResult &r);
