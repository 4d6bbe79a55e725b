#include "app/Run.h"
#include "app/car/CarContent.h"

// The car game.
int main(int argc, char** argv) {
    return app::Main(argc, argv, app::MakeCarContent);
}
