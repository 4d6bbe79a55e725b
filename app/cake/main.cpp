#include "app/Run.h"
#include "app/cake/CakeContent.h"

// The cake-icing mini-game: the same command line and run as the car game, its own scene.
int main(int argc, char** argv) {
    return app::Main(argc, argv, app::MakeCakeContent, "Zorvan Cake");
}
