// The demo program: the production library's application, registered here so
// that the program links it; vyn_main's entry runs it.
#include "production/velvetmoor2019_app.h"

template class Vyn::RegisteredApplication<Velvetmoor2019App>;
