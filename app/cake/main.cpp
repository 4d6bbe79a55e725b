#include "app/Run.h"
#include "app/cake/CakeContent.h"
#include "app/cake/CakeOptions.h"

// The cake-icing mini-game: the car game's run and the part of its command line that a cake
// level plays, its own scene.
int main(int argc, char** argv) {
    return app::Main(argc, argv, app::MakeCakeContent, "Zorvan Cake", app::CakeCommandLine());
}
