#pragma once
// A certificate the user chose to trust, as the web-service module keeps it for the controller.
// The common service only passes it between the module and the application.

#include <pmx/CStringT.h>

namespace kalo_data {

struct KaloCertItem_s {
    Pmx::CStringT<char> host;        // the host the certificate was presented by
    Pmx::CStringT<char> fingerprint; // hex SHA-256 of the certificate
    Pmx::CStringT<char> certificate; // the certificate itself (PEM)
};

} // namespace kalo_data
