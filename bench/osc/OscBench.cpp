// Decoding and encoding OSC messages and bundles with our library and with liblo, on the same bytes:
// a reply of four arguments and a bundle of four such messages. Encoding builds the message from its
// values and writes it out, as a sender does for every reply.
//
// liblo reads bundles only inside its server's dispatch; its bundle decoding here is the same walk
// over the elements with its message reader.
//
// On a shared machine, interleave the repetitions so that both sides of a ratio see the same load:
//   taskset -c 0,1 bench_osc --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>
#include <lo/lo.h>

#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <string>

#include "BenchCores.h"
#include "MedianRatioReporter.h"
#include "qoscbundle.h"
#include "qoscmessage.h"

namespace {

// Indexed by the same i that picks the argument values, so i must stay within 0 to 3. The
// single-message benchmarks use entry 0, the bundles all four.
const char* const kPaths[] = {"/roomosc/room/1/ndi/channel", "/roomosc/room/2/hwio/output", "/roomosc/room/3/dante",
                              "/roomosc/room/4/status"};

// Must carry the same four arguments in the same order as loMessage, or the two encoders would be
// timed on different work.
QOscMessage ourMessage(int i) {
  return QOscMessage(QString::fromLatin1(kPaths[i])) << QOscValue(i + 1) << QOscValue(0.75f)
                                                     << QOscValue(QStringLiteral("participant name"))
                                                     << QOscValue(QStringLiteral("ok"));
}

// A liblo message holds only arguments; its path is passed later, to lo_message_serialise or
// lo_bundle_add_message. The caller owns the result and has to free it, directly or through a
// bundle.
lo_message loMessage(int i) {
  lo_message m = lo_message_new();
  lo_message_add_int32(m, i + 1);
  lo_message_add_float(m, 0.75f);
  lo_message_add_string(m, "participant name");
  lo_message_add_string(m, "ok");
  return m;
}

QOscBundle ourBundle() {
  QOscBundle b;
  for (int i = 0; i < 4; ++i) b << ourMessage(i);
  return b;
}

// Built once, on the first call, which the decode benchmarks make before their timed loop, so the
// encoding cost stays out of the decoding figures. Both libraries then read bytes written by ours.
const QByteArray& messageBytes() {
  static const QByteArray bytes = ourMessage(0).package();
  return bytes;
}

const QByteArray& bundleBytes() {
  static const QByteArray bytes = ourBundle().package();
  return bytes;
}

void BM_DecodeMessage_qosc(benchmark::State& state) {
  const QByteArray& data = messageBytes();
  for (auto _ : state) {
    QOscMessage m = QOscMessage::read(data);
    benchmark::DoNotOptimize(m.size());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeMessage_qosc);

void BM_DecodeMessage_liblo(benchmark::State& state) {
  // A non-const copy, because liblo takes a mutable pointer. The first data() call detaches it
  // from the shared static bytes; later calls return the same buffer without copying.
  QByteArray data = messageBytes();
  for (auto _ : state) {
    int result = 0;
    lo_message m = lo_message_deserialise(data.data(), size_t(data.size()), &result);
    benchmark::DoNotOptimize(lo_message_get_argc(m));
    // Freed inside the timed loop, just as the QOscMessage of the other side is destroyed at the
    // end of each pass.
    lo_message_free(m);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeMessage_liblo);

void BM_EncodeMessage_qosc(benchmark::State& state) {
  for (auto _ : state) {
    const QByteArray out = ourMessage(0).package();
    benchmark::DoNotOptimize(out.constData());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeMessage_qosc);

void BM_EncodeMessage_liblo(benchmark::State& state) {
  for (auto _ : state) {
    lo_message m = loMessage(0);
    size_t size = 0;
    // With a null destination liblo allocates the buffer, which the caller releases with free. For
    // kPaths[0] it is 68 bytes: 28 for the path with its terminator, 8 for the padded type tags, 4
    // for the integer, 4 for the float, 20 and 4 for the two strings.
    void* out = lo_message_serialise(m, kPaths[0], nullptr, &size);
    benchmark::DoNotOptimize(out);
    free(out);
    lo_message_free(m);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeMessage_liblo);

void BM_DecodeBundle_qosc(benchmark::State& state) {
  const QByteArray& data = bundleBytes();
  for (auto _ : state) {
    QOscBundle b = QOscBundle::read(data);
    benchmark::DoNotOptimize(b.size());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeBundle_qosc);

void BM_DecodeBundle_liblo(benchmark::State& state) {
  QByteArray data = bundleBytes();
  lo_message messages[8];
  for (auto _ : state) {
    // The elements start after the 8-byte "#bundle" string and the 8-byte time tag.
    char* p = data.data() + 16;
    char* const end = data.data() + data.size();
    int n = 0;
    // Goes on while more than a size field is left, and stops at the capacity of the messages
    // array. The bundle built here has four elements, so n ends at 4.
    while (end - p > 4 && n < 8) {
      uint32_t size;
      std::memcpy(&size, p, 4);
      // OSC stores sizes big-endian, so the swap gives the right number on a little-endian host:
      // bytes 00 00 00 44 become 68.
      size = __builtin_bswap32(size);
      p += 4;
      int result = 0;
      messages[n++] = lo_message_deserialise(p, size, &result);
      p += size;
    }
    benchmark::DoNotOptimize(messages[n - 1]);
    for (int i = 0; i < n; ++i) lo_message_free(messages[i]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeBundle_liblo);

void BM_EncodeBundle_qosc(benchmark::State& state) {
  for (auto _ : state) {
    const QByteArray out = ourBundle().package();
    benchmark::DoNotOptimize(out.constData());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeBundle_qosc);

void BM_EncodeBundle_liblo(benchmark::State& state) {
  for (auto _ : state) {
    lo_bundle b = lo_bundle_new(LO_TT_IMMEDIATE);
    for (int i = 0; i < 4; ++i) lo_bundle_add_message(b, kPaths[i], loMessage(i));
    size_t size = 0;
    void* out = lo_bundle_serialise(b, nullptr, &size);
    benchmark::DoNotOptimize(out);
    free(out);
    // The messages made in the loop above have no other handle, so the recursive free is what
    // releases them together with the bundle.
    lo_bundle_free_recursive(b);
  }
  // One item is a whole bundle, not each of its four messages, so these rates can't be set
  // directly against the single-message ones.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeBundle_liblo);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchcores::PinCodeUnderTest();
  benchratio::MedianRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nours / liblo (items per second; above 1 is faster than liblo):\n");
  // Each name plus _qosc or _liblo must spell a registered benchmark function, so renaming one
  // means changing this list too. A line is printed only when both medians are found; 3000000
  // against 2000000 items per second prints 1.50.
  for (const char* bench : {"BM_DecodeMessage", "BM_EncodeMessage", "BM_DecodeBundle", "BM_EncodeBundle"}) {
    double ours = 0, theirs = 0;
    if (reporter.Median(std::string(bench) + "_qosc", ours) && reporter.Median(std::string(bench) + "_liblo", theirs))
      std::printf("  %-18s %.0f vs %.0f = %.2f\n", bench, ours, theirs, ours / theirs);
  }
  benchmark::Shutdown();
  return 0;
}
