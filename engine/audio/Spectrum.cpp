#include "engine/audio/Spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

namespace engine {
namespace {

constexpr size_t kMinBins = 64;
constexpr size_t kMaxBins = 8192;

float WindowAt(FFTWindow window, size_t j, size_t n) {
    const double x = 2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(n - 1);
    switch (window) {
        case FFTWindow::Rectangular:
            return 1;
        case FFTWindow::Hamming:
            return static_cast<float>(0.54 - 0.46 * std::cos(x));
        case FFTWindow::Hanning:
            return static_cast<float>(0.5 - 0.5 * std::cos(x));
        case FFTWindow::Blackman:
            return static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
        case FFTWindow::BlackmanHarris:
            return static_cast<float>(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                                      0.01168 * std::cos(3 * x));
    }
    return 1;
}

// FFTW, loaded by the first spectrum asked for: a run that never asks (headless on the main
// screen, --help) maps nothing of it.
#define ZORVAN_FFTW_FUNCTIONS(X) \
    X(alloc_complex)             \
    X(alloc_real)                \
    X(destroy_plan)              \
    X(execute)                   \
    X(free)                      \
    X(plan_dft_r2c_1d)

struct Fftw {
    SharedLibrary library{"libfftw3f.so.3"};
#define ZORVAN_FFTW_POINTER(name) decltype(&::fftwf_##name) name = nullptr;
    ZORVAN_FFTW_FUNCTIONS(ZORVAN_FFTW_POINTER)
#undef ZORVAN_FFTW_POINTER
    Fftw() {
#define ZORVAN_FFTW_FIND(name) library.Find(name, "fftwf_" #name);
        ZORVAN_FFTW_FUNCTIONS(ZORVAN_FFTW_FIND)
#undef ZORVAN_FFTW_FIND
        if (!library.ok()) Log::Error("Spectrum: " + library.why() + "; every spectrum is silent");
        // FFTW keeps its planner's memory to the end; unmapped at exit, that would read as lost.
        library.KeepLoaded();
    }
};

// Null when FFTW cannot be loaded (said once).
const Fftw* LoadFftw() {
    static const Fftw fftw;
    return fftw.library.ok() ? &fftw : nullptr;
}

// One transform size: its plan, its buffers and its windows, made on first use and kept, since
// a caller asks for the same size every frame.
class Transform {
  public:
    Transform(const Fftw& fftw, size_t samples)
        : fftw_(fftw),
          samples_(samples),
          in_(fftw.alloc_real(samples)),
          out_(fftw.alloc_complex(samples / 2 + 1)),
          plan_(fftw.plan_dft_r2c_1d(static_cast<int>(samples), in_, out_, FFTW_ESTIMATE)) {}
    ~Transform() {
        fftw_.destroy_plan(plan_);
        fftw_.free(out_);
        fftw_.free(in_);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    void Run(std::span<const float> samples, FFTWindow window, std::span<float> bins) {
        const std::vector<float>& w = WindowOf(window);
        double sum = 0;
        for (size_t j = 0; j < samples_; ++j) {
            in_[j] = samples[j] * w[j];
            sum += w[j];
        }
        fftw_.execute(plan_);
        // A sine of amplitude A puts A / 2 x the window's sum into its bin; 0 Hz has no mirror.
        for (size_t k = 0; k < bins.size(); ++k) {
            const double magnitude = std::hypot(out_[k][0], out_[k][1]);
            bins[k] = static_cast<float>(magnitude * (k == 0 ? 1 : 2) / sum);
        }
    }

  private:
    const std::vector<float>& WindowOf(FFTWindow window) {
        std::vector<float>& w = windows_[window];
        if (w.empty()) {
            w.resize(samples_);
            for (size_t j = 0; j < samples_; ++j)
                w[j] = WindowAt(window, j, samples_);
        }
        return w;
    }

    const Fftw& fftw_;
    size_t samples_;
    float* in_;
    fftwf_complex* out_;
    fftwf_plan plan_;
    std::map<FFTWindow, std::vector<float>> windows_;
};

// Null without FFTW.
Transform* TransformOf(size_t samples) {
    const Fftw* fftw = LoadFftw();
    if (!fftw) return nullptr;
    static std::map<size_t, std::unique_ptr<Transform>> transforms;
    std::unique_ptr<Transform>& t = transforms[samples];
    if (!t) t = std::make_unique<Transform>(*fftw, samples);
    return t.get();
}

}  // namespace

void ComputeSpectrum(std::span<const float> samples, FFTWindow window, std::span<float> bins) {
    std::fill(bins.begin(), bins.end(), 0.0f);
    const size_t n = bins.size();
    if (n < kMinBins || n > kMaxBins || (n & (n - 1)) != 0) {
        Log::Error("Spectrum: " + std::to_string(n) +
                   " bins asked; a power of two from 64 to 8192 is needed");
        return;
    }
    if (samples.size() != 2 * n) {
        Log::Error("Spectrum: " + std::to_string(n) + " bins need " + std::to_string(2 * n) +
                   " samples, not " + std::to_string(samples.size()));
        return;
    }
    if (Transform* transform = TransformOf(samples.size())) transform->Run(samples, window, bins);
}

}  // namespace engine
