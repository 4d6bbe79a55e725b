#pragma once

namespace engine {

class Component;

// Particles and trails exist to be seen, and only a renderer sees them. While nothing that draws
// them exists (a headless run), particle systems keep their play state, clock and emission
// count but hold and emit no particles, and trails record no points: an unseen effect holds
// nothing. When a renderer appears, each effect shows what it makes from then on: new particles
// at the rate it plays, a trail from where its object is.
class EffectView {
  public:
    // Something that draws effects exists now.
    static bool Open();
    // Takes `c` out of its scene's LateUpdate walk until something opens (an effect with
    // nothing to do while nothing draws it).
    static void ParkLateUpdate(Component& c);

    // Held by whatever draws or reads simulated effects (a renderer, for its whole life).
    class Holder {
      public:
        Holder();
        ~Holder();
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
    };
};

}  // namespace engine
