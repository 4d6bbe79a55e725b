#include "engine/render/EffectView.h"

namespace engine {
namespace {

// The holders alive in the process.
int& Holders() {
    static int holders = 0;
    return holders;
}

}  // namespace

bool EffectView::Open() {
    return Holders() > 0;
}

EffectView::Holder::Holder() {
    ++Holders();
}

EffectView::Holder::~Holder() {
    --Holders();
}

}  // namespace engine
