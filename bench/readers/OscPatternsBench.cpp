// The address patterns of OSC datagrams: a pattern of brace groups read and compiled, one of unclosed brace groups
// (which a backtracking search for the groups went over again from every brace), both of 1 KiB to 64 KiB (the
// largest datagram), and an address of 1 KiB to 1 MiB matched against a pattern with wildcards. The figure of each
// size is ns_per_byte; printed last, for each, its ns_per_byte at the largest size over that at 1 KiB, from the
// medians of the repetitions.

#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <string>

#include "MedianRatioReporter.h"
#include "qoscmessage.h"

namespace {

constexpr int64_t kSmall = 1 << 10, kDatagram = 1 << 16, kLarge = 1 << 20;

void PerByte(benchmark::State& state, qsizetype bytes) {
  state.counters["ns_per_byte"] = benchmark::Counter(double(state.iterations()) * double(bytes) / 1e9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

QString Repeated(const char* unit, qsizetype size) {
  QString text = QStringLiteral("/");
  const QString u = QString::fromLatin1(unit);
  while (text.size() + u.size() < size) text += u;
  return text + QString(size - text.size(), u'?');
}

void BM_OscPatternBraceGroups(benchmark::State& state) {
  const QString pattern = Repeated("{a,b}", qsizetype(state.range(0)));
  const QString address = QStringLiteral("/ab");
  for (auto _ : state) {
    const QOscMessage m(pattern);
    benchmark::DoNotOptimize(m.match(address));
  }
  PerByte(state, pattern.size());
}

void BM_OscPatternUnclosedBraces(benchmark::State& state) {
  const QString pattern = Repeated("{a,", qsizetype(state.range(0)));
  const QString address = QStringLiteral("/ab");
  for (auto _ : state) {
    const QOscMessage m(pattern);
    benchmark::DoNotOptimize(m.match(address));
  }
  PerByte(state, pattern.size());
}

void BM_OscLongAddress(benchmark::State& state) {
  const QOscMessage m(QStringLiteral("/a/?*b*c"));
  const QString address = QStringLiteral("/a/") + QString(qsizetype(state.range(0)) - 3, u'b');
  for (auto _ : state) benchmark::DoNotOptimize(m.match(address));
  PerByte(state, address.size());
}

const struct {
  const char* name;
  int64_t large;
} kReaders[] = {{"BM_OscPatternBraceGroups", kDatagram}, {"BM_OscPatternUnclosedBraces", kDatagram},
                {"BM_OscLongAddress", kLarge}};

}  // namespace

BENCHMARK(BM_OscPatternBraceGroups)->RangeMultiplier(4)->Range(kSmall, kDatagram);
BENCHMARK(BM_OscPatternUnclosedBraces)->RangeMultiplier(4)->Range(kSmall, kDatagram);
BENCHMARK(BM_OscLongAddress)->RangeMultiplier(4)->Range(kSmall, kLarge);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchratio::MedianRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& reader : kReaders) {
    double small = 0, large = 0;
    if (!reporter.Median(std::string(reader.name) + "/" + std::to_string(kSmall), small, "ns_per_byte") ||
        !reporter.Median(std::string(reader.name) + "/" + std::to_string(reader.large), large, "ns_per_byte") ||
        small <= 0)
      continue;
    std::printf("%s: ns_per_byte %.3f at 1 KiB, %.3f at %lld KiB, ratio %.2f\n", reader.name, small, large,
                static_cast<long long>(reader.large >> 10), large / small);
  }
  benchmark::Shutdown();
  return 0;
}
