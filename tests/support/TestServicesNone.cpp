// Below the item kinds there is nothing to install: the folders there ask nothing of a service
// while no frame is registered.
#include "support/TestServices.h"

void kvtest::InstallTestServices() {}
