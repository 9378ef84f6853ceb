/*
 * Calls hold_standard_descriptors() before the run, whose status becomes the exit status.
 */
#include "base/Platform.h"
#include "driver/Run.h"

int main(int argc, char* argv[]) {
    morv::platform::hold_standard_descriptors();
    return morv::run(argc, argv);
}
