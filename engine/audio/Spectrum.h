#pragma once

#include <span>

namespace engine {

// The shapes a block of samples is faded with before its spectrum is taken: the softer the
// edges, the less a strong tone leaks into the bins beside it.
enum class FFTWindow { Rectangular, Hamming, Hanning, Blackman, BlackmanHarris };

// The amplitude spectrum of `samples` (2 x bins.size() of them, oldest first): bins.size() bins
// from 0 Hz up to just below half the sample rate, bin k centred on k x rate / samples.size().
// Amplitudes are scaled for the window, so a sine of
// amplitude A at a bin's centre reads A in that bin, whatever the window. The number of bins
// must be a power of two from 64 to 8192, and samples twice as many; anything else fills the
// bins with 0 and logs why.
void ComputeSpectrum(std::span<const float> samples, FFTWindow window, std::span<float> bins);

}  // namespace engine
