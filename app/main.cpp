/*
 * Passes the command line and app::BuildContent to app::Main, whose result is the exit status.
 */
#include "app/Run.h"

int main(int argc, char** argv) {
    return app::Main(argc, argv, app::BuildContent);
}
