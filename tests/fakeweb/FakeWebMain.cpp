// krc-fake-web: serves the fake maker web API on 127.0.0.1 for the demo, with a CA made at start.
// Usage: krc-fake-web [port] [activation code]. Prints the web domain and the CA file to trust,
// then serves until interrupted.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "FakeAppApi.h"
#include "FakeWeb.h"
#include "TestPki.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
} // namespace

int main(int argc, char **argv) {
    kwebtest::TestPki pki;
    if (!pki.ok()) {
        std::cerr << "krc-fake-web: could not make the certificates\n";
        return 1;
    }
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    fakeweb::FakeAppApi app(web);
    if (argc > 2) web.SetActivationCode(argv[2]);
    if (!web.Start(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::cerr << "krc-fake-web: could not listen\n";
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "domain=" << web.Domain() << "\nca=" << pki.caFile() << "\nactivation=" << web.ActivationCode()
              << std::endl;
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    web.Stop();
    return 0;
}
