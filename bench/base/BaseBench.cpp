/*
 * Times Decimal arithmetic and number formatting on operands set up before each loop, so that
 * parsing stays out of the figures. DoNotOptimize keeps the compiler from dropping results that
 * nothing reads.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Decimal.h"
#include "engine/base/NumberText.h"

namespace engine {
namespace {

// The income tick: output per second times elapsed seconds, added to a running total.
void BM_DecimalMultiplyAdd(benchmark::State& state) {
    Decimal perSecond = *Decimal::Parse("1234567.89");
    Decimal seconds = *Decimal::Parse("3.5");
    Decimal total;
    for (auto _ : state) {
        total += perSecond * seconds;
        // Keeps the total bounded: each round adds 4320987.615, so it passes 2^62 (about 4.6e18)
        // after roughly 1.07e12 rounds and starts again from zero.
        if (total > Decimal(int64_t{1} << 62)) total = Decimal();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DecimalMultiplyAdd);

// Operands with 28 digits take the wide path with rounding.
void BM_DecimalMultiplyAddWide(benchmark::State& state) {
    Decimal a = *Decimal::Parse("1.234567890123456789012345678");
    Decimal b = *Decimal::Parse("0.9999999999999999999999999999");
    for (auto _ : state) {
        Decimal result = a * b + a;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DecimalMultiplyAddWide);

// The divisor is 10^15, so the exact quotient is 123.456789012345678.
void BM_DecimalDivide(benchmark::State& state) {
    Decimal coin = *Decimal::Parse("123456789012345678");
    Decimal divisor(1000000000000000LL);
    for (auto _ : state)
        benchmark::DoNotOptimize(coin / divisor);
}
BENCHMARK(BM_DecimalDivide);

void BM_FormatGeneral(benchmark::State& state) {
    double value = 1.23456789012346e20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatGeneral(value));
        // Neighbouring doubles near 1.2e20 lie 16384 apart, so adding a million does change the
        // value and each round formats a new number.
        value += 1.0e6;
    }
}
BENCHMARK(BM_FormatGeneral);

void BM_DecimalToFixedString(benchmark::State& state) {
    Decimal value = *Decimal::Parse("1234.5678");
    for (auto _ : state)
        benchmark::DoNotOptimize(value.ToFixedString(2));
}
BENCHMARK(BM_DecimalToFixedString);

}  // namespace
}  // namespace engine
