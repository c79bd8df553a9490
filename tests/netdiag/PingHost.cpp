// A host program of the diagnostic module, as a host uses it: one ping run to a target, then the
// series' counts on standard output ("sent=N received=M") or the run's error.
// Usage: netdiag_ping_host TARGET COUNT

#include <cstdio>
#include <cstdlib>

#include "NetLab.h"

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    netlab::Collector collector;
    KaloNetDiagPacketSniffer *sniffer = collector.NewSniffer(NETDIAG_MODE_PING);
    if (!sniffer) return 2;
    sniffer->SetTarget(argv[1]);
    sniffer->SetPingCount(std::atoi(argv[2]));
    sniffer->SetProbeTimeout(1);
    if (!sniffer->Start()) return 2;
    // The natural end after the last ping, or the end of a run that could not start.
    const bool ended = collector.WaitFor(
        [](const netlab::Records &rs) { return netlab::Has(rs, 6) || netlab::Has(rs, 0); }, std::chrono::seconds(60));
    sniffer->Stop();
    collector.Flush();
    int rc = ended ? 0 : 1;
    for (const auto &r : collector.Records()) {
        if (r.kind == 2) std::printf("sent=%u received=%u\n", r.sentPackets, r.receivedPackets);
        if (r.kind == 3) {
            std::printf("error=%s\n", r.text.c_str());
            rc = 1;
        }
    }
    sniffer->Release();
    return rc;
}
