/*
 * Passes the command line to morv::run, whose result becomes the exit status.
 */
#include "driver/Run.h"

int main(int argc, char* argv[]) { return morv::run(argc, argv); }
