#pragma once

#include <memory>

#include "engine/render/CanvasDrawer.h"
#include "engine/render/Font.h"
#include "engine/ui/TextMeasurer.h"

namespace bench_support {

// The font a bench draws text with, installed as the UI's text measurer for as long as it
// lives: the measurer is taken out again on every way out, an early return included.
class BenchText {
  public:
    BenchText() {
        engine::TextMeasurer::Install(std::make_shared<engine::FontTextMeasurer>(text_));
    }
    ~BenchText() { engine::TextMeasurer::Install(nullptr); }
    BenchText(const BenchText&) = delete;
    BenchText& operator=(const BenchText&) = delete;

    engine::TextRenderer& font() { return text_; }

  private:
    engine::TextRenderer text_;
};

}  // namespace bench_support
