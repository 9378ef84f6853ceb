#include "driver/Run.h"

namespace morv {

int run(int, char*[]) { return 0; }

}  // namespace morv
