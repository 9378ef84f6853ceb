#include <fcntl.h>
#include <unistd.h>

#include "driver/Run.h"

namespace {

// A standard descriptor closed when the program starts would be reused by
// the first file the run opens, and its messages or its --try input would be
// that file. Each closed one gets a stand-in of the wrong direction, so that
// using it fails as a closed one does (EBADF), and no file takes its number.
void hold_standard_descriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1) continue;
        const int stand_in = ::open("/dev/null", descriptor == 0 ? O_WRONLY : O_RDONLY);
        if (stand_in >= 0 && stand_in != descriptor) {
            ::dup2(stand_in, descriptor);
            ::close(stand_in);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    hold_standard_descriptors();
    return morv::run(argc, argv);
}
